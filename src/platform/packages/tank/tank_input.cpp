/*
 * Merges an on-screen stick and buttons with keys, pad and mouse, and turns them into drive, aim
 * and fire commands. CreateTankPanel builds the widgets hidden and leaves tank, gun and rig for
 * the caller to set. Start ties the buttons to held flags, and each Update combines those flags
 * with the input axes. The aim goes to the camera rig rather than to the gun, while drive and
 * triggers are written straight to their controllers.
 */
#include "platform/packages/tank/tank_input.h"

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/packages/tank/tank_camera_rig.h"
#include "platform/packages/tank/tank_controller.h"
#include "platform/packages/tank/tank_gun_controller.h"
#include "platform/packages/tps/joystick.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

namespace velorand::tank {

namespace {

float Held(bool plus, bool minus) {
  return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

}  // namespace

void TankInput::Start() {
  // A second run would add the click listener again.
  if (bound_) return;
  bound_ = true;
  ui::HoldFlagWhilePressed(*this, turretLeftButton, left_);
  ui::HoldFlagWhilePressed(*this, turretRightButton, right_);
  ui::HoldFlagWhilePressed(*this, fireButton, fire_);
  ui::HoldFlagWhilePressed(*this, miniGunButton, miniGun_);
  // A click fires as well as the held flag read in Update. One press cannot send two shells at
  // once, since Fire refuses until the reload is over.
  if (fireButton)
    fireButton->onClick.AddListener(*this, [this] {
      if (gun) gun->Fire();
    });
}

// With Update stopped, nothing would overwrite the last commands, so a tank left at full throttle
// would keep it. The held flags are cleared too, in case a button's release is never seen.
void TankInput::OnDisable() {
  left_ = right_ = fire_ = miniGun_ = false;
  if (gun) gun->coaxialTrigger = false;
  throttle_ = steer_ = 0;
  if (tank) tank->throttle = tank->steer = 0;
}

void TankInput::Update() {
  const bool driving = tank && tank->isActiveAndEnabled();
  float throttle = Input::GetAxis("Vertical"), steer = Input::GetAxis("Horizontal");
  if (stick) {
    throttle += stick->vertical();
    steer += stick->horizontal();
  }
  // Stick and keys add up before the clamp: a key at 1 with the stick at 0.5 still gives 1, and
  // opposite inputs cancel. A tank that is not being driven is written zero, so no old throttle
  // waits for it when it is enabled.
  throttle_ = driving ? mathf::Clamp(throttle, -1.0f, 1.0f) : 0;
  steer_ = driving ? mathf::Clamp(steer, -1.0f, 1.0f) : 0;
  if (tank) {
    tank->throttle = throttle_;
    tank->steer = steer_;
  }

  const bool commanding = gun && gun->isActiveAndEnabled();
  if (rig && commanding) {
    const float dt = Time::deltaTime();
    const float turn =
        Held(right_ || Input::GetButton("TurretRight"), left_ || Input::GetButton("TurretLeft"));
    const float raise = Held(Input::GetButton("GunUp"), Input::GetButton("GunDown"));
    // Dragging the drive stick with the mouse moves the mouse too: that drag steers, it does not aim.
    const float look = stick && stick->held() ? 0.0f : mouseDegreesPerUnit;
    // Buttons give a rate and are scaled by the frame time: 50 degrees per second over 0.02 s is 1
    // degree, with raising at half that. Mouse movement is already an amount per frame, so it is
    // not multiplied by dt.
    rig->AddAim(turn * turretButtonRateDeg * dt + Input::GetAxis("Mouse X") * look,
                raise * turretButtonRateDeg * 0.5f * dt + Input::GetAxis("Mouse Y") * look);
  }
  if (commanding) {
    // Held fire shoots again as soon as the gun has reloaded; the mouse fires only off the panel.
    const bool mouse = !Input::touchSupported() && !ui::IsPointerOverUI();
    if (fire_ || Input::GetButton("TankFire") || (mouse && Input::GetMouseButton(0))) gun->Fire();
    gun->coaxialTrigger = miniGun_ || Input::GetButton("TankMiniGun") || (mouse && Input::GetMouseButton(1));
  } else if (gun) {
    gun->coaxialTrigger = false;
  }
  // Outside the commanding check, so the ring shows the reload even while the gun is disabled.
  if (reloadBar && gun) reloadBar->fillAmount = gun->reloadProgress();
}

TankInput& CreateTankPanel(GameObject& canvas) {
  GameObject& root = ui::CreateUiObject(canvas, "Tank_Ui");
  ui::UiRect(root).Stretch();
  auto& input = root.AddComponent<TankInput>();
  // Places each button from the lower right corner, so negative x runs left and positive y runs
  // up.
  auto button = [&](const char* name, const char* text, Vector2 at, Vector2 size) {
    ui::Button& b = ui::CreateButton(root, name, text);
    ui::UiRect(b.gameObject()).Place({1, 0}, at, size);
    return Ref<ui::Button>(b);
  };
  // Fire under the right thumb, the turret buttons beside it; the drive stick under the left.
  input.fireButton = button("TankFire", "شلیک", {-60, 230}, {260, 260});
  input.miniGunButton = button("TankMiniGun", "مسلسل", {-350, 230}, {200, 200});
  input.turretRightButton = button("TurretRight", "برجک ⟳", {-60, 520}, {240, 140});
  input.turretLeftButton = button("TurretLeft", "⟲ برجک", {-330, 520}, {240, 140});
  ui::Image& ring = ui::CreateImage(input.fireButton->gameObject(), "Reload", Color{1, 0.85f, 0.3f, 0.8f});
  ui::UiRect(ring.gameObject()).StretchWidth(14, 0);
  // The ring lies over the fire button and must let presses through to it.
  ring.raycastTarget = false;
  // The filled type lets fillAmount decide how much of the ring shows.
  ring.type = ui::ImageType::kFilled;
  input.reloadBar = &ring;

  // The sight: where the camera's aim point lies, the middle of the screen.
  GameObject& sight = ui::CreateUiObject(root, "Sight");
  ui::UiRect(sight).Place({0.5f, 0.5f}, {0, 0}, {80, 80});
  const Color sightColor{1, 0.3f, 0.2f, 0.9f};
  // Two thin bars, one wide and one tall, cross at the centre.
  for (const Vector2 size : {Vector2{80, 4}, Vector2{4, 80}}) {
    ui::Image& line = ui::CreateImage(sight, "Line", sightColor);
    ui::UiRect(line.gameObject()).Place({0.5f, 0.5f}, {0, 0}, size);
    line.raycastTarget = false;
  }
  ui::Image& dot = ui::CreateImage(sight, "Ring", Color{1, 0.3f, 0.2f, 0.35f});
  ui::UiRect(dot.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {34, 34});
  dot.shape = ui::ImageShape::kCircle;
  dot.raycastTarget = false;

  input.stick = &tps::CreateJoystick(root, "DriveStick", {0, 0}, {230, 230});

  // Hidden only once everything is built; the caller activates this object to start the controls.
  root.SetActive(false);
  return input;
}

}  // namespace velorand::tank
