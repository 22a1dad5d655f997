// Map packages: the zip reader, the description in it and the budget check, on bytes as a server
// could send them. Whatever the bytes, reading never crashes nor expands past its limits; what is
// accepted names only pictures inside the package, within the limits, and a map within the budget
// has a cost that adds up.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/maps/map_budget.h"
#include "content/maps/map_package.h"
#include "fuzz_check.h"

using namespace velorand::content;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Smaller than the game's limits so that each run stays quick; the checks are the same.
  PackageLimits limits;
  limits.maxPackageBytes = 4 << 20;
  limits.maxEntryBytes = 1 << 20;
  limits.maxTotalBytes = 3 << 19;
  limits.maxEntries = 64;
  std::string error;
  auto package =
      ReadMapPackageFromMemory(std::string_view(reinterpret_cast<const char*>(data), size), error, limits);
  if (!package) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  uint64_t total = 0;
  for (const auto& [name, bytes] : package->images) {
    FUZZ_CHECK(IsPackageImageName(name) && IsSafeEntryName(name));
    FUZZ_CHECK(name == package->map.groundTexture);
    FUZZ_CHECK(bytes.size() <= limits.maxEntryBytes);
    total += bytes.size();
  }
  FUZZ_CHECK(total <= limits.maxTotalBytes);
  const MapBudget budget;
  const MapCost cost = EstimateMapCost(package->map);
  FUZZ_CHECK(cost.vertices > 0 && cost.colliders > 0);
  if (!CheckMapBudget(package->map, static_cast<int>(package->images.size()), budget)) {
    FUZZ_CHECK(cost.roads <= budget.maxRoads && cost.blocks <= budget.maxBlocks);
    FUZZ_CHECK(cost.buildings <= budget.maxBuildings && cost.parkBlocks <= budget.maxParkBlocks);
    FUZZ_CHECK(cost.props <= budget.maxProps && cost.places <= budget.maxPlaces);
    FUZZ_CHECK(cost.hills <= budget.maxHills && cost.water <= budget.maxWater);
    FUZZ_CHECK(cost.vertices <= budget.maxVertices && cost.colliders <= budget.maxColliders);
  }
  return 0;
}
