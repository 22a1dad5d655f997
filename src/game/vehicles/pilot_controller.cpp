#include "game/vehicles/pilot_controller.h"

#include <algorithm>
#include <cmath>

#include "game/shell/data.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

namespace {

// A flat-four propeller engine near its cruise rpm: a low, even drone.
audio::AudioClipPtr PropellerEngineLoop() {
  static const audio::AudioClipPtr clip = audio::synth::EngineHum(2700, 1.0f, 4, 0.45f);
  return clip;
}

}  // namespace

void PilotController::Awake() {
  if (!rb) rb = gameObject().GetComponent<Rigidbody>();
  if (!EngineSound) EngineSound = gameObject().GetComponent<audio::AudioSource>();
  VOL = DATA::GetFloat("EffectVol");
}

void PilotController::ShowFlames(bool shown) {
  for (Ref<GameObject>* flame : {&Borner1, &Borner2})
    if (*flame) (*flame)->SetActive(shown);
}

void PilotController::OnEnable() {
  if (EngineSound) {
    if (!EngineSound->clip()) EngineSound->SetClip(PropellerEngineLoop());
    EngineSound->loop = true;
    EngineSound->volume = EngineVolume();
    EngineSound->Play();
  }
  ShowFlames(true);
}

void PilotController::OnDisable() {
  if (EngineSound) EngineSound->Stop();
  ShowFlames(false);
}

void PilotController::Update() {
  roll = mathf::ControlAxis(Input::GetAxis("PilotRoll"));
  pitch = mathf::ControlAxis(Input::GetAxis("PilotPitch"));
  yaw = roll;  // the rudder follows the roll stick

  const float slider = Accselaration ? Accselaration->value() : 0.0f;
  if (slider > 0.2f)
    throttle = slider * 100;
  else
    throttle -= throttleIncrement;
  throttle = mathf::Clamp(throttle, 0.0f, 100.0f);

  // Degrees per frame, as the throttle reads: a still engine leaves the blades where they are.
  Vector3 turn;
  if (RotateFanDirection == FanRotate::X)
    turn.x = throttle;
  else if (RotateFanDirection == FanRotate::Y)
    turn.y = throttle;
  else
    turn.z = throttle;
  if (throttle > 0)
    for (Ref<GameObject>* rotor : {&Rotor1, &Rotor2, &Rotor3, &Rotor4})
      if (*rotor) (*rotor)->transform().Rotate(turn);

  if (EngineSound) EngineSound->volume = EngineVolume();
}

float PilotController::EngineVolume() const {
  // A saved volume that is not a number or below 0 (a damaged save) leaves the engine silent.
  const float most = std::isfinite(VOL) ? std::max(VOL, 0.0f) : 0.0f;
  return mathf::Clamp(throttle * 0.01f, 0.0f, most);
}

void PilotController::FixedUpdate() {
  if (!rb || rb->isKinematic()) return;
  Rigidbody& body = *rb;
  Transform& t = transform();
  const Vector3 forward = t.forward(), up = t.up(), right = t.right();
  body.AddForce(forward * (EngineSpeed * throttle));
  body.AddTorque(up * (yaw * Yaw_Force));
  body.AddTorque(right * (pitch * Pitch_Force));
  body.AddTorque(-forward * (roll * Roll_Force));
  if (t.position().y < HeightEffective) body.AddForce(Vector3::Up() * (body.velocity().Magnitude() * lift));

  if (yaw == 0) {
    // Towards the same pitch and heading with the wings level; a little of the way each step.
    const Quaternion now = t.rotation();
    const Vector3 e = now.EulerAngles();
    t.SetRotation(Quaternion::Slerp(now, Quaternion::Euler(e.x, e.y, 0), 0.5f * Time::fixedDeltaTime()));
  }
}

}  // namespace velorand::game
