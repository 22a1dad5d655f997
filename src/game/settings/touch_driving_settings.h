// The settings of the on-screen driving controls, taken when the city starts: the tilt sensitivity
// "Sensor", and the gear shifter shown exactly when the gearbox "GearCar" is manual.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/packages/car/car_touch_controls.h"

namespace velorand::game {

class TouchDrivingSettings : public Component {
 public:
  Ref<car::CarTouchControls> Controls;

  void Start() override;
};

}  // namespace velorand::game
