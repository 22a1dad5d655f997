// The player's driving keys and gamepad, through the input layer's named axes: "Vertical" throttle
// (up) and brake (down), "Horizontal" steering, Space handbrake, Left Shift boost, E and Q shift up and
// down with the manual gearbox, L head lights, I engine on and off. One in a scene is enough: it drives
// the active player vehicle unless given a car.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::car {

class CarController;

class CarPlayerInput : public Component {
 public:
  Ref<CarController> car;        // empty: the active player vehicle
  float boostMultiplier = 2.5f;  // the boost input while Left Shift is held

  void Update() override;
};

}  // namespace velorand::car
