/*
 * Keeps a body's settings and passes them, along with forces and velocities, to its Bullet body.
 * That body, object_, may not exist yet: settings and velocities set before then stay in fields,
 * while forces and torques are dropped. Position changes go through the transform instead, and the
 * next physics step carries them into Bullet.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/bullet_bridge.h"

namespace velorand {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {
// Guards what goes into Bullet: one NaN component would spread through the body's motion to its
// pose.
bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Covers a body that OnDestroy did not tear down. The object_ test is what keeps DestroyBody
  // from running twice.
  if (object_ && backend_) backend_->DestroyBody(*this);
}

void Rigidbody::OnEnable() {
  backend_ = &physics_detail::BackendOf(world());
  backend_->EnableBody(*this);
}

void Rigidbody::OnDisable() {
  if (object_) backend_->DisableBody(*this);
}

void Rigidbody::OnDestroy() {
  if (object_) backend_->DestroyBody(*this);
}

void Rigidbody::ApplySettings() {
  if (object_) backend_->ApplyBodySettings(*this, false);
}

void Rigidbody::SetMass(float kg) {
  // Written as a negated comparison so that NaN fails too; infinity needs its own test. The old
  // mass stays in force.
  if (!(kg > 0) || !std::isfinite(kg)) {
    log::Error("Rigidbody on \"" + gameObject().name + "\": mass must be positive");
    return;
  }
  mass_ = kg;
  if (object_) backend_->UpdateMassProperties(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (object_) backend_->ApplyBodySettings(*this, true);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
  // A negative drag becomes 0, and so does NaN, because std::max returns its first argument when
  // the comparison is false. The argument order matters.
  drag_ = std::max(0.0f, drag);
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  ApplySettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  ApplySettings();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detection_ = mode;
  if (object_) backend_->UpdateMassProperties(*this);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  if (!Finite(local)) return;
  centerOfMass_ = local;
  // Outside the world the value is only stored; the re-entry below would otherwise enable a
  // disabled body.
  if (object_ && object_->inWorld()) {
    // Re-enter so the body frame and the compound are rebuilt around the new centre.
    backend_->DisableBody(*this);
    backend_->EnableBody(*this);
  }
}

void Rigidbody::SetSleepEnabled(bool enabled) {
  sleepEnabled_ = enabled;
  ApplySettings();
}

Vector3 Rigidbody::velocity() const {
  return object_ ? FromBt(object_->rigid()->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!Finite(v)) return;
  if (!object_) {
    pendingVelocity_ = v;
    return;
  }
  object_->rigid()->setLinearVelocity(ToBt(v));
  // Setting a velocity does not wake a Bullet body, so a sleeping one would stay where it is
  // without this.
  object_->rigid()->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return object_ ? FromBt(object_->rigid()->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!Finite(w)) return;
  if (!object_) {
    pendingAngularVelocity_ = w;
    return;
  }
  object_->rigid()->setAngularVelocity(ToBt(w));
  object_->rigid()->activate(true);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // Bullet places the body's origin at its centre of mass, so no offset is added.
  if (object_) return FromBt(object_->rigid()->getCenterOfMassPosition());
  return transform().TransformPoint(centerOfMass_);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (!object_) return pendingVelocity_;
  btRigidBody* r = object_->rigid();
  // Adds the spin's share, angular velocity cross offset, to the linear velocity. Spinning at (0,
  // 2, 0) with no linear motion, a point 1 m along x moves at (0, 0, -2). Bullet takes the offset
  // from the centre of mass in world axes.
  return FromBt(r->getVelocityInLocalPoint(ToBt(worldPoint) - r->getCenterOfMassPosition()));
}

Vector3 Rigidbody::inertiaTensor() const {
  if (!object_) return {};
  btVector3 inv = object_->rigid()->getInvInertiaDiagLocal();
  // Bullet stores inverses, with 0 for an axis that cannot turn. That axis reports 0 instead of
  // dividing by zero; an inverse of 0.25 reports 4.
  auto invert = [](btScalar x) { return x != 0 ? static_cast<float>(1 / x) : 0.0f; };
  return {invert(inv.x()), invert(inv.y()), invert(inv.z())};
}

void Rigidbody::ResetInertiaTensor() {
  if (!object_) return;
  // Queued backend work goes first, so the mass properties are computed after it.
  backend_->Flush();
  backend_->UpdateMassProperties(*this);
}

// Forces act over the next step, while impulses change the velocity at once. Bullet divides both
// by mass, so the two modes that ignore mass multiply by it first: an acceleration of 5 on 2 kg is
// applied as 10 N.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!object_ || kinematic_ || !Finite(force)) return;
  btRigidBody* r = object_->rigid();
  r->activate();
  switch (mode) {
    case ForceMode::kForce:
      r->applyCentralForce(ToBt(force));
      break;
    case ForceMode::kAcceleration:
      r->applyCentralForce(ToBt(force * mass_));
      break;
    case ForceMode::kImpulse:
      r->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::kVelocityChange:
      r->applyCentralImpulse(ToBt(force * mass_));
      break;
  }
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (!object_ || kinematic_ || !Finite(force) || !Finite(worldPoint)) return;
  btRigidBody* r = object_->rigid();
  r->activate();
  // Bullet expects the lever arm from the centre of mass in world axes. A force (0, 0, 10) at
  // offset (1, 0, 0) also gives a torque of (0, -10, 0).
  btVector3 rel = ToBt(worldPoint) - r->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::kForce:
      r->applyForce(ToBt(force), rel);
      break;
    case ForceMode::kAcceleration:
      r->applyForce(ToBt(force * mass_), rel);
      break;
    case ForceMode::kImpulse:
      r->applyImpulse(ToBt(force), rel);
      break;
    case ForceMode::kVelocityChange:
      r->applyImpulse(ToBt(force * mass_), rel);
      break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!object_ || kinematic_ || !Finite(torque)) return;
  btRigidBody* r = object_->rigid();
  r->activate();
  switch (mode) {
    case ForceMode::kForce:
      r->applyTorque(ToBt(torque));
      break;
    case ForceMode::kImpulse:
      r->applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::kAcceleration:
      // Ignores inertia by changing the angular velocity directly: 10 rad/s² at a 0.02 s step adds
      // 0.2 rad/s. The setter does not apply the angular factor, so it is multiplied in here to
      // keep locked axes still.
      r->setAngularVelocity(r->getAngularVelocity() +
                            ToBt(torque) * r->getAngularFactor() * backend_->fixedStep());
      break;
    case ForceMode::kVelocityChange:
      r->setAngularVelocity(r->getAngularVelocity() + ToBt(torque) * r->getAngularFactor());
      break;
  }
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
  AddTorque(transform().TransformDirection(localTorque), mode);
}

// Moves only the transform; the body follows at the next step. A kinematic body then pushes others
// with the velocity of the move, while a dynamic one is simply placed there.
void Rigidbody::MovePosition(Vector3 position) {
  if (Finite(position)) transform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  transform().SetRotation(rotation);
}

bool Rigidbody::IsSleeping() const {
  return object_ && object_->inWorld() && !object_->rigid()->isActive();
}

void Rigidbody::WakeUp() {
  if (object_) object_->rigid()->activate(true);
}

void Rigidbody::Sleep() {
  // A body with sleep switched off, such as a RaycastVehicle's chassis, ignores the request.
  if (!object_ || !sleepEnabled_ || kinematic_) return;
  btRigidBody* r = object_->rigid();
  // Velocities are cleared so that the body does not resume its old motion when something wakes
  // it.
  r->setLinearVelocity(btVector3(0, 0, 0));
  r->setAngularVelocity(btVector3(0, 0, 0));
  r->setActivationState(ISLAND_SLEEPING);
}

}  // namespace velorand
