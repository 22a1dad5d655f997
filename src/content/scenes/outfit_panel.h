// The garage's character view: the outfit panel with the hat and mask choosers and the shirt,
// trousers and shoe colour pickers (one picker on show at a time, with a row of ready colours).
#pragma once

#include "platform/engine/world.h"

namespace velorand::content {

// Builds the panel, hidden, on the right of `canvas`.
GameObject& BuildOutfitPanel(GameObject& canvas);

}  // namespace velorand::content
