/*
 * Prices a map from its description alone. EstimateMapCost walks the lists and adds fixed vertex
 * and collider figures for their items, and CheckMapBudget compares the totals with the limits and
 * words the first one exceeded. The constants have to follow what the scene builder really makes,
 * or the estimate drifts from the true cost.
 */
#include "content/maps/map_budget.h"

#include <algorithm>
#include <cmath>

namespace velorand::content {

namespace {

// Vertices of the pieces the map scene builds them from (boxes, the tree's trunk and crown, ...).
constexpr std::int64_t kBox = 24;
constexpr std::int64_t kTree = 30 + 63;  // trunk and crown
constexpr std::int64_t kPalm = 30 + 30;
constexpr std::int64_t kLamp = 30 + kBox + kBox;
constexpr std::int64_t kCrane = 6 * kBox;
constexpr std::int64_t kRock = 48;
constexpr std::int64_t kBarrel = 46;
constexpr std::int64_t kBoat = 2 * kBox;
constexpr std::int64_t kBuilding = 2 * kBox;  // walls and roof rim
// A fuel station or repair shop, with its collider boxes; both are about this size.
constexpr std::int64_t kPlaceVertices = 2000;
constexpr std::int64_t kPlaceColliders = 16;
// The ground: a flat grid, or a finer one that hills and water shape, and the edge walls.
constexpr std::int64_t kFlatGround = 9 * 9 + 4 * kBox;
// The flat 9 by 9 grid with four walls makes 177 vertices; 97 by 97 with the same walls makes
// 9505.
constexpr std::int64_t kShapedGround = 97 * 97 + 4 * kBox;
// Lane markings: a dash every 8 metres of a road's length.
constexpr float kDashEvery = 8;

std::int64_t ParkTrees(const MapBlock& b) {
  // One tree for each 180 square metres, kept within 3 to 40: a 60 by 60 park gets 20, a 5 by 5
  // one still gets 3.
  return std::clamp(static_cast<int>(b.size.x * b.size.y / 180), 3, 40);
}

std::int64_t PropVertices(MapPropKind kind) {
  switch (kind) {
    case MapPropKind::kTree:
      return kTree;
    case MapPropKind::kPalm:
      return kPalm;
    case MapPropKind::kLamp:
      return kLamp;
    case MapPropKind::kContainer:
      return kBox;
    case MapPropKind::kCrane:
      return kCrane;
    case MapPropKind::kRock:
      return kRock;
    case MapPropKind::kBarrel:
      return kBarrel;
    case MapPropKind::kBoat:
      return kBoat;
  }
  // Reached only by a value outside the enum; it is charged as the dearest prop, so the estimate
  // errs on the high side.
  return kCrane;
}

std::int64_t PropColliders(MapPropKind kind) {
  return kind == MapPropKind::kCrane ? 4 : (kind == MapPropKind::kBoat ? 0 : 1);
}

std::string Over(const char* what, std::int64_t has, std::int64_t limit) {
  return std::string("the map has ") + std::to_string(has) + " " + what + ", more than the " +
         std::to_string(limit) + " a map may have";
}

}  // namespace

MapCost EstimateMapCost(const MapDescription& map) {
  MapCost cost;
  cost.roads = static_cast<int>(map.roads.size());
  cost.blocks = static_cast<int>(map.blocks.size());
  cost.props = static_cast<int>(map.props.size());
  cost.places = static_cast<int>(map.places.size());
  cost.hills = static_cast<int>(map.hills.size());
  cost.water = static_cast<int>(map.water.size());
  // A single hill or water area switches the whole ground to the finer grid.
  cost.vertices = map.hills.empty() && map.water.empty() ? kFlatGround : kShapedGround;
  cost.colliders = 5;  // the ground and the edge walls
  cost.vertices += kBox * static_cast<std::int64_t>(map.water.size());
  for (const MapRoad& r : map.roads) {
    const float length = (r.to - r.from).Magnitude();
    // One box for the road and one per started 8 metres: a 100 m road has 13 dashes, so 14 boxes
    // and 336 vertices. Long roads thus weigh on the vertex total even when their number is within
    // its limit.
    cost.vertices += kBox * (1 + static_cast<std::int64_t>(std::ceil(std::max(length, 0.0f) / kDashEvery)));
  }
  for (const MapBlock& b : map.blocks) {
    cost.vertices += kBox;  // the pavement
    cost.colliders += 1;
    if (b.kind == MapBlockKind::kPark) {
      ++cost.parkBlocks;
      // On top of its pavement, a 60 by 60 park adds 24 + 20 * 93 = 1884 vertices.
      cost.vertices += kBox + kTree * ParkTrees(b);
    }
    cost.buildings += static_cast<int>(b.buildings.size());
    cost.vertices += kBuilding * static_cast<std::int64_t>(b.buildings.size());
    cost.colliders += static_cast<std::int64_t>(b.buildings.size());
  }
  for (const MapProp& p : map.props) {
    cost.vertices += PropVertices(p.kind);
    cost.colliders += PropColliders(p.kind);
  }
  cost.vertices += kPlaceVertices * static_cast<std::int64_t>(map.places.size());
  cost.colliders += kPlaceColliders * static_cast<std::int64_t>(map.places.size());
  return cost;
}

std::optional<std::string> CheckMapBudget(const MapDescription& map, int textures, const MapBudget& budget) {
  const MapCost cost = EstimateMapCost(map);
  // The order decides which excess is reported when several limits are passed: the item counts
  // come before the vertex and collider sums they feed.
  const struct {
    const char* what;
    std::int64_t has, limit;
  } checks[] = {
      {"roads", cost.roads, budget.maxRoads},
      {"blocks", cost.blocks, budget.maxBlocks},
      {"buildings", cost.buildings, budget.maxBuildings},
      {"parks", cost.parkBlocks, budget.maxParkBlocks},
      {"props", cost.props, budget.maxProps},
      {"fuel stations and repair shops", cost.places, budget.maxPlaces},
      {"hills", cost.hills, budget.maxHills},
      {"water areas", cost.water, budget.maxWater},
      {"vertices", cost.vertices, budget.maxVertices},
      {"colliders", cost.colliders, budget.maxColliders},
      {"pictures", textures, budget.maxTextures},
  };
  // A total equal to its limit passes: 1500 roads fit the default budget, 1501 do not.
  for (const auto& check : checks)
    if (check.has > check.limit) return Over(check.what, check.has, check.limit);
  return std::nullopt;
}

}  // namespace velorand::content
