// Every scene the game can load, registered by name.
#pragma once

#include <string_view>

#include "platform/engine/scene_manager.h"

namespace velorand::content {

// The scene a normal start opens.
inline constexpr std::string_view kStartScene = "Intro";
// The scene of the persistent loading screen.
inline constexpr std::string_view kLoadingScene = "Loading";

void RegisterScenes(SceneManager& scenes);

}  // namespace velorand::content
