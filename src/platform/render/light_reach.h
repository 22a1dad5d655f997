// Which lamps light a draw. A lamp reaches what lies inside its range (a point light's sphere, a spot
// light's cone cut off at its range); a draw loops over at most a fixed number of the lamps that reach
// its bounds, the nearest first, and over none when no lamp reaches it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/frame.h"

namespace velorand::render {

// Whether any of the box lies within the lamp's reach (conservative: a box near a cone's rim may
// pass without a lit pixel, but nothing the lamp lights is ever refused).
bool LightReaches(const LightItem& light, const Bounds& bounds);

// Writes into `chosen` the indices of at most `max` of `lights` that reach `bounds`, nearest first
// (ties by index); returns how many. Nearness is the distance to the box plus half the distance to
// the camera at `eye`: for a small box the lamps round it differ by the first, while a box the size
// of a street holds many lamps at no distance at all, and its pixels nearest the camera are those
// the player sees.
int ChooseLights(const std::vector<LightItem>& lights, const Bounds& bounds, Vector3 eye, int max,
                 uint8_t* chosen);

}  // namespace velorand::render
