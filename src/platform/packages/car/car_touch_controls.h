// The on-screen driving controls of a touch screen: throttle and brake pedals, steering by buttons, a
// steering wheel or tilting the phone (as the car settings say), handbrake, a gear shifter for the
// manual gearbox and the nitro button with its charge. The player input adds what they hold to the
// keyboard's and gamepad's driving.
//
// The nitro charge is kept here whether or not the buttons are shown: the nitro button and the boost
// keys (Left Shift, gamepad B) both draw on it. While nitro is held the throttle is full. Holding it
// with an empty charge opens the charge panel, if there is one, and takes control from the player's
// car until whoever offers the refill gives it back.
#pragma once

#include "platform/engine/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace velorand::car {

class CarTouchControls : public Component {
 public:
  static inline Ref<CarTouchControls> Instance;

  // Seconds of nitro in a full charge, and seconds to charge it again from empty (0: it never
  // charges by itself).
  float nitroSeconds = 4;
  float rechargeSeconds = 12;
  float nitroCharge = 1;          // 0..1
  float wheelMaxAngle = 270;      // degrees of the on-screen wheel at full lock
  float tiltSensitivity = 2.5f;   // steering per g of sideways tilt, in tilt mode
  bool showWithoutTouch = false;  // a mouse-only desktop shows the panel only when asked
  bool drag = false;              // set while a drag race runs: no nitro, from the screen or the keys

  Ref<GameObject> panel;
  Ref<ui::Button> throttleButton, brakeButton, leftButton, rightButton, handbrakeButton, nitroButton,
      gearUpButton, gearDownButton;
  Ref<ui::RectTransform> steeringWheel;  // turned by dragging (steering-wheel mode)
  Ref<ui::Image> nitroBar;
  Ref<ui::Image> nitroGauge;    // a second display of the charge (a gauge on the driving screen)
  Ref<GameObject> chargePanel;  // opened when nitro is held with an empty charge

  void Awake() override { Instance = this; }
  // Binds the buttons (set by the builder after the component was added).
  void Start() override;
  void Update() override;

  // What the controls hold this frame.
  float throttle() const { return throttle_ || nitroHeld() ? 1.0f : 0.0f; }
  float brake() const { return brake_ ? 1.0f : 0.0f; }
  float steer() const { return steer_; }
  bool handbrake() const { return handbrake_; }
  bool boosting() const { return nitroHeld() && nitroCharge > 0; }
  // The nitro button or a boost key is held, and no drag race forbids it.
  bool nitroHeld() const { return nitroPressed_ && !drag; }
  // Sets the charge (clamped to 0..1) and its displays.
  void SetNitroCharge(float charge);

  // The wheel's drag: the angle follows the pointer around the wheel's centre.
  void DragWheel(Vector2 screenPosition);
  void ReleaseWheel() { wheelHeld_ = false; }

 private:
  void UpdateNitro(float dt);
  bool throttle_ = false, brake_ = false, left_ = false, right_ = false, handbrake_ = false, nitro_ = false;
  bool nitroPressed_ = false;  // button or keys, this frame
  bool wheelHeld_ = false;
  float wheelAngle_ = 0;
  float steer_ = 0;
};

// Builds the controls under a canvas, at the screen's lower corners, and returns them.
CarTouchControls& CreateTouchDrivingPanel(GameObject& canvas);

}  // namespace velorand::car
