/*
 * Gathers the rider's input from two sources and hands the bike one value per control. Button
 * presses only flip flags, bound once in Start; Update combines those flags with the input axes
 * each frame, stores the result and copies it to the bike while the bike is enabled. Disabling
 * clears the flags, the stored values and the bike's own inputs.
 */
#include "platform/packages/motorbike/motorbike_input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/packages/motorbike/motorbike_controller.h"
#include "platform/ui/modal.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

namespace velorand::motorbike {

void MotorbikeInput::Start() {
  if (bound_) return;
  // A repeated Start must not bind the same buttons a second time.
  bound_ = true;
  ui::HoldFlagWhilePressed(*this, gasButton, gas_);
  ui::HoldFlagWhilePressed(*this, brakeButton, braking_);
  ui::HoldFlagWhilePressed(*this, leftButton, left_);
  ui::HoldFlagWhilePressed(*this, rightButton, right_);
}

void MotorbikeInput::OnEnable() {
  if (panel) panel->SetActive(true);
}

void MotorbikeInput::OnDisable() {
  // A button held when the panel went away would otherwise stay held until it came back.
  gas_ = braking_ = left_ = right_ = false;
  throttle_ = brake_ = steer_ = rearBrake_ = 0;
  // Update stops writing once this component is off, so without this the bike would keep the last
  // throttle it was given.
  if (bike) bike->throttleInput = bike->brakeInput = bike->steerInput = bike->rearBrakeInput = 0;
  if (panel) panel->SetActive(false);
}

void MotorbikeInput::Update() {
  if (ui::AnyModalOpen()) {
    // A panel has the screen: the keys are its, and the bike rolls on.
    throttle_ = brake_ = steer_ = rearBrake_ = 0;
  } else {
    const float vertical = Input::GetAxis("Vertical");
    const float horizontal = Input::GetAxis("Horizontal");
    const float buttons = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
    // The floor of 0 splits one axis into two pedals: vertical at -0.6 gives throttle 0 here and
    // brake 0.6 below.
    throttle_ = std::max({0.0f, vertical, gas_ ? 1.0f : 0.0f});
    brake_ = std::max({0.0f, -vertical, braking_ ? 1.0f : 0.0f});
    // The larger deflection wins, so a held left button (-1) beats a stick at 0.4. Both buttons
    // together cancel to 0 and leave the stick in charge.
    steer_ = mathf::Clamp(std::fabs(buttons) > std::fabs(horizontal) ? buttons : horizontal, -1.0f, 1.0f);
    rearBrake_ = Input::GetButton("Handbrake") ? 1.0f : 0.0f;
  }
  if (!bike || !bike->isActiveAndEnabled()) return;
  bike->throttleInput = throttle_;
  bike->brakeInput = brake_;
  bike->steerInput = steer_;
  bike->rearBrakeInput = rearBrake_;
}

MotorbikeInput& CreateMotorbikePanel(GameObject& canvas) {
  GameObject& root = ui::CreateUiObject(canvas, "MotorbikeInput");
  ui::UiRect(root).Stretch();
  GameObject& panel = ui::CreateUiObject(root, "MotorbikeButtons");
  ui::UiRect(panel).Stretch();
  auto& input = root.AddComponent<MotorbikeInput>();
  input.panel = &panel;
  auto button = [&](const char* name, const char* text, Vector2 anchor, Vector2 at, Vector2 size) {
    ui::Button& b = ui::CreateButton(panel, name, text);
    ui::UiRect(b.gameObject()).Place(anchor, at, size);
    return Ref<ui::Button>(b);
  };
  // Gas and brake under the right thumb, as the car's pedals are; steering under the left.
  input.gasButton = button("Gas", "گاز", {1, 0}, {-40, 200}, {190, 260});
  input.brakeButton = button("Brake", "ترمز", {1, 0}, {-250, 200}, {190, 200});
  input.leftButton = button("LeanLeft", "◀", {0, 0}, {40, 200}, {200, 200});
  input.rightButton = button("LeanRight", "▶", {0, 0}, {260, 200}, {200, 200});

  // The component sits on the root and the panel is its child, so hiding the panel leaves the
  // component's own object active and OnEnable can show the panel again.
  input.SetEnabled(false);
  panel.SetActive(false);
  return input;
}

}  // namespace velorand::motorbike
