/*
 * Checks raycasts and box overlaps against a small scene that is rebuilt for each test: a ground
 * slab, a row of three boxes along z and a kinematic body with two child boxes. Pointers to the
 * row boxes let the tests compare results by identity. No test steps the physics itself, so the
 * queries have to see colliders as they stand right after being created, disabled or enabled
 * again.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"
#include "platform/physics/physics_world.h"

namespace velorand::testing {
namespace {

class PhysicsQueryTest : public PhysicsTest {
 protected:
  // The row at z = 5, 10 and 15 holds a plain box, one on the ignored layer and a trigger, so a
  // single ray along z can meet each kind in turn.
  void SetUp() override {
    Ground();
    near_ = &StaticBox({0, 1, 5}, {1, 1, 1}, 0, "near");
    ignored_ = &StaticBox({0, 1, 10}, {1, 1, 1}, kIgnoreRaycastLayer, "layer2");
    BoxCollider& trigger = StaticBox({0, 1, 15}, {1, 1, 1}, 0, "trigger");
    trigger.isTrigger = true;
    trigger_ = &trigger;
    // A body of two boxes side by side; a ray must name the box it hits.
    GameObject& body = world.CreateObject("compound");
    body.transform().SetPosition({10, 1, 0});
    body.AddComponent<Rigidbody>().SetKinematic(true);
    for (float x : {-1.0f, 1.0f}) {
      GameObject& part = world.CreateObject(x < 0 ? "left" : "right", &body.transform());
      part.layer = 3;
      // Puts the child boxes at world x = 9 and x = 11, on a layer of their own that can be masked
      // apart from the ground.
      part.transform().SetLocalPosition({x, 0, 0});
      part.AddComponent<BoxCollider>().size = {1, 1, 1};
    }
  }
  BoxCollider* near_ = nullptr;
  BoxCollider* ignored_ = nullptr;
  BoxCollider* trigger_ = nullptr;
};

TEST_F(PhysicsQueryTest, RaycastReportsNearestHitAndNeverLayerTwo) {
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggers triggers;
    const char* hitName;  // nullptr: no hit
    float distance;
    Vector3 normal;
  };
  // Clears bit 0 and leaves every other layer selected.
  const std::uint32_t notLayer0 = kAllLayers & ~1u;
  // Distances run to the near face, not the centre: the first box spans z = 4.5 to 5.5, so a ray
  // from z = 0 hits at 4.5. In the "even when asked" case a ray of length 5 from z = 7 ends at 12,
  // beyond the box on layer 2 but short of the trigger at 14.5, so it must find nothing.
  const Case cases[] = {
      {"first box",
       {0, 1, 0},
       {0, 0, 1},
       kInfinity,
       kAllLayers,
       QueryTriggers::kUseGlobal,
       "near",
       4.5f,
       {0, 0, -1}},
      {"ground from above",
       {0, 5, 0},
       {0, -1, 0},
       kInfinity,
       kAllLayers,
       QueryTriggers::kUseGlobal,
       "ground",
       5,
       {0, 1, 0}},
      {"too short", {0, 1, 0}, {0, 0, 1}, 3, kAllLayers, QueryTriggers::kUseGlobal, nullptr, 0, {}},
      {"layer 2 skipped, trigger hit",
       {0, 1, 7},
       {0, 0, 1},
       kInfinity,
       kAllLayers,
       QueryTriggers::kCollide,
       "trigger",
       7.5f,
       {0, 0, -1}},
      {"layer 2 skipped even when asked",
       {0, 1, 7},
       {0, 0, 1},
       5,
       kAllLayers,
       QueryTriggers::kCollide,
       nullptr,
       0,
       {}},
      {"triggers ignored",
       {0, 1, 7},
       {0, 0, 1},
       kInfinity,
       kAllLayers,
       QueryTriggers::kIgnore,
       nullptr,
       0,
       {}},
      {"mask skips layer 0",
       {0, 1, 0},
       {0, 0, 1},
       kInfinity,
       notLayer0,
       QueryTriggers::kIgnore,
       nullptr,
       0,
       {}},
      {"compound child by name",
       {11, 5, 0},
       {0, -1, 0},
       kInfinity,
       kAllLayers,
       QueryTriggers::kUseGlobal,
       "right",
       3.5f,
       {0, 1, 0}},
      {"compound child masked out",
       {11, 5, 0},
       {0, -1, 0},
       kInfinity,
       ~(1u << 3),
       QueryTriggers::kUseGlobal,
       "ground",
       5,
       {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool found = physics().Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    // A mismatch ends the test here, so the fields of hit are read only after a real hit.
    ASSERT_EQ(found, c.hitName != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject().name, c.hitName);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Works because each direction in the table has length 1.
    EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.direction * c.distance), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-3f);
  }
}

TEST_F(PhysicsQueryTest, RaycastAllIsOrderedAndOverlapBoxFindsEveryLayer) {
  // With default arguments the trigger counts as a hit, while the box between the two is skipped.
  auto hits = physics().RaycastAll({0, 1, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, near_);
  EXPECT_EQ(hits[1].collider, trigger_);

  EXPECT_EQ(physics().OverlapBox({0, 1, 5}, {0.6f, 0.4f, 0.6f}), std::vector<Collider*>{near_});
  // The layer that raycasts skip is still found by an overlap query.
  EXPECT_EQ(physics().OverlapBox({0, 1, 10}, {0.6f, 0.4f, 0.6f}), std::vector<Collider*>{ignored_});
  EXPECT_TRUE(
      physics().OverlapBox({0, 1, 15}, {0.6f, 0.4f, 0.6f}, {}, kAllLayers, QueryTriggers::kIgnore).empty());
  // The space above the first box, whose top is at y = 1.5, is empty.
  EXPECT_TRUE(physics().OverlapBox({0, 3, 5}, {0.4f, 0.4f, 0.4f}).empty());
}

TEST_F(PhysicsQueryTest, DisabledColliderIsNotHit) {
  near_->SetEnabled(false);
  RaycastHit hit;
  // With the first box disabled the ray travels on to the trigger, still passing the ignored box.
  ASSERT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 1}, hit, kInfinity, kAllLayers, QueryTriggers::kCollide));
  EXPECT_EQ(hit.collider, trigger_);
  near_->SetEnabled(true);
  ASSERT_TRUE(physics().Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, near_);
}

}  // namespace
}  // namespace velorand::testing
