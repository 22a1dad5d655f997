/*
 * Turns pointer events into flags and axis values that are polled later. A button's handlers set
 * its flags at once, then start a routine that drops the one-frame flag at the end of the frame.
 * Drags store look values, which Update limits, and the HUD copies the character's stamina and
 * health into its sliders.
 */
#include "game/character/touch_controls.h"

#include "game/character/third_person_controller.h"
#include "platform/core/mathf.h"
#include "platform/engine/time.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

void ButtonVirtual::OnPointerDown(ui::PointerEventData&) {
  // Clearing the opposite edge here means a press right after a release in the same frame reports
  // just the press.
  IsPressed = IsPressedVisual = IsPressedDown = true;
  IsPressedUp = false;
  StartRoutine(ClearDownAtEndOfFrame());
}

void ButtonVirtual::OnPointerUp(ui::PointerEventData&) {
  IsPressed = IsPressedVisual = IsPressedDown = false;
  IsPressedUp = true;
  StartRoutine(ClearUpAtEndOfFrame());
}

Routine ButtonVirtual::ClearDownAtEndOfFrame() {
  co_await EndOfFrame();
  IsPressedDown = false;
}

Routine ButtonVirtual::ClearUpAtEndOfFrame() {
  co_await EndOfFrame();
  IsPressedUp = false;
}

void NewTochfield::OnBeginDrag(ui::PointerEventData&) {
  pressing = false;
}

void NewTochfield::OnEndDrag(ui::PointerEventData&) {
  pressing = true;
}

void NewTochfield::OnDrag(ui::PointerEventData& e) {
  // At the default sensitivity of 3, a delta of 2 gives 0.48; a delta of 5 gives 1.2, beyond the
  // limit of 1 applied in Update.
  verticalInput = e.delta.y * sensitivity * 0.08f;
  horizontal = e.delta.x * sensitivity * 0.08f;
}

void NewTochfield::Update() {
  if (!pressing) {
    float step = gravity * Time::deltaTime();
    verticalInput = mathf::MoveTowards(verticalInput, 0, step);
    horizontal = mathf::MoveTowards(horizontal, 0, step);
  }
  verticalInput = mathf::Clamp(verticalInput, -1.0f, 1.0f);
  horizontal = mathf::Clamp(horizontal, -1.0f, 1.0f);
}

void MobileHUDAnimation::Update() {
  if (!ThirdPersonCharacter) return;
  if (RuningStaminaSlider) RuningStaminaSlider->SetValue(ThirdPersonCharacter->RuningStamina);
  if (HealthPlayer) HealthPlayer->SetValue(ThirdPersonCharacter->Health);
}

}  // namespace velorand::game
