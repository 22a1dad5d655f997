// A package's map.json: a map that is accepted has every coordinate finite and within the map's
// bounds, names only images inside the package, and reads back the same after being written out.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/maps/map_description.h"
#include "fuzz_check.h"

namespace {

using namespace velorand;
using namespace velorand::content;

void CheckPoint(Vector2 p) {
  FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
  FUZZ_CHECK(std::fabs(p.x) <= kMapMaxExtent && std::fabs(p.y) <= kMapMaxExtent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto map = ParseMapJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!map) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  CheckPoint({map->spawn.x, map->spawn.z});
  FUZZ_CHECK(std::isfinite(map->groundSize) && map->groundSize > 0);
  FUZZ_CHECK(map->groundTexture.empty() || IsPackageImageName(map->groundTexture));
  for (const MapRoad& r : map->roads) {
    CheckPoint(r.from);
    CheckPoint(r.to);
    FUZZ_CHECK(r.width > 0 && r.width <= 40);
  }
  for (const MapBlock& b : map->blocks) {
    CheckPoint(b.center);
    for (const MapBuilding& h : b.buildings) {
      CheckPoint(h.position);
      FUZZ_CHECK(h.size.x >= 1 && h.size.y >= 1 && h.size.z >= 1 && h.size.y <= 200);
    }
  }
  for (const MapProp& p : map->props) {
    CheckPoint({p.position.x, p.position.z});
    FUZZ_CHECK(std::isfinite(p.scale) && p.scale > 0);
  }
  for (const MapHill& h : map->hills)
    FUZZ_CHECK(std::isfinite(h.radius) && h.radius > 0 && std::isfinite(h.height));
  const std::string written = WriteMapJson(*map);
  auto again = ParseMapJson(written, error);
  FUZZ_CHECK(again);
  FUZZ_CHECK(WriteMapJson(*again) == written);
  return 0;
}
