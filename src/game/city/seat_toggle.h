// The city's get-in/get-out button.
#pragma once

#include <string>

#include "platform/packages/car/car_enter_exit.h"

namespace velorand::game {

// Out of the car when the character sits in one, into the car in reach otherwise. A car too fast to
// leave keeps its door shut; the player is told to stop first (`stopFirstText`, a toast) instead of
// the press doing nothing they can see.
void ToggleSeat(car::CarEnterExitManager& manager, const std::string& stopFirstText);

}  // namespace velorand::game
