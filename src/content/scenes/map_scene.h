// Scenes of downloaded maps: every package "<map name>.vexel3d" in the Maps folder is a scene of that
// name. The package is opened only when its scene is loaded, and built with the city's pieces and the
// city's play (car, HUD, pause panel, services), so a map plays like "City_v2".
#pragma once

#include <filesystem>
#include <string>

#include "content/maps/map_budget.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace velorand::content {

// Registers a builder for every package in `folder` (a missing folder registers nothing).
void RegisterMapScenes(SceneManager& scenes, const std::filesystem::path& folder);
// Registers the scene of one package, named after its file.
void RegisterMapScene(SceneManager& scenes, const std::filesystem::path& package);
// Builds the map of a package; a package that cannot be read gives a small scene that says so and
// leads back to the city, and one over the budget a scene that says it is too large and leads back to
// the garage.
void BuildMapScene(World& world, const std::filesystem::path& package, const MapBudget& budget = {});

}  // namespace velorand::content
