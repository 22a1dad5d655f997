// How city components find the player's car: it is not known when the scene starts, so each one waits
// 2 s of game time and then takes the car package's active player vehicle, once.
#pragma once

#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"

namespace velorand::game {

inline constexpr float kPlayerCarLookupDelay = 2;

// Fills `slot` with the active player vehicle after the delay. The slot must belong to the component
// that runs the routine (the routine stops with it).
Routine LookUpPlayerCar(Ref<car::CarController>& slot);

}  // namespace velorand::game
