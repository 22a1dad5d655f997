#include "platform/packages/traffic/cell_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velorand::traffic {
namespace {

struct Thing {
  Vector3 at;
};

// Whatever the spread of the things, a rectangle's answer holds every thing inside it: those at the
// edge of the span, outside it, far off (wider cells) and at a place that is not a number (asked about
// anywhere, never lost).
TEST(CellGridTest, ARectangleMeetsEveryThingInsideItWhereverThingsStand) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::vector<Vector3> places;
  };
  const Case cases[] = {
      {"one", {{3, 0, 4}}},
      {"a row on a cell edge", {{0, 0, 0}, {16, 0, 0}, {32, 0, 0}, {48, 0, 16}}},
      {"one far off", {{0, 0, 0}, {5, 0, 5}, {1e5f, 0, -1e5f}}},
      {"not a number", {{0, 0, 0}, {40, 0, 40}, {std::nanf(""), 0, 3}, {20, 0, inf}}},
  };
  for (const Case& c : cases) {
    std::vector<Thing> things;
    for (Vector3 p : c.places)
      things.push_back({p});
    std::vector<Thing*> items;
    for (Thing& t : things)
      items.push_back(&t);
    CellGrid<Thing> grid;
    grid.Build(items, 16, [](Thing& t) { return t.at; });
    ASSERT_EQ(grid.size(), things.size()) << c.what;
    for (const Thing& t : things) {
      const bool finite = std::isfinite(t.at.x) && std::isfinite(t.at.z);
      // A small box round a finite thing, and one reaching far past the span from it; for the
      // others, the whole plane.
      const Vector3 near{0.5f, 0, 0.5f}, far{1e4f, 0, 1e4f};
      const std::pair<Vector3, Vector3> boxes[] = {
          {t.at - near, t.at + near}, {t.at - near, t.at + far}, {t.at - far, t.at + near}};
      for (auto [lo, hi] : boxes) {
        if (!finite) {
          lo = {-inf, 0, -inf};
          hi = {inf, 0, inf};
        }
        int seen = 0;
        grid.ForEachIn(lo.x, lo.z, hi.x, hi.z, [&](Thing* found) { seen += found == &t; });
        EXPECT_EQ(seen, 1) << c.what << " at " << t.at.x << "," << t.at.z;
      }
    }
    // A rectangle that is no rectangle asks nothing.
    int any = 0;
    grid.ForEachIn(std::nanf(""), 0, 10, 10, [&](Thing*) { ++any; });
    grid.ForEachIn(10, 10, 0, 0, [&](Thing*) { ++any; });
    EXPECT_EQ(any, 0) << c.what;
  }
}

}  // namespace
}  // namespace velorand::traffic
