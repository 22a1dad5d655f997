// The car gadgets on the city's driving screen: the light-bar and siren button, the horn, the air
// suspension's buttons, the nitro gauge and its refill panel, and their keys.
#pragma once

#include "platform/engine/world.h"

namespace velorand::content {

// Builds them under the HUD canvas; the light-bar manager and the touch driving controls must be
// there already.
void BuildCityGadgets(World& world, GameObject& hud);

}  // namespace velorand::content
