/*
 * Checks, from positions alone, where the grid sends a police car: the next point to steer at on
 * the way to a goal, and the street point a car is moved onto.
 */
#include <gtest/gtest.h>

#include "content/prefabs/police_car_prefab.h"

namespace velorand::content {
namespace {

// The city's grid: roads every 90 m from -270 to 270 on both axes, 14 m wide.
TEST(StreetGridTest, PoliceRouteAlongTheStreetsAndStraightWhenNothingIsInTheWay) {
  const StreetGrid grid;
  struct Case {
    Vector3 from, goal, aim;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0, -40}, {0, 0, 150}, {0, 0, 150}, "same street: straight at the goal"},
      {{0, 0, -40}, {135, 0, 180}, {0, 0, 180}, "up this street to the goal's cross street"},
      {{135, 0, 180}, {0, 0, -40}, {0, 0, 180}, "along the cross street to the goal's street"},
      {{0, 0, 80}, {135, 0, 180}, {0, 0, 180}, "near a junction it already looks past it"},
      {{20, 0, 60}, {0, 0, 300}, {0, 0, 60}, "out of a block onto the nearest street"},
      {{400, 0, 400}, {500, 0, 300}, {500, 0, 300}, "open ground: straight"},
  };
  for (const Case& c : cases) {
    Vector3 aim = grid.NextAim(c.from, c.goal);
    EXPECT_NEAR(aim.x, c.aim.x, 1e-3) << c.why;
    EXPECT_NEAR(aim.z, c.aim.z, 1e-3) << c.why;
  }
}

TEST(StreetGridTest, APoliceCarPutBesideThePlayerLandsOnTheCrossStreetNotInTheirLane) {
  const StreetGrid grid;
  const Vector3 player{3.5f, 0, 60}, police{14, 0, 72};  // in the block ahead and to the right
  EXPECT_EQ(grid.OntoStreet(police), Vector3(0, 0, 72)) << "the nearest street is the player's";
  // x 14 is 14 m from the street at x 0, and z 72 is 18 m from the one at z 90. The player at x
  // 3.5 is within the nearer street's half width of 7 m, so the car goes to z 90.
  EXPECT_EQ(grid.OntoStreetAwayFrom(police, player), Vector3(14, 0, 90));
  EXPECT_EQ(grid.OntoStreetAwayFrom({17, 0, 400}, player), Vector3(17, 0, 400)) << "open ground";
}

}  // namespace
}  // namespace velorand::content
