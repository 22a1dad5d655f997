/*
 * Merges touch buttons, a stick and bound device actions into one set of flight controls per
 * frame. The buttons only raise or drop flags; Update reads those flags with the devices, clamps
 * the sum and passes it to the vehicle. The builder assigns the widgets after adding the
 * component, so binding waits for Start.
 */
#include "platform/packages/flight/chopper_input.h"

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/packages/tps/joystick.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

namespace velorand::flight {

namespace {

// Opposite inputs cancel: with both held the result is 1 - 1 = 0.
float Held(bool plus, bool minus) {
  return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

}  // namespace

void ChopperInput::Start() {
  // Keeps a repeated Start from binding the same buttons twice.
  if (bound_) return;
  bound_ = true;
  ui::HoldFlagWhilePressed(*this, upButton, up_);
  ui::HoldFlagWhilePressed(*this, downButton, down_);
  ui::HoldFlagWhilePressed(*this, leftButton, left_);
  ui::HoldFlagWhilePressed(*this, rightButton, right_);
}

void ChopperInput::OnEnable() {
  if (panel) panel->SetActive(true);
}

void ChopperInput::OnDisable() {
  // A button held when the panel went away would otherwise stay held until it came back.
  up_ = down_ = left_ = right_ = false;
  current_ = {};
  // Update stops once disabled, so the vehicle would otherwise keep flying on the last values
  // written.
  if (vehicle) vehicle->controls = {};
  if (panel) panel->SetActive(false);
}

void ChopperInput::Update() {
  FlightControls c;
  c.collective = Held(up_ || Input::GetButton("FlyUp"), down_ || Input::GetButton("FlyDown"));
  c.yaw = Held(right_ || Input::GetButton("YawRight"), left_ || Input::GetButton("YawLeft"));
  c.pitch = Input::GetAxis("Vertical");
  c.roll = Input::GetAxis("Horizontal");
  if (stick) {
    c.pitch += stick->vertical();
    c.roll += stick->horizontal();
  }
  // Stick and keys add up before the clamp: 1 from a key plus 0.5 from the stick ends at 1, while
  // 1 and -0.4 give 0.6.
  current_ = c.Clamped();
  // A disabled vehicle has centred its own controls; writing here would undo that.
  if (vehicle && vehicle->isActiveAndEnabled()) vehicle->controls = current_;
}

ChopperInput& CreateChopperPanel(GameObject& canvas) {
  GameObject& root = ui::CreateUiObject(canvas, "ChopperInput");
  ui::UiRect(root).Stretch();
  GameObject& panel = ui::CreateUiObject(root, "ChopperButtons");
  ui::UiRect(panel).Stretch();
  // The component sits on the root, not on the panel it hides, so deactivating the panel leaves
  // the component's own object active and OnEnable can show the panel again.
  auto& input = root.AddComponent<ChopperInput>();
  input.panel = &panel;
  auto button = [&](const char* name, const char* text, Vector2 at, Vector2 size) {
    ui::Button& b = ui::CreateButton(panel, name, text);
    ui::UiRect(b.gameObject()).Place({1, 0}, at, size);
    return Ref<ui::Button>(b);
  };
  // Climb and sink under the right thumb, the turn buttons beside them; the stick under the left.
  input.upButton = button("FlyUp", "بالا", {-40, 420}, {200, 180});
  input.downButton = button("FlyDown", "پایین", {-40, 200}, {200, 180});
  input.rightButton = button("YawRight", "↻", {-260, 200}, {170, 170});
  input.leftButton = button("YawLeft", "↺", {-450, 200}, {170, 170});

  input.stick = &tps::CreateJoystick(panel, "Stick", {0, 0}, {230, 230});

  input.SetEnabled(false);
  panel.SetActive(false);
  return input;
}

}  // namespace velorand::flight
