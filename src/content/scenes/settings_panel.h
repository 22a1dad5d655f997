// The settings window (six tabs, the key bindings list) and the object whose Settings component
// applies the stored graphics and car settings when the scene starts.
#pragma once

#include "platform/engine/world.h"

namespace velorand::game {
class Settings;
}

namespace velorand::content {

// Builds the (hidden) settings window under `canvas`; the returned component's Open shows it.
game::Settings& BuildSettingsPanel(World& world, GameObject& canvas);

}  // namespace velorand::content
