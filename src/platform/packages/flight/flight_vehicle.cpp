#include "platform/packages/flight/flight_vehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::flight {

namespace {

constexpr float kStickDeadZone = 0.05f;

}  // namespace

FlightControls FlightControls::Clamped() const {
  return {mathf::ControlAxis(collective), mathf::ControlAxis(yaw), mathf::ControlAxis(pitch),
          mathf::ControlAxis(roll)};
}

void FlightVehicle::Awake() {
  if (!body) body = gameObject().GetComponent<Rigidbody>();
}

void FlightVehicle::OnEnable() {
  // Hold where the craft is when the pilot takes over.
  heldHeight_ = transform().position().y;
  holding_ = true;
  heldPlace_ = transform().position();
  placeHeld_ = true;
}

void FlightVehicle::OnDisable() {
  controls = {};
  lift_ = 0;
}

float FlightVehicle::WantedLift(const FlightControls& c) {
  Rigidbody& rb = *body;
  const float g = -Physics::gravity().y;
  const float y = transform().position().y;
  const float vy = rb.velocity().y;
  if (!hoverAssist) return engineForce * (c.collective + 1) * 0.5f;

  float wantedVy;
  if (std::fabs(c.collective) > kStickDeadZone) {
    wantedVy = c.collective > 0 ? c.collective * gains.climbRate : c.collective * gains.sinkRate;
    holding_ = false;
  } else {
    // The stick just came back to the middle: hold the height the craft coasts to (the speed loop
    // settles in about 1/speedGain seconds), so letting go of a climb does not pull it back down.
    if (!holding_) heldHeight_ = y + vy / gains.speedGain;
    holding_ = true;
    wantedVy = mathf::Clamp((heldHeight_ - y) * gains.heightGain, -gains.maxHoldSpeed, gains.maxHoldSpeed);
  }
  // Lift along the tilted rotor: only its vertical share carries the weight.
  const float upShare = std::max(transform().up().y, 0.5f);
  return std::max(0.0f, rb.mass() * (g + gains.speedGain * (wantedVy - vy))) / upShare;
}

Lean FlightVehicle::HoldPlace(const FlightControls& c) {
  Rigidbody& rb = *body;
  const Vector3 at = transform().position();
  const Vector3 v = rb.velocity();
  const Vector3 flatV{v.x, 0, v.z};
  if (!hoverAssist || std::fabs(c.pitch) > kStickDeadZone || std::fabs(c.roll) > kStickDeadZone) {
    placeHeld_ = false;
    return {};
  }
  // Standing on the ground the craft stays where it stands: leaning it there would only tip it.
  if (Resting()) {
    heldPlace_ = at;
    placeHeld_ = true;
    return {};
  }
  // Let go at speed: slow down first, and take the place where the craft has come nearly to rest, so
  // it never turns back for a point it has flown past.
  if (!placeHeld_ && flatV.Magnitude() <= gains.placeLatchSpeed) {
    heldPlace_ = at;
    placeHeld_ = true;
  }
  Vector3 wantedV;
  if (placeHeld_) {
    Vector3 off{heldPlace_.x - at.x, 0, heldPlace_.z - at.z};
    wantedV = off * gains.placeGain;
    if (wantedV.Magnitude() > gains.maxPlaceSpeed) wantedV = wantedV.Normalized() * gains.maxPlaceSpeed;
  }
  const Vector3 push = (wantedV - flatV) * gains.placeSpeedGain;
  // Lift along the leaning craft pushes it sideways by g × tan(lean).
  const float g = -Physics::gravity().y;
  Vector3 forward = Vector3::ProjectOnPlane(transform().forward(), Vector3::Up());
  Vector3 right = Vector3::ProjectOnPlane(transform().right(), Vector3::Up());
  if (forward.SqrMagnitude() < 1e-6f || right.SqrMagnitude() < 1e-6f || g <= 0) return {};
  forward = forward.Normalized();
  right = right.Normalized();
  const float most = gains.placeMaxTiltDeg;
  Lean lean;
  lean.pitchDeg = mathf::Clamp(std::atan2(Vector3::Dot(push, forward), g) * kRad2Deg, -most, most);
  lean.rollDeg = mathf::Clamp(-std::atan2(Vector3::Dot(push, right), g) * kRad2Deg, -most, most);
  return lean;
}

void FlightVehicle::HoldAttitude(float pitchDeg, float rollDeg, float yawRateDeg, float authority) {
  Rigidbody& rb = *body;
  const Quaternion q = transform().rotation();
  Vector3 flatForward = Vector3::ProjectOnPlane(transform().forward(), Vector3::Up());
  if (flatForward.SqrMagnitude() < 1e-6f)
    flatForward = Vector3::ProjectOnPlane(-transform().up(), Vector3::Up());
  const Quaternion wanted =
      Quaternion::LookRotation(flatForward.Normalized()) * Quaternion::Euler(pitchDeg, 0, rollDeg);
  // The rotation from where the craft is to where it should be, as a world axis times an angle.
  Quaternion err = wanted * Quaternion::Inverse(q);
  if (err.w < 0) err = {-err.x, -err.y, -err.z, -err.w};
  Vector3 axis{err.x, err.y, err.z};
  const float s = axis.Magnitude();
  const Vector3 errorVec = s > 1e-6f ? axis * (2 * std::atan2(s, err.w) / s) : Vector3{};

  const Vector3 w = rb.angularVelocity();
  const Vector3 up = transform().up();
  const float yawRate = Vector3::Dot(w, up);
  const Vector3 tiltRate = w - up * yawRate;
  const Vector3 tiltError = errorVec - up * Vector3::Dot(errorVec, up);
  const Vector3 alpha = tiltError * gains.tiltStiffness - tiltRate * gains.tiltDamping +
                        up * (gains.yawGain * (yawRateDeg * kDeg2Rad - yawRate));
  // Torque = inertia × angular acceleration, in the body's frame where the inertia is diagonal.
  const Vector3 local = Quaternion::Inverse(q) * alpha;
  rb.AddRelativeTorque(Vector3::Scale(rb.inertiaTensor(), local) * authority);
}

float FlightVehicle::ClearanceBelow(float range) const {
  // From the centre of mass: the origin may sit on the skids, level with the ground itself.
  const Vector3 origin = body->worldCenterOfMass();
  for (const RaycastHit& hit :
       Physics::world().RaycastAll(origin, Vector3::Down(), range, kAllLayers, QueryTriggers::kIgnore)) {
    if (hit.rigidbody() == body.get()) continue;  // the craft's own skids and hull
    return hit.distance;
  }
  return range;
}

float FlightVehicle::ProbeGround(float range) {
  clearance_ = ClearanceBelow(range);
  return clearance_;
}

bool FlightVehicle::Resting() {
  // The lowest point of the craft's solid shapes against the ground under its centre of mass.
  float bottom = body->worldCenterOfMass().y;
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
    if (c->isTrigger || !c->isActiveAndEnabled() || c->attachedRigidbody() != body.get()) continue;
    Vector3 lo, hi;
    c->GetBounds(lo, hi);
    bottom = std::min(bottom, lo.y);
  }
  const float above = body->worldCenterOfMass().y - bottom;
  return ClearanceBelow(above + 0.5f) < above + 0.15f;
}

}  // namespace velorand::flight
