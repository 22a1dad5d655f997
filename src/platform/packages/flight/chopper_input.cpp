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

float Held(bool plus, bool minus) {
  return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

}  // namespace

void ChopperInput::Hold(const Ref<ui::Button>& button, bool& flag) {
  if (!button) return;
  button->onPointerDown.AddListener(*this, [&flag] { flag = true; });
  button->onPointerUp.AddListener(*this, [&flag] { flag = false; });
}

void ChopperInput::Start() {
  if (bound_) return;
  bound_ = true;
  Hold(upButton, up_);
  Hold(downButton, down_);
  Hold(leftButton, left_);
  Hold(rightButton, right_);
}

void ChopperInput::OnEnable() {
  if (panel) panel->SetActive(true);
}

void ChopperInput::OnDisable() {
  // A button held when the panel went away would otherwise stay held until it came back.
  up_ = down_ = left_ = right_ = false;
  current_ = {};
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
  current_ = c.Clamped();
  if (vehicle && vehicle->isActiveAndEnabled()) vehicle->controls = current_;
}

ChopperInput& CreateChopperPanel(GameObject& canvas) {
  GameObject& root = ui::CreateUiObject(canvas, "ChopperInput");
  ui::UiRect(root).Stretch();
  GameObject& panel = ui::CreateUiObject(root, "ChopperButtons");
  ui::UiRect(panel).Stretch();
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

  GameObject& base = ui::CreateUiObject(panel, "Stick");
  ui::UiRect(base).Place({0, 0}, {230, 230}, {300, 300});
  auto& baseImage = base.AddComponent<ui::Image>(Color{1, 1, 1, 0.18f});
  baseImage.shape = ui::ImageShape::kCircle;
  ui::Image& knob = ui::CreateImage(base, "Knob", Color{1, 1, 1, 0.45f});
  ui::UiRect(knob.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {120, 120});
  knob.shape = ui::ImageShape::kCircle;
  knob.raycastTarget = false;
  auto& stick = base.AddComponent<tps::Joystick>();
  stick.knob = &ui::UiRect(knob.gameObject());
  input.stick = &stick;

  input.SetEnabled(false);
  panel.SetActive(false);
  return input;
}

}  // namespace velorand::flight
