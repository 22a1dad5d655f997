/*
 * Splits one lift force over two nozzles and shows that force as flame and sound. Enabling checks
 * the settings and rates the engine; each physics step then opens the throttle a little, caps the
 * lift the base class asks for, pushes at the nozzles and steadies the pilot. Update reads the
 * per-nozzle thrust stored there, so flames and roar follow the force applied.
 */
#include "platform/packages/flight/jetpack_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/packages/flight/flight_sounds.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"

namespace velorand::flight {

JetpackSettings JetpackSettings::Checked() const {
  const JetpackSettings d;
  JetpackSettings s;
  s.thrustToWeight = mathf::ValidOr(thrustToWeight, 1.05f, 5, d.thrustToWeight);
  // FixedUpdate divides by this time, so its range starts above zero.
  s.throttleSeconds = mathf::ValidOr(throttleSeconds, 0.01f, 10, d.throttleSeconds);
  s.maxLeanDeg = mathf::ValidOr(maxLeanDeg, 1, 45, d.maxLeanDeg);
  s.maxYawRateDeg = mathf::ValidOr(maxYawRateDeg, 1, 720, d.maxYawRateDeg);
  s.airDrag = mathf::ValidOr(airDrag, 0, 1, d.airDrag);
  s.flameRate = mathf::ValidOr(flameRate, 0, 2000, d.flameRate);
  return s;
}

// Weight times the thrust ratio: 100 kg under 9.81 m/s² at 1.6 gives about 1570 N for both nozzles
// together. Without a body the mass counts as 1.
float JetpackController::RatedEngineForce() const {
  const float mass = body ? body->mass() : 1;
  return mass * -Physics::gravity().y * settings.thrustToWeight;
}

void JetpackController::Awake() {
  FlightVehicle::Awake();
  settings = settings.Checked();
}

void JetpackController::OnEnable() {
  FlightVehicle::OnEnable();
  settings = settings.Checked();
  engineForce = RatedEngineForce();
  if (roarSound) {
    roarSound->loop = true;
    roarSound->volume = 0;
    if (!roarSound->clip()) roarSound->SetClip(JetRoarLoop());
    roarSound->Play();
  }
}

void JetpackController::OnDisable() {
  FlightVehicle::OnDisable();
  throttle_ = 0;
  thrust_[0] = thrust_[1] = 0;
  for (Ref<render::ParticleSystem>* f : {&leftFlame, &rightFlame})
    if (*f) (*f)->Stop();
  if (roarSound) roarSound->Stop();
}

void JetpackController::FixedUpdate() {
  if (!body || body->isKinematic()) return;
  Rigidbody& rb = *body;
  const float dt = Time::fixedDeltaTime();
  // With 0.3 s and steps of 0.02 s the throttle gains about 0.067 a step. An engine force of zero
  // closes it at once.
  throttle_ = engineForce > 0 ? std::min(1.0f, throttle_ + dt / settings.throttleSeconds) : 0.0f;
  const FlightControls c = controls.Clamped();
  const float available = std::max(0.0f, engineForce) * throttle_;
  lift_ = mathf::Clamp(WantedLift(c), 0.0f, available);
  // A pilot knocked over on landing does not fire himself along the ground.
  if (transform().up().y < 0.5f) lift_ = 0;

  // Each nozzle carries half, at its own point; set symmetrically they add no turn of their own.
  const Vector3 up = transform().up();
  const Ref<Transform>* nozzles[2] = {&leftNozzle, &rightNozzle};
  for (int i = 0; i < 2; ++i) {
    thrust_[i] = lift_ * 0.5f;
    // An unset nozzle pushes through the centre of mass, where a force makes no turn.
    const Vector3 at = *nozzles[i] ? (*nozzles[i])->position() : rb.worldCenterOfMass();
    rb.AddForceAtPosition(up * thrust_[i], at);
  }

  if (lift_ > 0) rb.WakeUp();  // a hover barely moves: it must not fall asleep

  const Vector3 v = rb.velocity();
  // The mass factor makes the slowing the same for any weight: 10 m/s at 0.02 gives 2 m/s².
  rb.AddForce(v * (-settings.airDrag * v.Magnitude() * rb.mass()));
  // The pilot balances himself whether or not the nozzles burn.
  const Lean hold = HoldPlace(c);
  HoldAttitude(c.pitch * settings.maxLeanDeg + hold.pitchDeg, -c.roll * settings.maxLeanDeg + hold.rollDeg,
               c.yaw * settings.maxYawRateDeg);
}

void JetpackController::Update() {
  // Half the rated force, floored at 1 N because it is a divisor below. Hovering level at a ratio
  // of 1.6 uses 1 / 1.6 = 0.625 of it: 75 of 120 particles a second and a volume of 0.825.
  const float full = std::max(1.0f, RatedEngineForce() * 0.5f);
  const Ref<render::ParticleSystem>* flames[2] = {&leftFlame, &rightFlame};
  for (int i = 0; i < 2; ++i) {
    if (!*flames[i]) continue;
    render::ParticleSystem& f = **flames[i];
    const float share = mathf::Clamp01(thrust_[i] / full);
    f.settings.emissionRate = settings.flameRate * share;
    if (share > 0.01f && !f.isPlaying()) f.Play();
    if (share <= 0.01f && f.isPlaying()) f.Stop();
  }
  if (roarSound) roarSound->volume = mathf::Clamp01(0.2f + (thrust_[0] + thrust_[1]) / (2 * full));
}

}  // namespace velorand::flight
