// A wheeled vehicle on a Rigidbody: each wheel is a ray cast down from its mount on the body, held up
// by a spring and damper, pushed by engine force, held by brakes and kept from sliding sideways by
// tyre friction up to its grip. It is Bullet's ray-cast vehicle behind our own interface; the car
// package decides what the engine, gears and driver do with it.
//
// The vehicle steps with its body: it is in the world exactly while its body is.
#pragma once

#include <memory>

#include "platform/core/math.h"

namespace velorand {

class Rigidbody;
class Collider;
class RaycastVehicle;

namespace physics_detail {
void OnVehicleBodyGone(RaycastVehicle& vehicle);
}

struct WheelSetup {
  Vector3 mountPoint;            // top of the suspension travel, in the body object's local frame
  float radius = 0.33f;          // m
  float restLength = 0.5f;       // m of spring below the mount with no load; the wheel hangs there in the air
  float stiffness = 20;          // spring force per metre of compression, per kg of the body's mass
  float dampingCompression = 2;  // damper per m/s, per kg of the body's mass
  float dampingRelaxation = 3;
  float grip = 1.2f;                // tyre friction coefficient: largest force as a multiple of the load
  float maxSuspensionForce = 1e5f;  // N
  float rollInfluence = 0.1f;       // 0..1: how much side forces roll the body (lower is steadier)
  bool front = false;
};

struct WheelState {
  bool grounded = false;
  Vector3 contactPoint;        // world
  Vector3 contactNormal;       // world
  float suspensionLength = 0;  // current distance of the wheel centre below its mount, m
  float suspensionForce = 0;   // N
  float skid = 0;              // 0 while the tyre grips, towards 1 the more it slides
  Collider* ground = nullptr;  // what the wheel stands on, valid until the next step
};

class RaycastVehicle {
 public:
  // The body must have joined the world (its Rigidbody enabled) or join it later.
  explicit RaycastVehicle(Rigidbody& body);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  int AddWheel(const WheelSetup& setup);
  int wheelCount() const;
  // Changes a wheel's tuning; the mount point and front flag stay.
  void TuneWheel(int wheel, const WheelSetup& setup);

  void SetEngineForce(int wheel, float newtons);  // along the wheel's heading
  // Brake: the largest force (N) the wheel may use to stop rolling. An engine force on the same wheel
  // overrides it, so release the engine force to brake.
  void SetBrake(int wheel, float newtons);
  void SetSteering(int wheel, float degrees);  // positive turns right
  void SetGrip(int wheel, float grip);
  // All three driver controls of one wheel at once, as the setters above would set them: the car
  // sets every wheel every step.
  void SetControls(int wheel, float engineNewtons, float brakeNewtons, float steerDegrees);

  WheelState wheel(int index) const;
  // The same, written into a state the caller keeps (the car reads every wheel every step).
  void ReadWheel(int index, WheelState& into) const;
  // Velocity along the body's forward axis, m/s (negative when rolling backwards).
  float forwardSpeed() const;

 private:
  friend void physics_detail::OnVehicleBodyGone(RaycastVehicle&);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velorand
