// TankInput: the tank's on-screen panel and its keys. A drive stick (forwards and back drive, left
// and right steer: sideways alone turns the tank on the spot), turret-left and turret-right buttons
// a fire button with its reload ring and the rotary gun's button (held); the keyboard and the pad add
// the movement keys, TurretLeft, TurretRight, GunUp, GunDown, TankFire and TankMiniGun, and on the
// desktop the mouse (or the pad's right stick) turns the aim and its buttons fire. Every frame it writes the
// drive into the tank and turns the camera rig's aim, which the turret follows. It acts while its panel
// object is shown and the tank's controller is enabled; hiding the panel centres everything.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand {
class GameObject;
}
namespace velorand::ui {
class Button;
class Image;
}  // namespace velorand::ui
namespace velorand::tps {
class Joystick;
}

namespace velorand::tank {

class TankController;
class TankGunController;
class TankCameraRig;

class TankInput : public Component {
 public:
  Ref<TankController> tank;
  Ref<TankGunController> gun;
  Ref<TankCameraRig> rig;
  Ref<ui::Button> turretLeftButton, turretRightButton, fireButton, miniGunButton;
  Ref<tps::Joystick> stick;
  Ref<ui::Image> reloadBar;  // filled by the reload's progress

  float turretButtonRateDeg = 50;  // the aim's turn while a turret button or key is held
  float mouseDegreesPerUnit = 2;   // degrees of aim per unit of "Mouse X" / "Mouse Y"

  // What it wrote last frame.
  float throttle() const { return throttle_; }
  float steer() const { return steer_; }

  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool left_ = false, right_ = false, fire_ = false, miniGun_ = false;
  bool bound_ = false;
  float throttle_ = 0, steer_ = 0;
};

// Builds the panel under a canvas as the object "Tank_Ui" (hidden): the drive stick at the lower left,
// the fire and rotary-gun buttons at the lower right with the turret buttons above them (clear of the
// tank, which the camera keeps at the bottom middle), and the sight in the middle.
TankInput& CreateTankPanel(GameObject& canvas);

}  // namespace velorand::tank
