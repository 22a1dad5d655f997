// MotorbikeInput: the motorbike's control panel. On screen it has gas and brake under the right thumb
// and lean-left and lean-right under the left; the keyboard and the pad add the driving actions
// (the forward and back keys or the stick for gas and brake, left and right to steer, the handbrake
// for the rear brake). Every frame it writes the stronger of the two into the bike it rides.
// Disabling it hides the panel and lets go of every control, so no input reaches the bike.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand {
class GameObject;
}
namespace velorand::ui {
class Button;
}

namespace velorand::motorbike {

class MotorbikeController;

class MotorbikeInput : public Component {
 public:
  static inline Ref<MotorbikeInput> Instance;

  Ref<MotorbikeController> bike;  // the bike being ridden (the enter sequence points it)
  Ref<GameObject> panel;          // the on-screen part, shown while the panel is enabled
  Ref<ui::Button> gasButton, brakeButton, leftButton, rightButton;

  // What the panel and devices hold this frame.
  float throttle() const { return throttle_; }
  float brake() const { return brake_; }
  float steer() const { return steer_; }
  float rearBrake() const { return rearBrake_; }

  void Awake() override { Instance = this; }
  // Binds the buttons (set by the builder after the component was added).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float throttle_ = 0, brake_ = 0, steer_ = 0, rearBrake_ = 0;
  bool gas_ = false, braking_ = false, left_ = false, right_ = false;
  bool bound_ = false;
};

// Builds the panel under a canvas: gas and brake at the lower right, the steering buttons at the
// lower left. The panel starts hidden and disabled.
MotorbikeInput& CreateMotorbikePanel(GameObject& canvas);

}  // namespace velorand::motorbike
