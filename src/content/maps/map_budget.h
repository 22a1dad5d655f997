// What a downloaded map may ask the game to build. A description within every parser limit can still
// describe far more than a phone holds (twenty thousand long roads are billions of bytes of lane
// markings), so a map's cost is estimated from its description alone and compared with a budget
// before a single object is made; a map over it is refused whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/maps/map_description.h"

namespace velorand::content {

struct MapBudget {
  int maxRoads = 1500;
  int maxBlocks = 1500;
  int maxBuildings = 8000;
  int maxParkBlocks = 150;
  int maxProps = 6000;
  int maxPlaces = 16;
  int maxHills = 64;
  int maxWater = 32;
  std::int64_t maxVertices = 1'500'000;  // of every mesh the map builds, estimated
  std::int64_t maxColliders = 15000;
  int maxTextures = 4;
  // The ground picture is decoded under these; a larger one leaves the ground its plain colour.
  int maxTextureSide = 2048;
  std::int64_t maxTexturePixels = std::int64_t{2048} * 2048;
};

// The estimate, kept by the builder's own measure: a vertex count per piece (box, tree, lamp...) and
// per lane marking along each road.
struct MapCost {
  int roads = 0, blocks = 0, buildings = 0, parkBlocks = 0, props = 0, places = 0, hills = 0, water = 0;
  std::int64_t vertices = 0;
  std::int64_t colliders = 0;
};

MapCost EstimateMapCost(const MapDescription& map);

// Why the map is over the budget (English, for the log); nullopt when it fits. `textures` is the
// number of pictures the package brings.
std::optional<std::string> CheckMapBudget(const MapDescription& map, int textures,
                                          const MapBudget& budget = {});

}  // namespace velorand::content
