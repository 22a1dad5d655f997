#include "platform/packages/flight/flight_vehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::flight {

namespace {

float Axis(float v) {
  return std::isfinite(v) ? mathf::Clamp(v, -1.0f, 1.0f) : 0.0f;
}

constexpr float kStickDeadZone = 0.05f;

}  // namespace

FlightControls FlightControls::Clamped() const {
  return {Axis(collective), Axis(yaw), Axis(pitch), Axis(roll)};
}

void FlightVehicle::Awake() {
  if (!body) body = gameObject().GetComponent<Rigidbody>();
}

void FlightVehicle::OnEnable() {
  // Hold where the craft is when the pilot takes over.
  heldHeight_ = transform().position().y;
  holding_ = true;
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

float FlightVehicle::ProbeGround(float range) {
  // From the centre of mass: the origin may sit on the skids, level with the ground itself.
  const Vector3 origin = body->worldCenterOfMass();
  clearance_ = range;
  for (const RaycastHit& hit :
       Physics::world().RaycastAll(origin, Vector3::Down(), range, kAllLayers, QueryTriggers::kIgnore)) {
    if (hit.rigidbody() == body.get()) continue;  // the craft's own skids and hull
    clearance_ = hit.distance;
    break;
  }
  return clearance_;
}

}  // namespace velorand::flight
