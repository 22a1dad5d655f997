#include "platform/packages/car/car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/car/car_settings.h"
#include "platform/packages/car/deformable_mesh.h"
#include "platform/packages/car/skidmarks.h"
#include "platform/physics/collision.h"
#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/rigidbody.h"

namespace velorand::car {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kRollingResistance = 0.012f;  // of the weight, always
constexpr float kEngineBraking = 0.08f;       // of the driven wheels' load, off the throttle, engine running
constexpr float kShiftTime = 0.25f;           // s without drive while the gearbox changes gear
constexpr float kReverseTopSpeed = 35;        // km/h
constexpr float kReverseDelay = 0.3f;         // s of brake at a standstill before the automatic reverses
constexpr float kSteerRate = 200;             // degrees per second the front wheels turn at most
constexpr float kSkidThreshold = 0.25f;
constexpr float kSkidSpacing = 0.3f;     // m between skid-mark sections
constexpr float kDentPerSpeed = 0.015f;  // m of dent per m/s of impact at strength 1
constexpr float kHandbrakeGripLoss = 0.55f;
constexpr BehaviorPreset kDefaultPreset{};  // grip as the car's own, before settings exist

}  // namespace

Vector3 CarWheel::mountPoint() {
  if (!mountKnown_) {
    mount_ = transform().localPosition();
    mountKnown_ = true;
  }
  return mount_;
}

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::ApplyDefinition(const CarDefinition& d) {
  maxspeed = d.maxspeed;
  engineTorque = d.engineTorque;
  minEngineRPM = d.minEngineRPM;
  maxEngineRPM = d.maxEngineRPM;
  totalGears = d.gears;
  driveType = d.drive;
  brakeTorque = d.brakeTorque;
  handbrakeTorque = d.handbrakeTorque;
  maxSteerAngle = d.maxSteerAngle;
  highSpeedSteerAngle = d.highSpeedSteerAngle;
  steeringWheelAngleMultiplier = d.steeringWheelAngleMultiplier;
}

// ------------------------------------------------------------------------------------------ set-up

void CarController::Awake() {
  settings_ = &world().System<CarSettings>();
  skidmarks_ = &world().System<Skidmarks>();
  if (runEngineAtAwake && fuelTank > 0) engineRunning = true;
  BuildVehicle();
}

void CarController::BuildVehicle() {
  if (vehicle_) return;
  Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  if (!rb) {
    log::Error("CarController on \"" + gameObject().name + "\" needs a Rigidbody on the same object");
    return;
  }
  rigidbody_ = rb;
  Vector3 com = rb->centerOfMass();
  std::vector<CarWheel*> found;
  for (Transform* child : transform().children())
    if (CarWheel* w = child->gameObject().GetComponent<CarWheel>()) found.push_back(w);
  if (found.empty()) {
    log::Error("CarController on \"" + gameObject().name + "\" has no CarWheel children");
    return;
  }
  for (CarWheel* w : found) {
    Vector3 m = w->mountPoint();
    w->front_ = m.z > com.z;
    w->left_ = m.x < 0;
  }
  auto pick = [&](Ref<CarWheel>& slot, bool front, bool left) {
    if (slot) return;
    for (CarWheel* w : found)
      if (w->front_ == front && w->left_ == left) {
        slot = w;
        return;
      }
  };
  pick(FrontLeftWheel, true, true);
  pick(FrontRightWheel, true, false);
  pick(RearLeftWheel, false, true);
  pick(RearRightWheel, false, false);
  for (Ref<CarWheel>* named : {&FrontLeftWheel, &FrontRightWheel, &RearLeftWheel, &RearRightWheel})
    if (*named) wheels_.push_back(*named);
  for (CarWheel* w : found)
    if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);

  // Share of the weight on the front axle, from where the centre of mass sits between the axles.
  float frontZ = 0, rearZ = 0;
  int fronts = 0, rears = 0;
  float driveRadius = 0;
  int driven = 0;
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    (w->front_ ? frontZ : rearZ) += w->mountPoint().z;
    ++(w->front_ ? fronts : rears);
  }
  if (fronts && rears) {
    frontZ /= fronts;
    rearZ /= rears;
    frontLoadShare_ = std::clamp((com.z - rearZ) / (frontZ - rearZ), 0.2f, 0.8f);
  }
  vehicle_ = std::make_unique<RaycastVehicle>(*rb);
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    w->index_ = vehicle_->AddWheel(Setup(*w));
    w->tunedDistance_ = w->suspensionDistance;
    w->state_.suspensionLength = w->suspensionDistance * 0.5f;
    if (Driven(*w)) {
      driveRadius += w->radius;
      ++driven;
    }
  }
  drivenWheels_ = driven;
  driveRadius_ = driven ? driveRadius / driven : 0.33f;
}

bool CarController::Driven(const CarWheel& w) const {
  switch (driveType) {
    case DriveType::kFrontWheels:
      return w.front_;
    case DriveType::kRearWheels:
      return !w.front_;
    case DriveType::kAllWheels:
      return true;
  }
  return false;
}

WheelSetup CarController::Setup(const CarWheel& w) const {
  // The spring is tuned so the car settles at half the travel whatever the distance; the dampers
  // stay at the same fraction of critical damping.
  float distance = std::max(0.05f, w.suspensionDistance);
  float share = w.front_ ? frontLoadShare_ : 1 - frontLoadShare_;
  float wheelShare = share * 0.5f;
  WheelSetup s;
  s.mountPoint = w.mount_;
  s.radius = w.radius;
  s.restLength = distance;
  s.stiffness = wheelShare * kGravity / (distance * 0.5f);
  float critical = 2 * std::sqrt(s.stiffness * wheelShare);
  s.dampingCompression = 0.35f * critical;
  s.dampingRelaxation = 0.5f * critical;
  s.grip = WheelGrip(w);
  s.maxSuspensionForce = 8 * wheelShare * (rigidbody_ ? rigidbody_->mass() : 1000) * kGravity;
  s.rollInfluence = 0.12f;
  s.front = w.front_;
  return s;
}

float CarController::WheelGrip(const CarWheel& w) const {
  const BehaviorPreset& preset = settings_ ? settings_->behavior() : kDefaultPreset;
  float grip = w.grip * (w.front_ ? preset.frontGrip : preset.rearGrip);
  if (!w.front_ && canControl) grip *= 1 - kHandbrakeGripLoss * mathf::Clamp01(handbrakeInput);
  return grip;
}

void CarController::TuneWheels() {
  // WheelGrip for every wheel, with what is the same for all of them worked out once.
  const BehaviorPreset& preset = settings_ ? settings_->behavior() : kDefaultPreset;
  float rearHandbrake = 1 - kHandbrakeGripLoss * mathf::Clamp01(handbrakeInput);
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    if (!w) continue;
    float grip = w->grip * (w->front_ ? preset.frontGrip : preset.rearGrip);
    if (!w->front_ && canControl) grip *= rearHandbrake;
    if (w->suspensionDistance != w->tunedDistance_) {
      w->tunedDistance_ = w->suspensionDistance;
      w->tunedGrip_ = grip;
      vehicle_->TuneWheel(w->index_, Setup(*w));
    } else if (grip != w->tunedGrip_) {
      w->tunedGrip_ = grip;
      vehicle_->SetGrip(w->index_, grip);
    }
  }
}

// ------------------------------------------------------------------------------------- lifecycle

void CarController::OnEnable() {
  world().System<CarSceneManager>().Add(*this);
}

void CarController::Start() {
  if (registerAsPlayerVehicle) world().System<CarSceneManager>().RegisterPlayerVehicle(*this);
}

void CarController::OnDisable() {
  Park();
  world().System<CarSceneManager>().Remove(*this);
}

void CarController::OnDestroy() {
  vehicle_.reset();
}

void CarController::Park() {
  if (!vehicle_) return;
  for (auto& ref : wheels_) {
    if (!ref) continue;
    vehicle_->SetEngineForce(ref->index_, 0);
    vehicle_->SetBrake(ref->index_, brakeTorque / std::max(0.1f, ref->radius));
  }
}

void CarController::Update() {
  if (repairNow) Repair();
  ShowParts();
}

void CarController::FixedUpdate() {
  if (!vehicle_) BuildVehicle();
  if (!vehicle_ || !rigidbody_) return;
  float dt = Time::fixedDeltaTime();
  UpdateWheelStates(dt);
  TuneWheels();
  Drive(dt);
}

void CarController::LateUpdate() {
  PlaceWheels();
}

// --------------------------------------------------------------------------------------- driving

float CarController::GearRatio(int gear) const {
  int n = std::max(1, totalGears);
  int g = std::clamp(gear, 0, n - 1);
  // Top speeds of the gears spread from 30 % to 110 % of maxspeed, so the top gear still pulls at it.
  float fraction = n > 1 ? 0.3f + 0.7f * static_cast<float>(g) / static_cast<float>(n - 1) : 1.0f;
  float topSpeed = std::max(1.0f, maxspeed) / 3.6f * 1.1f * fraction;
  return maxEngineRPM * 2 * kPi / 60 * driveRadius_ / topSpeed;
}

float CarController::EngineCurve(float rpm) const {
  float x = mathf::Clamp01(rpm / std::max(1.0f, maxEngineRPM));
  return 0.55f + 0.45f * std::sin(kPi * 0.9f * x);
}

float CarController::SteerAngleLimit() const {
  return mathf::Lerp(maxSteerAngle, highSpeedSteerAngle, speed / 120.0f);
}

void CarController::Drive(float dt) {
  Rigidbody& rb = *rigidbody_;
  Transform& self = transform();
  Vector3 velocity = rb.velocity();
  forwardSpeed_ = vehicle_->forwardSpeed();
  // The speedometer ignores the body's bounce on its springs: Bullet pushes the body up after each
  // step, so even a car at rest reads about g·dt upwards between steps.
  Vector3 local = self.InverseTransformDirection(velocity);
  float planar = std::hypot(local.x, local.z);
  speed = planar * 3.6f;
  slipAngle_ = planar > 1 ? std::atan2(local.x, std::fabs(local.z)) * kRad2Deg : 0;

  float throttle = 0, brake = 0, steer = 0, handbrake = 0, boost = 1;
  if (canControl) {
    throttle = mathf::Clamp01(throttleInput);
    brake = mathf::Clamp01(brakeInput);
    steer = mathf::Clamp(steerInput, -1.0f, 1.0f);
    handbrake = mathf::Clamp01(handbrakeInput);
    boost = mathf::Clamp(boostInput, 1.0f, 3.0f);
  }
  float forwardKmh = forwardSpeed_ * 3.6f;

  // Direction: the automatic gearbox reverses when the brake is held at a standstill, and goes
  // forward again when the throttle is held at a standstill in reverse.
  bool automatic = settings_->useAutomaticGear;
  if (automatic) {
    bool wantsOtherWay = currentGear >= 0 ? (forwardKmh < 1 && brake > 0.1f && throttle < 0.1f)
                                          : (forwardKmh > -1 && throttle > 0.1f && brake < 0.1f);
    reverseTimer_ = wantsOtherWay ? reverseTimer_ + dt : 0;
    if (reverseTimer_ > kReverseDelay) {
      currentGear = currentGear >= 0 ? -1 : 0;
      reverseTimer_ = 0;
    }
  }
  bool reverse = currentGear < 0;
  float drive = reverse && automatic ? brake : throttle;
  float pedalBrake = reverse && automatic ? throttle : brake;
  if (!engineRunning) drive = 0;

  // Engine speed follows the driven wheels through the gearbox; at a standstill the clutch slips
  // and the throttle revs it freely.
  float ratio = GearRatio(reverse ? 0 : currentGear);
  float wheelRPM = std::fabs(forwardSpeed_) / driveRadius_ * 60 / (2 * kPi);
  float rpmFromWheels = wheelRPM * ratio;
  float targetRPM = 0;
  if (engineRunning)
    targetRPM = std::min(
        maxEngineRPM, std::max(rpmFromWheels, minEngineRPM + drive * 0.3f * (maxEngineRPM - minEngineRPM)));
  engineRPM += (targetRPM - engineRPM) * std::min(1.0f, dt * 10);

  if (shiftTimer_ > 0) shiftTimer_ -= dt;
  if (automatic && !reverse && shiftTimer_ <= 0) {
    if (drive > 0 && rpmFromWheels > 0.92f * maxEngineRPM && currentGear < totalGears - 1) {
      ++currentGear;
      shiftTimer_ = kShiftTime;
    } else if (currentGear > 0 && rpmFromWheels * GearRatio(currentGear - 1) / ratio < 0.72f * maxEngineRPM) {
      --currentGear;
    }
  }

  float engineForce = 0;
  if (drive > 0 && shiftTimer_ <= 0 && rpmFromWheels < maxEngineRPM) {
    float torque = engineTorque * EngineCurve(std::max(rpmFromWheels, minEngineRPM));
    engineForce = torque * ratio / driveRadius_ * drive * boost;
    float cap = reverse ? std::min(kReverseTopSpeed, maxspeed) : maxspeed;
    float along = reverse ? -forwardKmh : forwardKmh;
    engineForce *= mathf::Clamp01((cap - along) / std::max(1.0f, cap * 0.04f));
    if (reverse) engineForce = -engineForce;
  }
  appliedThrottle_ = drive;

  float weightPerWheel = rb.mass() * kGravity / static_cast<float>(std::max<size_t>(1, wheels_.size()));
  float limit = SteerAngleLimit();
  // Counter-steer (drift preset): the wheels follow the direction of travel, which keeps a slide
  // from turning into a spin.
  float wanted = steer * limit + settings_->behavior().counterSteer * slipAngle_;
  wanted = mathf::Clamp(wanted, -maxSteerAngle, maxSteerAngle);
  steerAngle_ = mathf::MoveTowards(steerAngle_, wanted, kSteerRate * dt);
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    if (!w) continue;
    float radius = std::max(0.1f, w->radius);
    bool driven = Driven(*w);
    float force = driven && drivenWheels_ ? engineForce / static_cast<float>(drivenWheels_) : 0;
    float resistance = kRollingResistance + (engineRunning && drive == 0 && driven ? kEngineBraking : 0);
    float brakeForce = std::max(pedalBrake * brakeTorque / radius, resistance * weightPerWheel);
    if (!w->front_) brakeForce = std::max(brakeForce, handbrake * handbrakeTorque / radius);
    // Bullet lets an engine force override the brake on the same wheel.
    vehicle_->SetControls(w->index_, force, force != 0 ? 0 : brakeForce, w->front_ ? steerAngle_ : 0);
  }
  rb.AddForce(velocity * (-airDrag * velocity.Magnitude()));
  // Drift stability: as the slide nears the preset's limit, take away yaw that would deepen it.
  const BehaviorPreset& preset = settings_->behavior();
  if (preset.slipLimit > 0 && std::fabs(slipAngle_) > preset.slipLimit * 0.5f) {
    Vector3 up = self.up();
    float yawRate = Vector3::Dot(rb.angularVelocity(), up);
    if (yawRate * slipAngle_ < 0) {
      float excess =
          mathf::Clamp01((std::fabs(slipAngle_) - preset.slipLimit * 0.5f) / (preset.slipLimit * 0.5f));
      rb.AddTorque(up * (-yawRate * excess * 0.25f), ForceMode::kVelocityChange);
    }
  }

  if (engineRunning && useFuelConsumption) {
    fuelTank -= (idleFuelConsumption + fuelConsumption * drive * engineRPM / maxEngineRPM) * dt;
    if (fuelTank <= 0) {
      fuelTank = 0;
      KillEngine();
    }
  }
}

void CarController::UpdateWheelStates(float dt) {
  bool marks = settings_->useSkidmarks && useSkidmarks;
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    if (!w) continue;
    vehicle_->ReadWheel(w->index_, w->state_);
    bool locked = !w->front_ && canControl && handbrakeInput > 0.5f;
    if (w->state_.grounded && !locked) {
      // fmod leaves a value inside (-360, 360) exactly as it is, so it only runs once a turn.
      float spin = w->spin_ + forwardSpeed_ / w->radius * dt * kRad2Deg;
      w->spin_ = std::fabs(spin) < 360.0f ? spin : std::fmod(spin, 360.0f);
    }
    if (marks && w->state_.grounded && w->state_.skid > kSkidThreshold) {
      if (w->skidmark_ < 0 ||
          Vector3::Distance(w->lastSkidPosition_, w->state_.contactPoint) > kSkidSpacing) {
        Vector3 side = transform().right() * (w->width * 0.5f);
        w->skidmark_ =
            skidmarks_->Add(w->state_.contactPoint + w->state_.contactNormal * 0.02f, w->state_.contactNormal,
                            side, mathf::Clamp01(w->state_.skid * 1.5f), w->skidmark_);
        w->lastSkidPosition_ = w->state_.contactPoint;
      }
    } else {
      w->skidmark_ = -1;
    }
  }
}

void CarController::PlaceWheels() {
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    if (!w || w->transform().parent() != &transform()) continue;
    float steer = w->front_ ? steerAngle_ : 0;
    float camber = w->left_ ? w->camber : -w->camber;
    if (steer != w->shownSteer_ || camber != w->shownCamber_) {
      w->shownSteer_ = steer;
      w->shownCamber_ = camber;
      w->steerAndCamber_ =
          Quaternion::AngleAxis(steer, Vector3::Up()) * Quaternion::AngleAxis(camber, Vector3::Forward());
    }
    float half = w->spin_ * kDeg2Rad * 0.5f;
    w->transform().SetLocalPosition(w->mount_ + Vector3{0, -w->state_.suspensionLength, 0});
    w->transform().SetLocalRotation(w->steerAndCamber_ * Quaternion{std::sin(half), 0, 0, std::cos(half)});
  }
  if (Transform* wheel = steeringWheel.get()) {
    if (!steeringWheelRestKnown_) {
      steeringWheelRest_ = wheel->localRotation();
      steeringWheelRestKnown_ = true;
    }
    // Clockwise, seen from the driver's seat, for a right turn.
    wheel->SetLocalRotation(
        steeringWheelRest_ *
        Quaternion::AngleAxis(-steerAngle_ * steeringWheelAngleMultiplier, Vector3::Forward()));
  }
}

void CarController::ShowParts() {
  // Lamps follow the switch when it changes (or lamps are added), so that whoever shows or hides one
  // lamp in between (a flasher alternating the two beams) keeps it so until the next switch.
  const int switchState = headLightsOn ? 1 : 0;
  if (switchState != shownHeadLights_ || headLights.size() != shownLampCount_) {
    for (auto& light : headLights)
      if (light && light->activeSelf() != headLightsOn) light->SetActive(headLightsOn);
    shownHeadLights_ = switchState;
    shownLampCount_ = headLights.size();
  }
  for (auto& flame : exhaustFlames)
    if (flame && flame->activeSelf() != useExhaustFlame) flame->SetActive(useExhaustFlame);
}

// ------------------------------------------------------------------------------------ operations

void CarController::StartEngine() {
  if (fuelTank > 0) engineRunning = true;
}

void CarController::KillEngine() {
  engineRunning = false;
}

void CarController::GearShiftUp() {
  if (currentGear < 0) {
    currentGear = 0;
  } else if (currentGear < totalGears - 1) {
    ++currentGear;
  } else {
    return;
  }
  shiftTimer_ = kShiftTime;
}

void CarController::GearShiftDown() {
  if (currentGear > 0) {
    --currentGear;
  } else if (currentGear == 0 && std::fabs(forwardSpeed_) * 3.6f < 5) {
    currentGear = -1;
  } else {
    return;
  }
  shiftTimer_ = kShiftTime;
}

void CarController::SetFrontSuspensionDistance(float metres) {
  for (Ref<CarWheel>* w : {&FrontLeftWheel, &FrontRightWheel})
    if (*w) (*w)->suspensionDistance = std::max(0.05f, metres);
}

void CarController::SetRearSuspensionDistance(float metres) {
  for (Ref<CarWheel>* w : {&RearLeftWheel, &RearRightWheel})
    if (*w) (*w)->suspensionDistance = std::max(0.05f, metres);
}

void CarController::SetFrontCamber(float degrees) {
  for (Ref<CarWheel>* w : {&FrontLeftWheel, &FrontRightWheel})
    if (*w) (*w)->camber = degrees;
}

void CarController::SetRearCamber(float degrees) {
  for (Ref<CarWheel>* w : {&RearLeftWheel, &RearRightWheel})
    if (*w) (*w)->camber = degrees;
}

float CarController::EngineSoundPitch() const {
  float range = std::max(1.0f, maxEngineRPM - minEngineRPM);
  return 0.6f + 1.4f * mathf::Clamp01((engineRPM - minEngineRPM) / range);
}

float CarController::EngineSoundVolume() const {
  return engineRunning ? 0.35f + 0.65f * appliedThrottle_ : 0.0f;
}

// ---------------------------------------------------------------------------------------- damage

void CarController::OnCollisionEnter(const Collision& collision) {
  if (!useDamage || collision.contacts.empty()) return;
  Vector3 point, normal;
  for (const ContactPoint& c : collision.contacts) {
    point += c.point;
    normal += c.normal;
  }
  point = point / static_cast<float>(collision.contacts.size());
  normal = normal.Normalized();
  // Closing speed along the normal (which points into this car).
  float impact = -Vector3::Dot(collision.relativeVelocity, normal);
  if (impact < minImpactSpeed) return;
  float depth = std::min(maxDeformation, damageStrength * impact * kDentPerSpeed);
  for (DeformableMesh* mesh : gameObject().GetComponentsInChildren<DeformableMesh>(true)) {
    Transform& t = mesh->transform();
    mesh->Dent(t.InverseTransformPoint(point), t.InverseTransformDirection(normal).Normalized(), depth,
               damageReach, damageSmoothing, maxDeformation);
  }
}

void CarController::Repair() {
  for (DeformableMesh* mesh : gameObject().GetComponentsInChildren<DeformableMesh>(true))
    mesh->Restore();
  repairNow = false;
}

}  // namespace velorand::car
