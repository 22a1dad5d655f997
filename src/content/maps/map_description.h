// What a downloadable map is: its streets, blocks and buildings, props, places and spawn point, as the
// package's "map.json" describes them. Plain data: reading it runs nothing, and every number is checked
// to be finite and within the map's bounds before a scene is built from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace velorand::content {

inline constexpr int kMapFormatVersion = 1;
// Coordinates lie within this distance of the map's centre, metres.
inline constexpr float kMapMaxExtent = 2000;

struct MapRoad {
  Vector2 from, to;  // centre line, on the ground plane (x, z)
  float width = 14;
};

enum class MapBlockKind { kBuildings, kPark, kPlaza };

struct MapBuilding {
  Vector2 position;  // centre of its footprint
  Vector3 size;      // width, height, depth
  Color color = Color::White();
};

// A raised pavement with buildings, a park or a plain plaza on it.
struct MapBlock {
  Vector2 center;
  Vector2 size;
  MapBlockKind kind = MapBlockKind::kBuildings;
  std::vector<MapBuilding> buildings;
};

enum class MapPropKind { kTree, kPalm, kLamp, kContainer, kCrane, kRock, kBarrel, kBoat };

struct MapProp {
  MapPropKind kind = MapPropKind::kTree;
  Vector3 position;
  float heading = 0;  // degrees about the vertical
  float scale = 1;
  Color color = Color::White();
};

enum class MapPlaceKind { kFuelStation, kRepairShop };

struct MapPlace {
  MapPlaceKind kind = MapPlaceKind::kFuelStation;
  Vector2 position;
};

// A rounded mound of ground rising `height` metres at its centre.
struct MapHill {
  Vector2 center;
  float radius = 50;
  float height = 10;
};

// Water over a rectangle of the ground plane (a harbour basin, a lake).
struct MapWater {
  Vector2 min, max;
  float level = -0.4f;
};

struct MapDescription {
  int format = kMapFormatVersion;
  std::string title;
  Vector3 spawn;
  float spawnHeading = 0;
  float groundSize = 1000;
  Color groundColor = Color::Rgb(96, 150, 70);
  std::string groundTexture;  // an image of the package, tiled over the ground; empty: plain colour
  bool night = false;         // starts at night
  std::vector<MapRoad> roads;
  std::vector<MapBlock> blocks;
  std::vector<MapProp> props;
  std::vector<MapPlace> places;
  std::vector<MapHill> hills;
  std::vector<MapWater> water;
};

// Reads a map description; nullopt and `error` for anything that is not one (bad JSON, a missing or
// out-of-range field, an unknown kind, too many items).
std::optional<MapDescription> ParseMapJson(std::string_view text, std::string& error);
std::string WriteMapJson(const MapDescription& map);

// Whether `name` can be an image entry of a package: "images/" and a plain file name.
bool IsPackageImageName(std::string_view name);

}  // namespace velorand::content
