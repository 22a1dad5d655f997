/*
 * Merges the movement axes with the on-screen stick into two virtual axes, and lets held buttons
 * move the throttle slider. Awake creates the axes that Update writes each frame.
 */
#include "game/vehicles/pilot_input.h"

#include "platform/core/mathf.h"
#include "platform/engine/time.h"
#include "platform/packages/tps/joystick.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

void PilotInput::Awake() {
  roll_ = std::make_unique<VirtualAxis>("PilotRoll");
  pitch_ = std::make_unique<VirtualAxis>("PilotPitch");
}

// Update stops while the panel is disabled, so without this the axes would hold their last values.
void PilotInput::OnDisable() {
  if (roll_) roll_->Update(0);
  if (pitch_) pitch_->Update(0);
}

void PilotInput::Update() {
  float roll = Input::GetAxis("Horizontal"), pitch = Input::GetAxis("Vertical");
  if (stick) {
    roll += stick->horizontal();
    pitch += stick->vertical();
  }
  // Both sources add up: 0.8 from keys and 0.7 from the stick make 1.5, held to 1.
  roll_->Update(mathf::Clamp(roll, -1.0f, 1.0f));
  pitch_->Update(mathf::Clamp(pitch, -1.0f, 1.0f));

  if (!throttleSlider) return;
  // Both buttons held cancel out to 0, and the slider stays put.
  const float move = (Input::GetButton("FlyUp") ? 1.0f : 0.0f) - (Input::GetButton("FlyDown") ? 1.0f : 0.0f);
  if (move != 0)
    throttleSlider->SetValue(throttleSlider->value() + move * throttleKeyRate * Time::deltaTime());
}

}  // namespace velorand::game
