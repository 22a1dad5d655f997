// The map panel of the garage: the list of downloadable maps with their cells, the download panel,
// the open dialog and the clean-up of withdrawn maps, and the button that opens it.
#pragma once

#include "platform/engine/world.h"

namespace velorand::content {

// Builds the (hidden) panel under `canvas` and a "maps" button at the given place that shows it.
// Returns the panel.
GameObject& BuildMapsPanel(World& world, GameObject& canvas, Vector2 buttonAnchor, Vector2 buttonPosition);

}  // namespace velorand::content
