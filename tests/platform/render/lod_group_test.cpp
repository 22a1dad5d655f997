// Levels of detail: the choice by screen height with its band, and what the group shows.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/lod_group.h"
#include "support/world_fixture.h"

namespace velorand::render {
namespace {

TEST(LodGroupTest, ChoosesByScreenHeightHoldingTheLevelInsideTheBand) {
  // Three levels: full from 0.2 of the view's height, simple from 0.05, the last from 0.01; smaller
  // still shows none (3). The band is a tenth of an edge each way.
  const std::vector<float> heights = {0.2f, 0.05f, 0.01f};
  const struct {
    int current;
    float height;
    int chosen;
  } cases[] = {
      {0, 0.50f, 0},  {0, 0.19f, 0},   {0, 0.17f, 1},  // leaving full detail only past the band
      {1, 0.21f, 1},  {1, 0.23f, 0},                   // and coming back only past it
      {1, 0.046f, 1}, {1, 0.044f, 2},  {2, 0.054f, 2}, {2, 0.056f, 1},
      {0, 0.001f, 3}, {3, 0.0105f, 3}, {3, 0.012f, 2},  // hidden when tiny, shown again past the band
      {3, 0.9f, 0},   {0, 0.02f, 2},                    // a jump crosses several edges at once
      {-2, 0.1f, 1},  {9, 0.1f, 1},                     // an unknown current level starts from the nearest
  };
  for (const auto& c : cases)
    EXPECT_EQ(LodGroup::Choose(heights, c.current, c.height, 0.1f), c.chosen)
        << "from " << c.current << " at " << c.height;
}

class LodGroupWorldTest : public testing::WorldTest {};

TEST_F(LodGroupWorldTest, ShowsTheChosenLevelAloneAndStandsAsideWhileSuspended) {
  GameObject& eye = world.CreateObject("Camera");
  eye.tag = "MainCamera";
  Camera& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 60;
  GameObject& thing = world.CreateObject("Thing");
  thing.transform().SetPosition({0, 0, 0});
  GameObject& full = world.CreateObject("Full", &thing.transform());
  GameObject& simple = world.CreateObject("Simple", &thing.transform());
  GameObject& shared = world.CreateObject("Shared", &thing.transform());  // in both levels
  auto& lods = thing.AddComponent<LodGroup>();
  lods.size = 4;
  lods.levels = {{LodGroup::HeightAt(4, 25), {&full, &shared}}, {0, {&simple, &shared}}};
  const struct {
    float distance;
    float fieldOfView;
    bool fullShown;
  } walk[] = {{10, 60, true}, {40, 60, false}, {40, 20, true}, {24, 60, true}, {120, 60, false}};
  for (const auto& w : walk) {
    eye.transform().SetPosition({0, 0, -w.distance});
    camera.fieldOfView = w.fieldOfView;
    Step();
    SCOPED_TRACE(w.distance);
    EXPECT_EQ(full.activeSelf(), w.fullShown);
    EXPECT_EQ(simple.activeSelf(), !w.fullShown);
    EXPECT_TRUE(shared.activeSelf()) << "an object of both levels stays up";
  }
  // Suspended, it leaves what others show; resumed, it puts its levels right again.
  lods.suspended = true;
  full.SetActive(true);
  simple.SetActive(true);
  Step();
  EXPECT_TRUE(full.activeSelf() && simple.activeSelf());
  lods.suspended = false;
  Step();
  EXPECT_FALSE(full.activeSelf());
  EXPECT_TRUE(simple.activeSelf());
}

}  // namespace
}  // namespace velorand::render
