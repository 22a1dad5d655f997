#include "content/scenes/map_scene.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/maps/map_package.h"
#include "platform/packages/car/car_controller.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/event_system.h"
#include "support/process.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

namespace fs = std::filesystem;

class MapSceneTest : public velorand::testing::WorldTest {
 protected:
  MapSceneTest() { world.System<ui::EventSystem>().readInput = false; }
  void WritePackage(const std::string& file, const MapDescription& map) {
    std::string error;
    ASSERT_TRUE(WriteMapPackage(dir.path() / file, WriteMapJson(map), {}, error)) << error;
  }
  static MapDescription Hilly() {
    MapDescription m;
    m.title = "تپه";
    m.groundSize = 400;
    m.spawn = {0, 0, -20};
    m.roads.push_back({{0, -150}, {0, 150}, 12});
    m.hills.push_back({{80, 0}, 40, 15});
    m.blocks.push_back(
        {{-40, 0}, {40, 40}, MapBlockKind::kBuildings, {{{-40, 0}, {20, 10, 20}, Color::White()}}});
    m.props.push_back({MapPropKind::kContainer, {20, 0, 20}, 30, 1, Color::White()});
    m.places.push_back({MapPlaceKind::kRepairShop, {-40, 80}});
    return m;
  }

  testing::TempDir dir;
  prefs::PreferenceStore store;
};

TEST_F(MapSceneTest, EveryPackageInTheFolderIsAScene) {
  WritePackage("hills.vexel3d", Hilly());
  WritePackage("a..b.vexel3d", Hilly());
  WritePackage("notes.zip", Hilly());
  RegisterMapScenes(world.scenes(), dir.path());
  EXPECT_TRUE(world.scenes().HasScene("hills.vexel3d"));
  EXPECT_FALSE(world.scenes().HasScene("a..b.vexel3d"));
  EXPECT_FALSE(world.scenes().HasScene("notes.zip"));
  RegisterMapScenes(world.scenes(), dir.path() / "missing");  // registers nothing, and does not throw
}

TEST_F(MapSceneTest, TheCarStartsAtTheSpawnPointAndStaysOnTheGround) {
  WritePackage("hills.vexel3d", Hilly());
  RegisterMapScenes(world.scenes(), dir.path());
  ASSERT_TRUE(world.scenes().LoadScene("hills.vexel3d"));
  Step(1, 0.0f);
  RunFor(3);
  EXPECT_EQ(world.scenes().activeSceneName(), "hills.vexel3d");
  auto* car = world.FindObjectOfType<car::CarController>();
  ASSERT_NE(car, nullptr) << "the city's play places the player's car";
  Vector3 at = car->transform().position();
  EXPECT_NEAR(at.x, 0, 3);
  EXPECT_NEAR(at.z, -20, 3);
  EXPECT_GT(at.y, -0.5f) << "the car rests on the ground";
  EXPECT_LT(at.y, 2.0f);
  EXPECT_NE(world.Find("StopGameButton"), nullptr) << "the HUD of the city";
  EXPECT_NE(world.Find("RepairShop"), nullptr);
  EXPECT_NE(world.Find("RepairShopZone"), nullptr) << "the map's repair shop works as the city's does";
  EXPECT_NE(world.Find("OutMapReset"), nullptr);
}

TEST_F(MapSceneTest, APackageDeletedOrBrokenAfterRegistrationOpensAWayBack) {
  WritePackage("gone.vexel3d", Hilly());
  RegisterMapScenes(world.scenes(), dir.path());
  std::ofstream(dir.path() / "gone.vexel3d") << "no longer a zip";
  ASSERT_TRUE(world.scenes().LoadScene("gone.vexel3d"));
  Step(1, 0.0f);
  Step(2);
  EXPECT_NE(world.Find("BackToCity"), nullptr);
  EXPECT_EQ(world.FindObjectOfType<car::CarController>(), nullptr);
}

// A development start can open a downloaded map by its scene name, through the loading screen.
TEST_F(MapSceneTest, TheGameStartsInADownloadedMapByName) {
  fs::create_directories(dir.path() / "Maps");
  std::string error;
  ASSERT_TRUE(WriteMapPackage(dir.path() / "Maps" / "hills.vexel3d", WriteMapJson(Hilly()), {}, error))
      << error;
  auto r = testing::RunVelorand("--headless --seconds 1 --print-scene --scene hills.vexel3d --data-dir " +
                                dir.path().string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("scene=hills.vexel3d"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace velorand::content
