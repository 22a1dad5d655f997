/*
 * Builds the whole city with its airstrip and checks that the runway is clear and inside the
 * boundary, and that one wind moves the tree crowns and the windsock. The fixture works in a fixed
 * order: the city's places give the plan, and the plan gives the strip. The tests then compare
 * those results with the physics world and the renderers' materials.
 */
#include "content/scenes/city_airstrip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/city_builder.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

class CityAirstripTest : public velorand::testing::WorldTest {
 protected:
  CityAirstripTest() {
    places = BuildCity(world);
    plan = CityAirstrip(places);
    strip = BuildAirstrip(world, plan);
    Step(1);
  }

  // Walks up the parents from the object itself, so the root counts as being under itself.
  static bool Under(const GameObject& o, const GameObject& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
      if (&t->gameObject() == &root) return true;
    return false;
  }

  CityPlaces places;
  AirstripPlan plan;
  AirstripPlaces strip;
};

TEST_F(CityAirstripTest, TheRunwayLiesInsideTheWallOnOpenGroundWithNothingSolidOnOrBesideIt) {
  for (const Vector3& end : {plan.Start(), plan.End()})
    for (float side : {-1.0f, 1.0f}) {
      // Half the width to either side of the end point, turned to the runway's heading.
      const Vector3 corner =
          end + Quaternion::Euler(0, plan.headingDeg, 0) * Vector3{side * plan.width / 2, 0, 0};
      EXPECT_LT(std::fabs(corner.x), places.boundary - 10) << "x " << corner.x;
      EXPECT_LT(std::fabs(corner.z), places.boundary - 10) << "z " << corner.z;
    }
  EXPECT_GE(plan.length, 600) << "room for a take-off run and a landing roll";
  // The runway widened by 15 m either side and 30 m past each end, from wheel height to 30 m up.
  const Vector3 half{plan.width / 2 + 15, 15, plan.length / 2 + 30};
  const auto hits =
      Physics::OverlapBox(plan.centre + Vector3{0, 15.3f, 0}, half, Quaternion::Euler(0, plan.headingDeg, 0),
                          kAllLayers, QueryTriggers::kIgnore);
  // The strip's own colliders may lie in the box; anything else solid is an obstacle.
  for (Collider* c : hits)
    EXPECT_TRUE(Under(c->gameObject(), *strip.root)) << "in the way: " << c->gameObject().name;
  EXPECT_TRUE(plan.Covers(strip.planeSpot)) << "the plane waits on the runway";
  EXPECT_FALSE(plan.Covers(places.playerSpawn));
}

TEST_F(CityAirstripTest, TheCitysWindLeansTheTreeCrownsButNotTheTrunksAndTheSockLeansToo) {
  int crowns = 0;
  for (render::MeshRenderer* r : world.FindObjectsOfType<render::MeshRenderer>()) {
    const std::string& name = r->gameObject().name;
    const Vector4 wind = r->materials.front()->GetVector("_WindDirection");
    const bool blown = wind.x != 0 || wind.z != 0;
    if (name == "StreetTreeCrowns" || name == "ParkTreeCrowns" || name == "Windsock") {
      ++crowns;
      EXPECT_TRUE(blown) << name;
      // The heading is measured from +z towards +x, so a wind along +x gives 90 degrees. The
      // result lies between -180 and 180.
      const float heading = std::atan2(wind.x, wind.z) * kRad2Deg;
      EXPECT_NEAR(heading, kCityWindHeadingDeg, 0.01f) << name << ": one wind for the whole city";
    } else {
      EXPECT_FALSE(blown) << name << " stands still";
    }
  }
  // Guards against the loop passing because few or no objects bear the expected names.
  EXPECT_GT(crowns, 20);
}

}  // namespace
}  // namespace velorand::content
