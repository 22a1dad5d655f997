// The third-person input wrapper: logical inputs (move, look, shoot, jump, run, roll, crouch) gathered
// once a frame from the keyboard, mouse and gamepad (by the input layer's names) and, on a touch
// screen, from the on-screen joystick, buttons and look fields. While its HUD object is hidden the
// values keep what they last were.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand {
class GameObject;
}

namespace velorand::tps {

class Joystick;

// An on-screen button as the wrapper reads it.
class ButtonSource {
 public:
  virtual ~ButtonSource() = default;
  virtual bool held() const = 0;
  virtual bool pressedThisFrame() const = 0;
  virtual bool releasedThisFrame() const = 0;
};

// An on-screen look area as the wrapper reads it.
class LookSource {
 public:
  virtual ~LookSource() = default;
  virtual float lookHorizontal() const = 0;
  virtual float lookVertical() const = 0;
};

struct LogicalButton {
  bool held = false, down = false, up = false;
};

class TpsInput : public Component {
 public:
  static inline Ref<TpsInput> Instance;

  Ref<GameObject> hud;    // the values refresh only while it is active (empty: always)
  bool isMobile = false;  // touch: shoot from the on-screen button, look from the touch fields
  Ref<Joystick> joystick;
  Ref<Component> touchfield, touchfieldShot;                                    // LookSource components
  Ref<Component> shootButton, runButton, jumpButton, crouchButton, rollButton;  // ButtonSource components

  float moveHorizontal = 0, moveVertical = 0, lookHorizontal = 0, lookVertical = 0;
  LogicalButton shoot, jump, run, roll, crouch;
  // Aim, reload, pick-up, enter-vehicle and the weapon buttons: nothing behaves on them.
  static constexpr bool aim = false;

  // Reads the devices once per frame (the first caller of a frame refreshes the values).
  void Poll();

  void Awake() override { Instance = this; }
  void Update() override { Poll(); }

 private:
  void Refresh();
  long polledFrame_ = -1;
};

}  // namespace velorand::tps
