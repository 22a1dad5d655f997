// The content server's sample maps, opened as scenes, fill their streets with traffic and people.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/scenes/map_scene.h"
#include "game/shell/data.h"
#include "platform/core/random.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/packages/traffic/traffic_car.h"
#include "platform/packages/traffic/traffic_registry.h"
#include "platform/packages/traffic/traffic_signal.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/event_system.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// The parameter is the package's name without its extension. Each value gets a fixture, and so a
// world, of its own.
class MapTrafficTest : public velorand::testing::WorldTest,
                       public ::testing::WithParamInterface<const char*> {
 protected:
  MapTrafficTest() { world.System<ui::EventSystem>().readInput = false; }
  prefs::PreferenceStore store;
};

TEST_P(MapTrafficTest, ASampleMapHasTrafficPeopleAndSignalsOnItsRoads) {
  // A fixed seed makes the random choices repeat from run to run, which the minimum counts below
  // depend on.
  Random::Seed(5);
  // The settings have to be in place before the scene loads, so that its traffic starts with them.
  game::DATA::SetInt("TrafficState", 1);
  game::DATA::SetInt("TrafficMuch", 15);
  game::DATA::SetInt("TrafficDis", 200);
  RegisterMapScenes(world.scenes(), VELORAND_TEST_SAMPLE_MAPS);
  const std::string scene = std::string(GetParam()) + ".vexel3d";
  ASSERT_TRUE(world.scenes().LoadScene(scene));
  Step(1, 0.0f);
  RunFor(8);
  // Checked after the run, so a map that gave way to another scene stops the test before its
  // traffic is counted.
  ASSERT_EQ(world.scenes().activeSceneName(), scene);

  auto& registry = world.System<traffic::TrafficRegistry>();
  ASSERT_TRUE(registry.graph);
  const traffic::RoadGraph& graph = *registry.graph;
  EXPECT_GE(registry.cars().size(), 8u) << "traffic fills up round the player";
  EXPECT_GE(registry.pedestrians().size(), 8u);
  int onRoad = 0, moving = 0;
  for (traffic::TrafficCar* car : registry.cars()) {
    Vector3 p = car->transform().position();
    int lane = graph.NearestLane(p);
    ASSERT_GE(lane, 0);
    // The comparison adds 0 or 1. On a road 12 wide a car passes if Project gives less than 6.
    // Inside a junction it passes regardless, since there it may be away from its nearest lane.
    onRoad += graph.Project(lane, p) < graph.lanes()[lane].roadWidth / 2 || graph.InJunction(p);
    // The absolute value lets a reversing car count as moving. A car without a controller counts
    // as standing.
    moving += car->controller() && std::fabs(car->controller()->ForwardSpeed()) > 1;
  }
  EXPECT_EQ(onRoad, static_cast<int>(registry.cars().size())) << "every car drives on a road";
  // Only three have to move, because others may be waiting at the lights.
  EXPECT_GE(moving, 3) << "and they drive";
  int walking = 0;
  for (traffic::PedestrianAI* p : registry.pedestrians())
    walking += p->currentSpeed() > 0;
  EXPECT_GE(walking, 3);
  // Where three or more roads meet there are lights.
  const bool junctions = std::any_of(graph.junctions().begin(), graph.junctions().end(), [](const auto& j) {
    return j.control == traffic::JunctionControl::kSignals;
  });
  EXPECT_TRUE(junctions);
  // The graph can mark a junction as signalled without any lights standing there, so the objects
  // are checked as well.
  EXPECT_FALSE(world.FindObjectsOfType<traffic::TrafficSignal>().empty());
}

// Each name must match a package in the sample folder.
INSTANTIATE_TEST_SUITE_P(SampleMaps, MapTrafficTest, ::testing::Values("harbour", "desert_town", "hills"));

}  // namespace
}  // namespace velorand::content
