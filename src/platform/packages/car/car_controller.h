// The car controller: the driver's inputs, the engine, gearbox, brakes and steering on a ray-cast
// vehicle, fuel, lights, the exhaust flame, the damage model and skid marks. It sits on the root of a
// car built by BuildCar (or by hand: a Rigidbody on the same object, CarWheel children, a body
// collider). Whoever drives fills the inputs every frame: the player input, the touch controls or the
// AI controller. Everything acts in FixedUpdate, on the last inputs written.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/packages/car/car_definition.h"
#include "platform/packages/car/car_wheel.h"

namespace velorand {
class Rigidbody;
class RaycastVehicle;
class GameObject;
class Transform;
}  // namespace velorand

namespace velorand {
struct WheelSetup;
}

namespace velorand::car {

class CarSettings;
class DeformableMesh;
class Skidmarks;
class SkidmarkRenderer;

class CarController : public Component {
 public:
  CarController();
  ~CarController() override;

  // --- the driver's inputs
  float throttleInput = 0;   // 0..1
  float brakeInput = 0;      // 0..1; held at a standstill with the automatic gearbox, it reverses
  float steerInput = 0;      // -1 full left .. 1 full right
  float handbrakeInput = 0;  // 0..1, rear wheels
  float boostInput = 1;      // multiplies the engine's force: 1 none .. 2.5 full nitro

  // --- control, engine and fuel
  bool canControl = true;      // without it the inputs above are ignored and the car rolls freely
  bool engineRunning = false;  // start and kill it with StartEngine and KillEngine
  bool runEngineAtAwake = true;
  bool registerAsPlayerVehicle = false;  // becomes the active player vehicle when it starts
  float fuelTank = 100;                  // 0..100; the engine stops when it runs dry
  bool useFuelConsumption = true;
  float fuelConsumption = 0.08f;      // per second at full throttle and revs
  float idleFuelConsumption = 0.01f;  // per second while the engine runs
  bool repairNow = false;             // set to repair all damage; the car clears it when done

  // --- tuning, from the definition; may be changed while driving
  float maxspeed = 220;  // km/h
  float engineTorque = 260;
  float minEngineRPM = 900;
  float maxEngineRPM = 7000;
  int totalGears = 5;
  DriveType driveType = DriveType::kRearWheels;
  float brakeTorque = 1000;       // N·m per wheel on average at a full pedal
  float frontBrakeShare = 0.68f;  // of the service brakes' force, on the front axle
  float handbrakeTorque = 2500;
  // Anti-lock: the service brakes ease off each wheel at the tyre's grip, so the wheels keep rolling
  // and the car keeps steering under full brakes. Without it a wheel braked past its grip locks.
  bool antiLock = true;
  float maxSteerAngle = 35;
  float highSpeedSteerAngle = 10;
  float steeringWheelAngleMultiplier = 3;
  float airDrag = 0.42f;  // N per (m/s)²

  // --- parts
  Ref<CarWheel> FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel;
  Ref<Transform> hoodCamera;     // where an interior view sits
  Ref<Transform> steeringWheel;  // turned about its local z with the steering, if set

  // --- lights and exhaust: the listed objects are shown while the switch is on
  bool headLightsOn = false;
  bool headLightsAtNight = false;  // the switch starts on when the car starts in a night scene
  Color headLightColor = Color::White();
  std::vector<Ref<GameObject>> headLights;
  bool useExhaustFlame = false;
  std::vector<Ref<GameObject>> exhaustFlames;

  // --- damage: impacts dent the DeformableMesh components under the car
  bool useDamage = true;
  float damageStrength = 0.9f;   // dent depth per impact speed
  float damageReach = 0.9f;      // radius of a dent, m
  float damageSmoothing = 0.9f;  // shape of a dent: low sharp, high broad
  float maxDeformation = 0.35f;  // no vertex moves further than this, m
  float minImpactSpeed = 2.5f;   // m/s of the car's own change of speed; softer touches leave no mark

  bool useSkidmarks = true;  // as well as the global switch in CarSettings

  // --- readouts, as of the last physics step
  float speed = 0;  // km/h, never negative
  float engineRPM = 0;
  int currentGear = 0;                                  // 0 is first gear; -1 is reverse
  float ForwardSpeed() const { return forwardSpeed_; }  // m/s along the car, negative backwards
  float SteerAngle() const { return steerAngle_; }      // degrees the front wheels are turned
  float SteerAngleLimit() const;                        // the most they may turn at this speed
  float SlipAngle() const { return slipAngle_; }        // degrees between heading and travel
  bool IsReversing() const { return currentGear < 0; }
  bool IsBraking() const { return braking_; }  // what the brake lamps show
  float EngineSoundPitch() const;              // for an engine sound: 0.6 at idle .. 2 at the limiter
  float EngineSoundVolume() const;             // 0 with the engine off
  float GearRatio(int gear) const;  // wheel turns per engine turn, inverted: engine rad/s per wheel rad/s

  // --- operations
  void StartEngine();  // only with fuel in the tank
  void KillEngine();
  void GearShiftUp();
  void GearShiftDown();
  void SetHeadLights(bool on) { headLightsOn = on; }
  void ToggleHeadLights() { headLightsOn = !headLightsOn; }
  void SetHeadLightColor(Color color) { headLightColor = color; }
  void SetExhaustFlame(bool on) { useExhaustFlame = on; }
  void SetFrontSuspensionDistance(float metres);
  void SetRearSuspensionDistance(float metres);
  void SetFrontCamber(float degrees);
  void SetRearCamber(float degrees);
  void Repair();

  Rigidbody* rigidbody() const { return rigidbody_.get(); }
  RaycastVehicle* vehicle() const { return vehicle_.get(); }
  // Copies the tuning of a definition into the controller (BuildCar does this).
  void ApplyDefinition(const CarDefinition& definition);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void BuildVehicle();
  bool Driven(const CarWheel& wheel) const;
  WheelSetup Setup(const CarWheel& wheel) const;
  float WheelGrip(const CarWheel& wheel) const;
  void TuneWheels();
  void Drive(float dt);
  void DriveWheels(float engineForce, float pedalBrake, float handbrake, bool engineBraking);
  void SlideLockedWheel(CarWheel& wheel, float slideGrip);
  float TakeImpact(const Collision& collision, Vector3 normal);
  void UpdateWheelStates(float dt);
  void PlaceWheels();
  void ShowParts();
  void Park();
  float EngineCurve(float rpm) const;

  Ref<Rigidbody> rigidbody_;
  std::unique_ptr<RaycastVehicle> vehicle_;
  std::vector<Ref<CarWheel>> wheels_;  // front left, front right, rear left, rear right, then any others
  CarSettings* settings_ = nullptr;    // world systems live as long as the world
  Skidmarks* skidmarks_ = nullptr;
  Ref<SkidmarkRenderer> skidmarkRenderer_;  // found or made with the first mark
  int drivenWheels_ = 0;
  float driveRadius_ = 0.33f;
  Quaternion steeringWheelRest_;
  bool steeringWheelRestKnown_ = false;
  float forwardSpeed_ = 0;
  float steerAngle_ = 0;
  float slipAngle_ = 0;
  float shiftTimer_ = 0;    // > 0 while the clutch is out for a gear change
  float reverseTimer_ = 0;  // how long the brake has been held at a standstill
  float appliedThrottle_ = 0;
  bool braking_ = false;
  float frontLoadShare_ = 0.5f;
  Vector3 preStepVelocity_, preStepAngularVelocity_;  // as the last physics step found the body
  int shownHeadLights_ = -1;  // the switch state the lamps were last set to (-1: not yet)
  size_t shownLampCount_ = 0;
};

}  // namespace velorand::car
