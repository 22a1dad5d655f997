// ChopperInput: the flight control panel of the helicopter and the jetpack. On screen it has up and
// down buttons (collective), turn-left and turn-right buttons (yaw) and a stick for pitch and roll;
// the keyboard and the pad add their bound actions (FlyUp, FlyDown, YawLeft, YawRight, and the
// movement keys or left stick for pitch and roll). Every frame it writes the sum, clamped, into the
// vehicle it flies. Disabling it centres the vehicle's controls, so no input reaches the craft.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/packages/flight/flight_vehicle.h"

namespace velorand {
class GameObject;
}
namespace velorand::ui {
class Button;
}
namespace velorand::tps {
class Joystick;
}

namespace velorand::flight {

class ChopperInput : public Component {
 public:
  static inline Ref<ChopperInput> Instance;

  Ref<FlightVehicle> vehicle;  // the craft being flown (the enter sequence points it)
  Ref<GameObject> panel;       // the on-screen part, shown while the panel is enabled
  Ref<ui::Button> upButton, downButton, leftButton, rightButton;
  Ref<tps::Joystick> stick;

  // What the panel and devices hold this frame.
  const FlightControls& current() const { return current_; }

  void Awake() override { Instance = this; }
  // Binds the buttons (set by the builder after the component was added).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  FlightControls current_;
  bool up_ = false, down_ = false, left_ = false, right_ = false;
  bool bound_ = false;
};

// Builds the panel under a canvas: the stick at the lower left, up/down at the lower right with the
// turn buttons beside them. The panel starts hidden and disabled.
ChopperInput& CreateChopperPanel(GameObject& canvas);

}  // namespace velorand::flight
