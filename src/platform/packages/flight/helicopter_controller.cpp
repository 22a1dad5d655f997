/*
 * Simulates a rotor craft in the physics step and shows the result in the frame step. FixedUpdate
 * moves the rotor speed first, because the available lift and the steering authority both depend
 * on its square, then applies lift, drag and attitude torque. It leaves the rotor speed and blade
 * load behind for Update, which turns the rotors and sets the sound volumes. Enabling sets the
 * engine force from the body's mass, so the body must be known by then.
 */
#include "platform/packages/flight/helicopter_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/packages/flight/flight_sounds.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::flight {

HelicopterSettings HelicopterSettings::Checked() const {
  const HelicopterSettings d;
  HelicopterSettings s;
  s.liftToWeight = mathf::ValidOr(liftToWeight, 1.05f, 5, d.liftToWeight);
  // Both spool times and the rotor diameter are divisors in FixedUpdate, so their lower bounds
  // stay above zero.
  s.spoolUpSeconds = mathf::ValidOr(spoolUpSeconds, 0.1f, 60, d.spoolUpSeconds);
  s.spoolDownSeconds = mathf::ValidOr(spoolDownSeconds, 0.1f, 120, d.spoolDownSeconds);
  s.rotorDiameter = mathf::ValidOr(rotorDiameter, 0.5f, 40, d.rotorDiameter);
  s.hubHeight = mathf::ValidOr(hubHeight, 0, 10, d.hubHeight);
  s.groundEffect = mathf::ValidOr(groundEffect, 0, 0.5f, d.groundEffect);
  s.maxTiltDeg = mathf::ValidOr(maxTiltDeg, 1, 60, d.maxTiltDeg);
  s.maxYawRateDeg = mathf::ValidOr(maxYawRateDeg, 1, 360, d.maxYawRateDeg);
  s.horizontalDrag = mathf::ValidOr(horizontalDrag, 0, 1, d.horizontalDrag);
  s.verticalDrag = mathf::ValidOr(verticalDrag, 0, 1, d.verticalDrag);
  s.autorotationSink = mathf::ValidOr(autorotationSink, 0.1f, 20, d.autorotationSink);
  s.mainRotorRpm = mathf::ValidOr(mainRotorRpm, 0, 3000, d.mainRotorRpm);
  s.tailRotorRpm = mathf::ValidOr(tailRotorRpm, 0, 10000, d.tailRotorRpm);
  return s;
}

float HelicopterController::RatedEngineForce() const {
  const float mass = body ? body->mass() : 1;
  // Gravity's y is negative, hence the minus. A 1000 kg craft at 9.81 m/s² and a ratio of 1.8 gets
  // 17658 N.
  return mass * -Physics::gravity().y * settings.liftToWeight;
}

void HelicopterController::Awake() {
  FlightVehicle::Awake();
  settings = settings.Checked();
}

void HelicopterController::OnEnable() {
  FlightVehicle::OnEnable();
  // Taking the controls starts the engine at its full rating; the rotor still has to spool up.
  settings = settings.Checked();
  // Overwrites whatever force was set before, including a 0 left to keep an empty craft down.
  engineForce = RatedEngineForce();
  engineRunning = true;
  for (Ref<audio::AudioSource>* s : {&turbineSound, &rotorSound}) {
    if (!*s) continue;
    (*s)->loop = true;
    (*s)->volume = 0;
    // A clip already assigned to the source is kept; the synthesized loop only fills a gap.
    if (!(*s)->clip()) (*s)->SetClip(s == &turbineSound ? TurbineLoop() : RotorChopLoop());
    (*s)->Play();
  }
}

void HelicopterController::OnDisable() {
  FlightVehicle::OnDisable();
  // The next enabling therefore starts from a standing rotor, whatever speed it had here.
  spool_ = bladePitch_ = 0;
  for (Ref<audio::AudioSource>* s : {&turbineSound, &rotorSound})
    if (*s) (*s)->Stop();
}

void HelicopterController::FixedUpdate() {
  if (!body || body->isKinematic()) return;
  Rigidbody& rb = *body;
  const float dt = Time::fixedDeltaTime();
  const bool powered = engineRunning && engineForce > 0;
  // Spool-up is linear: a 0.02 s step over 5 s adds 0.004, so 250 steps reach full speed. Winding
  // down is exponential, leaving about 37% after spoolDownSeconds.
  if (powered)
    spool_ = std::min(1.0f, spool_ + dt / settings.spoolUpSeconds);
  else
    spool_ *= std::exp(-dt / settings.spoolDownSeconds);

  FlightControls c = controls.Clamped();
  // With the engine stopped the pilot can only manage the descent the spinning rotor allows.
  if (!engineRunning && hoverAssist) c.collective = -settings.autorotationSink / gains.sinkRate;

  // The probe starts at the centre of mass, so the hub height is added. At 2.4 m the hub is 5 m
  // up, half a 10 m diameter, and the lift factor is 1 + 0.2 * 0.5 = 1.1. With nothing in range
  // the sum exceeds the diameter and the factor is 1.
  const float hubClearance = ProbeGround(settings.rotorDiameter + settings.hubHeight) + settings.hubHeight;
  const float nearGround = std::max(0.0f, 1 - hubClearance / settings.rotorDiameter);
  const float groundFactor = 1 + settings.groundEffect * nearGround;
  // Rotor thrust grows with the square of its speed.
  const float available = std::max(0.0f, engineForce) * spool_ * spool_ * groundFactor;
  lift_ = mathf::Clamp(WantedLift(c), 0.0f, available);
  // Reaches 1 when the wanted lift is capped; the test avoids dividing by zero with the engine
  // force at 0 or the rotor stopped.
  bladePitch_ = available > 0 ? lift_ / available : 0;
  rb.AddForce(transform().up() * lift_);
  // A hovering craft barely moves; it must not fall asleep and drop its forces.
  if (spool_ > 0.01f) rb.WakeUp();

  const Vector3 v = rb.velocity();
  const Vector3 horizontal{v.x, 0, v.z};
  // Quadratic drag as an acceleration: 20 m/s sideways gives 0.003 * 400 = 1.2 m/s². The vertical
  // part uses v * |v| to keep the sign, so it opposes both climbing and sinking.
  const Vector3 drag = horizontal * (-settings.horizontalDrag * horizontal.Magnitude()) +
                       Vector3{0, -settings.verticalDrag * v.y * std::fabs(v.y), 0};
  // Multiplied by the mass to make a force, so the deceleration is the same for a light or a heavy
  // craft.
  rb.AddForce(drag * rb.mass());

  // Cyclic and tail rotor act through the rotor: a stopped rotor steers nothing.
  const float authority = spool_ * spool_;
  // Called even when the rotor is too slow to steer, since it also updates the held place. Its
  // lean is added to the stick's angles below, where roll is negated because a positive roll angle
  // leans left.
  const Lean hold = HoldPlace(c);
  if (authority > 1e-3f)
    HoldAttitude(c.pitch * settings.maxTiltDeg + hold.pitchDeg, -c.roll * settings.maxTiltDeg + hold.rollDeg,
                 c.yaw * settings.maxYawRateDeg, authority);
}

void HelicopterController::Update() {
  const float dt = Time::deltaTime();
  // One rpm is 6 degrees per second, so 380 rpm at full spool turns 2280 degrees a second.
  // Wrapping at 360 keeps the angle small enough for float precision.
  mainAngle_ = std::fmod(mainAngle_ + spool_ * settings.mainRotorRpm * 6 * dt, 360.0f);
  tailAngle_ = std::fmod(tailAngle_ + spool_ * settings.tailRotorRpm * 6 * dt, 360.0f);
  if (mainRotor) mainRotor->SetLocalRotation(Quaternion::Euler(0, mainAngle_, 0));
  if (tailRotor) tailRotor->SetLocalRotation(Quaternion::Euler(tailAngle_, 0, 0));
  // The whine follows the rotor speed, the blade-slap the load on the blades.
  if (turbineSound) turbineSound->volume = 0.15f + 0.45f * spool_;
  // Hovering at full spool with a load of 0.56 gives 0.35 + 0.5 * 0.56 = 0.63; a standing rotor is
  // silent.
  if (rotorSound) rotorSound->volume = spool_ * (0.35f + 0.5f * bladePitch_);
}

}  // namespace velorand::flight
