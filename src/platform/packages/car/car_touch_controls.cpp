/*
 * Turns on-screen buttons, a draggable wheel or tilt into driving values, and keeps the nitro
 * charge. CreateTouchDrivingPanel builds the widgets and hands them to the component, Start binds
 * them to held flags, and Update turns those flags into a steering value once a frame. UpdateNitro
 * runs on every path through Update, since the boost keys use the charge even when the panel is
 * hidden.
 */
#include "platform/packages/car/car_touch_controls.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/car/car_settings.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_factory.h"

namespace velorand::car {

void CarTouchControls::Start() {
  ui::HoldFlagWhilePressed(*this, throttleButton, throttle_);
  ui::HoldFlagWhilePressed(*this, brakeButton, brake_);
  ui::HoldFlagWhilePressed(*this, leftButton, left_);
  ui::HoldFlagWhilePressed(*this, rightButton, right_);
  ui::HoldFlagWhilePressed(*this, handbrakeButton, handbrake_);
  ui::HoldFlagWhilePressed(*this, nitroButton, nitro_);
  auto shift = [this](bool up) {
    // The car is looked up at each click, so the shifter follows a change of player vehicle and
    // does nothing when there is none.
    if (CarController* car = CarSceneManager::Instance().activePlayerVehicle())
      up ? car->GearShiftUp() : car->GearShiftDown();
  };
  if (gearUpButton) gearUpButton->onClick.AddListener(*this, [shift] { shift(true); });
  if (gearDownButton) gearDownButton->onClick.AddListener(*this, [shift] { shift(false); });
}

void CarTouchControls::DragWheel(Vector2 screenPosition) {
  if (!steeringWheel) return;
  Vector2 centre = steeringWheel->screenRect().center();
  Vector2 d = screenPosition - centre;
  // Within one unit of the centre the direction is too unsteady to use, so the wheel keeps its
  // last angle.
  if (d.Magnitude() < 1) return;
  // Straight up is the wheel's rest; clockwise (pointer to the right of the top) steers right.
  wheelAngle_ = mathf::Clamp(std::atan2(d.x, d.y) * kRad2Deg, -wheelMaxAngle, wheelMaxAngle);
  wheelHeld_ = true;
}

void CarTouchControls::SetNitroCharge(float charge) {
  nitroCharge = mathf::Clamp01(charge);
  // Either display may be missing; both get the clamped value.
  for (const Ref<ui::Image>* bar : {&nitroBar, &nitroGauge})
    if (*bar) (*bar)->fillAmount = nitroCharge;
}

void CarTouchControls::UpdateNitro(float dt) {
  // Button and keys are merged here once per frame; nitroHeld then also applies the drag race ban.
  nitroPressed_ = nitro_ || Input::GetButton("Nitro");
  if (nitroHeld()) {
    // A full charge lasts nitroSeconds: at the default 4, a frame of 0.02 s takes 0.005.
    nitroCharge = std::max(0.0f, nitroCharge - dt / nitroSeconds);
    // Runs in each frame that nitro is held on an empty charge, so control given back while it is
    // still held and empty is taken again.
    if (nitroCharge <= 0 && chargePanel) {
      chargePanel->SetActive(true);
      if (CarController* car = world().System<CarSceneManager>().activePlayerVehicle())
        car->canControl = false;
    }
  } else if (!nitroPressed_ && rechargeSeconds > 0) {
    nitroCharge = std::min(1.0f, nitroCharge + dt / rechargeSeconds);
  }
  SetNitroCharge(nitroCharge);
}

void CarTouchControls::Update() {
  const float dt = Time::deltaTime();
  const bool shown = showWithoutTouch || Input::touchSupported();
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
  if (!shown) {
    // Cleared so that nothing stays held while the buttons are hidden.
    throttle_ = brake_ = left_ = right_ = handbrake_ = nitro_ = wheelHeld_ = false;
    steer_ = 0;
    UpdateNitro(dt);  // the boost keys still draw on the charge
    return;
  }
  switch (CarSettings::Instance().mobileController) {
    case MobileController::kTouchButtons:
      // Buttons are on or off, so the steering is eased at 4 per second: 0.25 s from centre to
      // full lock. Left and right together cancel out to 0.
      steer_ = mathf::MoveTowards(steer_, (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f), 4 * dt);
      break;
    case MobileController::kSteeringWheel:
      if (!wheelHeld_) wheelAngle_ = mathf::MoveTowards(wheelAngle_, 0, 540 * dt);  // springs back
      // A pointer directly right of the centre gives 90 degrees, and 90 / 270 steers by about
      // 0.33.
      steer_ = wheelAngle_ / wheelMaxAngle;
      break;
    case MobileController::kTiltSteering:
      // With the default sensitivity, a sideways reading of 0.4 already gives full lock: 0.4 * 2.5
      // = 1.
      steer_ = mathf::Clamp(Input::acceleration().x * tiltSensitivity, -1.0f, 1.0f);
      break;
  }
  // The angle counts clockwise as positive, so it is negated for the rotation about z.
  if (steeringWheel) steeringWheel->transform().SetLocalEulerAngles({0, 0, -wheelAngle_});
  UpdateNitro(dt);
}

CarTouchControls& CreateTouchDrivingPanel(GameObject& canvas) {
  World& world = canvas.world();
  // The component stays on while the buttons hide (no touch screen): the boost keys use its charge.
  GameObject& root = ui::CreateUiObject(canvas, "TouchDrivingControls");
  ui::UiRect(root).Stretch();
  auto& controls = root.AddComponent<CarTouchControls>();
  GameObject& panel = ui::CreateUiObject(root, "TouchButtons");
  ui::UiRect(panel).Stretch();
  controls.panel = &panel;
  // Every button goes under the inner panel, so switching that panel off hides them all while the
  // component on the root keeps running.
  auto button = [&](const char* name, const char* text, Vector2 anchor, Vector2 at, Vector2 size) {
    ui::Button& b = ui::CreateButton(panel, name, text);
    ui::UiRect(b.gameObject()).Place(anchor, at, size);
    return Ref<ui::Button>(b);
  };
  // Pedals on the right, steering on the left, as on most phone driving games.
  controls.throttleButton = button("Throttle", "گاز", {1, 0}, {-40, 200}, {190, 260});
  controls.brakeButton = button("Brake", "ترمز", {1, 0}, {-250, 200}, {190, 200});
  controls.handbrakeButton = button("Handbrake", "ترمز دستی", {1, 0}, {-250, 420}, {190, 110});
  controls.nitroButton = button("Nitro", "نیترو", {1, 0}, {-40, 480}, {190, 110});
  controls.gearUpButton = button("GearUp", "دنده +", {1, 0}, {-460, 320}, {150, 90});
  controls.gearDownButton = button("GearDown", "دنده -", {1, 0}, {-460, 210}, {150, 90});
  controls.leftButton = button("SteerLeft", "◀", {0, 0}, {40, 200}, {200, 200});
  controls.rightButton = button("SteerRight", "▶", {0, 0}, {260, 200}, {200, 200});
  ui::Image& bar =
      ui::CreateImage(controls.nitroButton->gameObject(), "NitroCharge", ui::DefaultTheme().accent);
  ui::UiRect(bar.gameObject()).Place({0.5f, 0}, {0, 8}, {160, 10});
  bar.type = ui::ImageType::kFilled;
  // The bar lies on top of the nitro button and must not catch the presses meant for it.
  bar.raycastTarget = false;
  controls.nitroBar = &bar;

  GameObject& wheel = ui::CreateUiObject(panel, "SteeringWheel");
  ui::UiRect(wheel).Place({0, 0}, {60, 180}, {360, 360});
  auto& rim = wheel.AddComponent<ui::Image>(Color{0.1f, 0.1f, 0.12f, 0.8f});
  rim.shape = ui::ImageShape::kCircle;
  controls.steeringWheel = &ui::UiRect(wheel);
  auto& drag = wheel.AddComponent<ui::EventTrigger>();
  // The handlers hold a reference and test it, so an event arriving after the controls are gone
  // does nothing.
  Ref<CarTouchControls> self = &controls;
  drag.onPointerDown.AddListener([self](ui::PointerEventData& e) {
    if (self) self->DragWheel(e.position);
  });
  drag.onDrag.AddListener([self](ui::PointerEventData& e) {
    if (self) self->DragWheel(e.position);
  });
  drag.onPointerUp.AddListener([self](ui::PointerEventData&) {
    if (self) self->ReleaseWheel();
  });
  // Only the steering of the chosen kind is shown.
  const MobileController kind = world.System<CarSettings>().mobileController;
  // The kind is read once, while the panel is being built.
  wheel.SetActive(kind == MobileController::kSteeringWheel);
  controls.leftButton->gameObject().SetActive(kind == MobileController::kTouchButtons);
  controls.rightButton->gameObject().SetActive(kind == MobileController::kTouchButtons);
  return controls;
}

}  // namespace velorand::car
