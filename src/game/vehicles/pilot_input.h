// PilotInput: the airplane's panel. It publishes the stick as the axes "PilotRoll" and "PilotPitch"
// (with the keyboard's and the pad's movement axes added: A/D roll, W/S pitch) and moves the throttle
// slider while the FlyUp or FlyDown action (R and V) is held. Hiding the panel centres both axes, so
// an empty cockpit steers nothing.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/input/input.h"

namespace velorand::ui {
class Slider;
}
namespace velorand::tps {
class Joystick;
}

namespace velorand::game {

class PilotInput : public Component {
 public:
  Ref<ui::Slider> throttleSlider;  // the plane's Accselaration
  Ref<tps::Joystick> stick;
  float throttleKeyRate = 0.6f;  // slider travel per second while a throttle key is held

  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::unique_ptr<VirtualAxis> roll_, pitch_;
};

}  // namespace velorand::game
