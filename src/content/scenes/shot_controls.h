// What screenshots add to a screen: the game's brand, shown on the picture only.
#pragma once

#include "platform/engine/world.h"

namespace velorand::content {

// The brand plate in the lower right corner of `canvas`, hidden.
GameObject& BuildBrandOverlay(GameObject& canvas);

}  // namespace velorand::content
