// The motorbike: two ray-cast wheels with suspension under one physics body, the rear one driven,
// the front one steered, both braked. Two wheels in a line cannot stand by themselves, so the
// controller is the rider's balance: it holds the frame upright on its wheels, and shows the lean
// at which gravity balances the turn the bike makes at its speed by rolling the model about the
// tyres' line (upright going straight or standing). Parked (the controller disabled) the bike stands
// on its side stand with both brakes on: it may be pushed round or along, but it never tips over by
// itself. Left by its rider at speed or deep in a lean, it falls instead.
//
// A hit on a wall (or anything standing up) faster than the crash speed throws the rider: onCrash is
// raised, the engine dies, the balance lets go and the bike falls on its side. Enabling the
// controller again (the rider gets back on) stands it up on its wheels.
//
// Axes: +z is the front, +x the right, +y up; the origin sits on the ground midway between the tyres.
// A positive lean is towards the right, a positive steer turns right.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/physics/raycast_vehicle.h"

namespace velorand {
class Rigidbody;
class GameObject;
class Transform;
namespace audio {
class AudioSource;
}
}  // namespace velorand

namespace velorand::motorbike {

struct MotorbikeSettings {
  float maxSpeedKmh = 150;
  float driveForce = 2200;    // N at the rear tyre at full throttle, pulling away
  float enginePowerKw = 40;   // above the speed where this runs out, the pull falls as power / speed
  float brakeForce = 2600;    // N over both wheels at a full pedal (60 % front)
  float reverseSpeedKmh = 6;  // walking it backwards with the brake held at a standstill
  float maxSteerDeg = 32;     // at walking pace
  float maxLeanDeg = 42;      // the steering is cut at speed so the balance lean stays below this
  float steerRate = 3;        // full steering travel per second, both ways
  float leanStiffness = 70;   // 1/s² of roll acceleration per radian the frame is off upright
  float leanDamping = 14;     // 1/s per rad/s of the frame's roll rate
  // 1/s: how firmly a rolling bike turns only as its front wheel points (the trail and the wheels'
  // gyroscopic pull); without it a hard stop at speed swings the light rear wheel round.
  float yawHold = 12;
  float crashSpeed = 7;            // m/s of approach into a wall that throws the rider
  float wheelRadius = 0.32f;       // m
  float suspensionTravel = 0.24f;  // m; the bike settles at half of it
  float grip = 1.3f;               // tyre friction as a multiple of the load
  float airDrag = 0.25f;           // N per (m/s)²
  float idleRpm = 1400, redlineRpm = 9500;

  // The settings with every value made finite and in range (a bad value takes its default).
  MotorbikeSettings Checked() const;
};

// The bike's rotation for a heading (degrees clockwise from +z, seen from above) and a lean (degrees,
// positive to the right).
Quaternion BikeRotation(float headingDeg, float leanDeg);

class MotorbikeController : public Component {
 public:
  MotorbikeController();
  ~MotorbikeController() override;

  // --- the rider's inputs, written every frame by whoever rides (the input panel or a test)
  float throttleInput = 0;   // 0..1
  float brakeInput = 0;      // 0..1; held at a standstill it walks the bike backwards
  float steerInput = 0;      // -1 full left .. 1 full right
  float rearBrakeInput = 0;  // 0..1, the rear wheel alone

  MotorbikeSettings settings;

  // --- parts (set by the prefab; the body is found on this object when unset)
  Ref<Rigidbody> body;
  // The wheels' objects, placed at the wheel centres with the bike at rest; the controller moves them
  // with the suspension and spins them. Their rest places give the wheel mounts.
  Ref<Transform> frontWheel, rearWheel;
  Ref<Transform> steeringHead;  // the fork and bars, turned about its own up axis with the steering
  // Everything that leans in a turn (the model, the wheels, the seat, the rider's grips and pegs):
  // a child at the origin, rolled about the tyres' line by the lean.
  Ref<Transform> leanPivot;
  Ref<GameObject> sideStand;  // shown while parked
  // Objects that must sit where a leaning, steering part is but hang straight from the bike's root
  // (the rider's seat and pose targets, which other code finds there by name): each frame each
  // follower is put where its anchor (under the lean pivot or the steering) is.
  struct Mount {
    Ref<Transform> follower, anchor;
  };
  std::vector<Mount> mounts;
  Ref<audio::AudioSource> engineSound;

  // Raised once when a hard hit throws the rider off.
  Event<> onCrash;

  // Speed along the bike's heading, km/h, whichever way it rolls.
  float speedKmh() const { return std::abs(forwardSpeed_) * 3.6f; }
  // Signed, m/s: negative while rolling backwards.
  float forwardSpeed() const { return forwardSpeed_; }
  // The lean from upright as shown (the frame's and the model's), degrees, positive to the right.
  float leanDeg() const { return leanDeg_; }
  float targetLeanDeg() const { return targetLeanDeg_; }
  float steerDeg() const { return steerDeg_; }
  float engineRpm() const { return rpm_; }
  // Lying down: thrown by a crash, or fallen when left riding; riding it again stands it up.
  bool crashed() const { return crashed_; }
  // Both tyres on the ground in the last step.
  bool grounded() const { return grounded_; }

  // Stands a fallen bike up on its wheels where it lies, facing its heading, at rest.
  void Right();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Build();
  void Park();
  void Crash(Vector3 normal);
  void Fall(float side);
  void SetStand(bool down);
  // Holds the bike from tipping (parked on its stand) or lets it lean (ridden, or fallen).
  void Hold(bool upright);
  // Turns the wheels' suspension on or off (off while the bike lies on its side).
  void SetWheelsCarry(bool carry);
  void ReadState();
  void Balance(float dt);
  void Drive(float dt);
  void PlaceParts(float dt);
  void ShowLean();
  void FollowMounts();
  void Sound();

  std::unique_ptr<RaycastVehicle> vehicle_;
  int front_ = -1, rear_ = -1;
  WheelSetup frontSetup_, rearSetup_;
  Vector3 frontRest_, rearRest_;
  Quaternion headRest_;
  bool headRestKnown_ = false;
  float forwardSpeed_ = 0;
  float leanDeg_ = 0, targetLeanDeg_ = 0;
  float frameLeanDeg_ = 0, frameLeanRate_ = 0;  // of the physics body
  float shownLeanDeg_ = 0;                      // of the lean pivot, on top of the frame's
  float steer_ = 0;                             // smoothed input, -1..1
  float steerDeg_ = 0;
  float rpm_ = 0;
  float reverseTimer_ = 0;
  bool reversing_ = false;
  bool crashed_ = false;
  bool carrying_ = true;
  bool grounded_ = false;
  float frontSpin_ = 0, rearSpin_ = 0;
  int soundBand_ = -1;
};

}  // namespace velorand::motorbike
