// A physics body: the object and its children's colliders move as one rigid body under gravity,
// forces and contacts. Settings may be given before the body joins the world (in a template) or at
// any time after. The centre of mass sits at the object's origin plus centerOfMass (local, unscaled).
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace velorand {

namespace physics_detail {
struct PhysObject;
class Backend;
}  // namespace physics_detail

enum class ForceMode {
  kForce,           // N, applied over the step
  kAcceleration,    // m/s², whatever the mass
  kImpulse,         // N·s, at once
  kVelocityChange,  // m/s, at once, whatever the mass
};

// Axes the solver may not move or turn the body along (world axes).
enum class RigidbodyConstraints : unsigned {
  kNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  kFreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  kFreezeAll = kFreezePosition | kFreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

enum class CollisionDetectionMode {
  kDiscrete,
  kContinuous,  // swept tests for fast, small bodies so they do not pass through thin walls
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kg);  // > 0
  // A kinematic body is moved only by code (its transform, MovePosition); it pushes dynamic bodies
  // and ignores forces. Switching back makes it fall again from where it is.
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Per-second slowing of the linear and angular velocity: each step v *= 1 - drag * dt.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  Vector3 centerOfMass() const { return centerOfMass_; }
  // Set it before the body joins the world. A later change re-enters the body (its contacts start
  // afresh) and does not move the wheel mounts of a vehicle already built on it.
  void SetCenterOfMass(Vector3 local);
  // Bodies at rest fall asleep (and stop costing time) unless this is cleared.
  bool sleepEnabled() const { return sleepEnabled_; }
  void SetSleepEnabled(bool enabled);

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(Vector3 w);
  Vector3 worldCenterOfMass() const;
  // Velocity of a world point moving with the body.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;
  // Diagonal of the inertia tensor in the body's frame (kg·m²).
  Vector3 inertiaTensor() const;
  // Recomputes the inertia from the colliders and the mass (after colliders or the mass changed).
  void ResetInertiaTensor();

  void AddForce(Vector3 force, ForceMode mode = ForceMode::kForce);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::kForce);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::kForce);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::kForce);
  void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::kForce);

  // Moves a (kinematic) body's object; the next step carries it there and pushes what is in the way.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  physics_detail::PhysObject* physObject() const { return object_.get(); }

 private:
  friend class physics_detail::Backend;
  void ApplySettings();

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::kNone;
  CollisionDetectionMode detection_ = CollisionDetectionMode::kDiscrete;
  Vector3 centerOfMass_;
  bool sleepEnabled_ = true;
  Vector3 pendingVelocity_, pendingAngularVelocity_;  // set before the body existed
  std::unique_ptr<physics_detail::PhysObject> object_;
  physics_detail::Backend* backend_ = nullptr;
};

}  // namespace velorand
