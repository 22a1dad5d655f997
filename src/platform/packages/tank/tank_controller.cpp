/*
 * Moves a tracked hull with one spring ray per wheel mount and two belt speeds, index 0 being the
 * left belt. In each physics step Suspend runs first, lifting the hull and reporting the load and
 * the summed ground normal; Drive then moves the belts towards the throttle and steer and pushes
 * the hull with no more grip than that load allows. Update only sets sound volumes from the belt
 * speeds and inputs. Disabling zeroes the inputs and belts, and the springs stop because nothing
 * applies them.
 */
#include "platform/packages/tank/tank_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/packages/tank/tank_sounds.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::tank {

namespace {

// An axis nearly parallel to the normal leaves almost nothing in the plane to normalize, so the
// fallback direction is used instead.
Vector3 Along(Vector3 axis, Vector3 normal, Vector3 fallback) {
  const Vector3 flat = Vector3::ProjectOnPlane(axis, normal);
  return flat.SqrMagnitude() > 1e-6f ? flat.Normalized() : fallback;
}

}  // namespace

// The lower bounds above zero matter for the values used as divisors: springTravel in Suspend,
// trackGauge in Drive and maxSpeed in Update.
TankSettings TankSettings::Checked() const {
  const TankSettings d;
  TankSettings s;
  s.maxSpeed = mathf::ValidOr(maxSpeed, 0.5f, 40, d.maxSpeed);
  s.pivotTrackSpeed = mathf::ValidOr(pivotTrackSpeed, 0.1f, 10, d.pivotTrackSpeed);
  s.trackAcceleration = mathf::ValidOr(trackAcceleration, 0.1f, 50, d.trackAcceleration);
  s.trackGauge = mathf::ValidOr(trackGauge, 0.5f, 10, d.trackGauge);
  s.grip = mathf::ValidOr(grip, 0.05f, 3, d.grip);
  s.springTravel = mathf::ValidOr(springTravel, 0.02f, 1, d.springTravel);
  s.springDamping = mathf::ValidOr(springDamping, 0, 2, d.springDamping);
  s.driveGain = mathf::ValidOr(driveGain, 0.1f, 50, d.driveGain);
  s.turnGain = mathf::ValidOr(turnGain, 0.1f, 50, d.turnGain);
  return s;
}

TankController::TankController() {
  // Listed front to rear, left side first. Drive measures the track length from the first mount to
  // the last one of the left side, so this order has to hold.
  constexpr float kZ[kWheelsPerSide] = {2.4f, 1.2f, 0, -1.2f, -2.4f};
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < kWheelsPerSide; ++i)
      wheelMounts[side * kWheelsPerSide + i] = {side == 0 ? -1.4f : 1.4f, 0.9f, kZ[i]};
}

float TankController::speedKmh() const {
  // Full velocity, so sliding sideways or falling counts too, and reversing also reads positive.
  return body ? body->velocity().Magnitude() * 3.6f : 0;
}

void TankController::Awake() {
  if (!body) body = gameObject().GetComponent<Rigidbody>();
  settings = settings.Checked();
}

void TankController::OnEnable() {
  settings = settings.Checked();
  trackSpeed_[0] = trackSpeed_[1] = 0;
  if (body) body->WakeUp();
  const audio::AudioClipPtr clips[] = {EngineIdleLoop(), EngineWorkLoop(), TrackClatterLoop()};
  Ref<audio::AudioSource>* sources[] = {&idleSound, &workSound, &trackSound};
  for (int i = 0; i < 3; ++i) {
    audio::AudioSource* s = sources[i]->get();
    if (!s) continue;
    s->loop = true;
    s->volume = 0;
    // A clip already set on the source is kept. The loops start silent, and Update raises their
    // volumes.
    if (!s->clip()) s->SetClip(clips[i]);
    s->Play();
  }
}

void TankController::OnDisable() {
  // Parked: no drive, the springs let go and the hull rests on its tracks.
  throttle = steer = 0;
  trackSpeed_[0] = trackSpeed_[1] = 0;
  grounded_ = 0;
  for (Ref<audio::AudioSource>* s : {&idleSound, &workSound, &trackSound})
    if (*s) (*s)->Stop();
}

void TankController::Suspend(float& load, Vector3& groundNormal) {
  Rigidbody& rb = *body;
  const Vector3 up = transform().up();
  const float perWheelWeight = rb.mass() * -Physics::gravity().y / static_cast<float>(wheelMounts.size());
  // Each spring carries its share of the weight when pressed in by springTravel. For example,
  // 40,000 kg on ten mounts at 9.81 m/s² is 39,240 N each, and with 0.1 m of travel the stiffness
  // is 392,400 N/m.
  const float stiffness = perWheelWeight / settings.springTravel;
  // Two times the root of stiffness times mass share is critical damping, so springDamping is a
  // fraction of it: below 1 the hull rocks a little before it settles.
  const float damping =
      settings.springDamping * 2 * std::sqrt(stiffness * rb.mass() / static_cast<float>(wheelMounts.size()));
  load = 0;
  groundNormal = {};
  grounded_ = 0;
  for (size_t i = 0; i < wheelMounts.size(); ++i) {
    const Vector3 mount = transform().TransformPoint(wheelMounts[i]);
    // At rest the hull's origin is on the ground, so the spring is `springTravel` in with the
    // ground at the mount's height below it.
    const float freeLength = wheelMounts[i].y + settings.springTravel;
    float reach = freeLength;
    RaycastHit ground;
    bool found = false;
    for (const RaycastHit& hit :
         Physics::world().RaycastAll(mount, -up, freeLength, kAllLayers, QueryTriggers::kIgnore)) {
      if (hit.rigidbody() == &rb) continue;  // the hull's own shapes
      ground = hit;
      found = true;
      break;
    }
    if (found) reach = ground.distance;
    // How far the wheel's centre hangs below its mount. It is set before the skip below, so a
    // wheel over a gap drops to full reach.
    drop_[i] = std::max(0.0f, reach - wheelRadius);
    if (!found) continue;
    const float compression = freeLength - reach;
    const float closing = -Vector3::Dot(rb.GetPointVelocity(mount), up);
    // A mount moving down adds force and one moving up takes some away. The floor at 0 keeps a
    // fast rebound from pulling the hull towards the ground.
    const float force = std::max(0.0f, stiffness * compression + damping * closing);
    rb.AddForceAtPosition(up * force, mount);
    load += force;
    groundNormal += ground.normal;
    ++grounded_;
  }
}

void TankController::Drive(float dt, float load, Vector3 groundNormal) {
  Rigidbody& rb = *body;
  const float t = mathf::ControlAxis(throttle), s = mathf::ControlAxis(steer);
  const float maxV = settings.maxSpeed;
  // Steering right speeds up the left belt and slows the right. With maxSpeed 15 and
  // pivotTrackSpeed 3, full steer alone gives 3 and -3, a turn on the spot; at full throttle the
  // left is clamped to 15 and the right runs at 12.
  const float wanted[2] = {mathf::Clamp(t * maxV + s * settings.pivotTrackSpeed, -maxV, maxV),
                           mathf::Clamp(t * maxV - s * settings.pivotTrackSpeed, -maxV, maxV)};
  for (int i = 0; i < 2; ++i)
    trackSpeed_[i] = mathf::MoveTowards(trackSpeed_[i], wanted[i], settings.trackAcceleration * dt);
  // The belts still change speed in the air, but nothing reaches the hull. Returning here also
  // avoids normalizing a zero normal.
  if (grounded_ == 0) return;

  const Vector3 n = groundNormal.Normalized();
  const Vector3 forward = Along(transform().forward(), n, Vector3::Forward());
  const Vector3 right = Along(transform().right(), n, Vector3::Right());
  const Vector3 v = rb.velocity();
  const float along = Vector3::Dot(v, forward);
  const float across = Vector3::Dot(v, right);
  const float turnRate = Vector3::Dot(rb.angularVelocity(), n);

  // What the two belts ask of the hull: their mean speed, and a turn from their difference.
  const float wantedSpeed = (trackSpeed_[0] + trackSpeed_[1]) * 0.5f;
  // In radians per second, positive to the right: belts at 3 and -3 on a 3 m gauge ask for 2.
  const float wantedTurn = (trackSpeed_[0] - trackSpeed_[1]) / settings.trackGauge;

  // The tracks push along, and hold across, with no more than their grip on the load they carry.
  const float budget = settings.grip * load;
  // The force grows with the speed error, so the hull follows the belts instead of being set to
  // their speed. Sideways slip is resisted with twice the gain.
  float push = rb.mass() * settings.driveGain * (wantedSpeed - along);
  float hold = -rb.mass() * settings.driveGain * 2 * across;
  const float total = std::sqrt(push * push + hold * hold);
  // Push and hold share one limit and shrink by the same factor, which keeps their direction:
  // 30,000 and 40,000 N total 50,000, so a budget of 25,000 halves both.
  if (total > budget && total > 0) {
    push *= budget / total;
    hold *= budget / total;
  }
  rb.AddForce(forward * push + right * hold);

  // Turning skids the track ends sideways: the grip across a quarter of the hull's length is what
  // the tracks can twist it with.
  const float length = std::fabs(wheelMounts.front().z - wheelMounts[kWheelsPerSide - 1].z) + 2 * wheelRadius;
  const float maxTwist = budget * length * 0.25f;
  const float inertia = rb.inertiaTensor().y;
  // Scaling by the inertia makes turnGain act on the turn rate error alike for light and heavy
  // hulls, until the twist limit cuts in.
  const float twist =
      mathf::Clamp(inertia * settings.turnGain * (wantedTurn - turnRate), -maxTwist, maxTwist);
  rb.AddTorque(n * twist);
}

void TankController::FixedUpdate() {
  if (!body || body->isKinematic()) return;
  const float dt = Time::fixedDeltaTime();
  float load = 0;
  Vector3 normal;
  Suspend(load, normal);
  Drive(dt, load, normal);
  // Distance each belt has run, negative in reverse. Wrapping at 1000 keeps the float precise on
  // long drives.
  for (int i = 0; i < 2; ++i)
    travel_[i] = std::fmod(travel_[i] + trackSpeed_[i] * dt, 1000.0f);
  // Standing still with the engine running it must not fall asleep and drop its springs.
  body->WakeUp();
}

void TankController::Update() {
  const float fastest = std::max(std::fabs(trackSpeed_[0]), std::fabs(trackSpeed_[1]));
  // Full speed with full throttle already reaches 1 (0.7 + 0.3), so steering adds nothing there.
  // The idle loop fades from 0.6 to 0.1 as effort rises.
  const float effort =
      mathf::Clamp01(fastest / settings.maxSpeed * 0.7f + std::fabs(mathf::ControlAxis(throttle)) * 0.3f +
                     std::fabs(mathf::ControlAxis(steer)) * 0.2f);
  if (idleSound) idleSound->volume = 0.5f * (1 - effort) + 0.1f;
  if (workSound) workSound->volume = 0.6f * effort;
  // Absolute speeds keep the clatter going in a turn on the spot, where the belts run opposite
  // ways. It is loudest once the two add up to 6 m/s.
  if (trackSound)
    trackSound->volume = 0.6f * mathf::Clamp01((std::fabs(trackSpeed_[0]) + std::fabs(trackSpeed_[1])) / 6);
}

}  // namespace velorand::tank
