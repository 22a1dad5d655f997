/*
 * Opens map packages as scenes in a test world and looks at what they build. Tests describe a map
 * in code, write it to a temporary folder with WritePackage, register that folder and load the
 * scene by its file name. The stages are kept apart on purpose: a package can be registered and
 * still fail when its scene is built, and then a screen with a way back must appear in place of
 * the map. The vertex estimate is held against the meshes really built, and maps over the budget
 * must build nothing.
 */
#include "content/scenes/map_scene.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/maps/map_budget.h"
#include "content/maps/map_package.h"
#include "platform/packages/car/car_controller.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/event_system.h"
#include "support/process.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

namespace fs = std::filesystem;

class MapSceneTest : public velorand::testing::WorldTest {
 protected:
  MapSceneTest() { world.System<ui::EventSystem>().readInput = false; }
  // Packs no images, so the description must not name a texture. A failed assertion ends this
  // helper only, and the test goes on.
  void WritePackage(const std::string& file, const MapDescription& map) {
    std::string error;
    ASSERT_TRUE(WriteMapPackage(dir.path() / file, WriteMapJson(map), {}, error)) << error;
  }
  // A small map that fits the budget, also used as the base of the oversized ones. The spawn point
  // lies on the road along x = 0, and the hill, centred at x = 80 with radius 40, starts only at x
  // = 40, so the car begins on flat ground.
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

  // Loads a map's scene and lets it finish building.
  void Open(const std::string& file) {
    // Registration has to come first, because LoadScene finds the map by its registered name. The
    // assertion leaves only this helper, so callers check for themselves what opened.
    RegisterMapScenes(world.scenes(), dir.path());
    ASSERT_TRUE(world.scenes().LoadScene(file));
    Step(1, 0.0f);
    Step(2);
  }
  // Vertices of every mesh under the map's root, as built.
  std::int64_t BuiltVertices() {
    GameObject* root = world.Find("Map");
    // Without a root nothing was built, and the count is 0.
    if (!root) return 0;
    std::int64_t n = 0;
    // The sum runs over renderers, so a mesh shared by two of them counts twice.
    for (auto* renderer : world.FindObjectsOfType<render::MeshRenderer>())
      if (renderer->mesh && renderer->transform().IsChildOf(root->transform()))
        n += static_cast<std::int64_t>(renderer->mesh->positions.size());
    return n;
  }

  testing::TempDir dir;
  prefs::PreferenceStore store;
};

TEST_F(MapSceneTest, EveryPackageInTheFolderIsAScene) {
  WritePackage("hills.vexel3d", Hilly());
  // This file and notes.zip hold the same valid map as hills.vexel3d, so only their names can keep
  // them out.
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
  // Three seconds give the car time to settle, or to fall well below the lower bound if there is
  // no ground under it.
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
  // Opening the stream empties the file that was valid when it was registered. LoadScene still
  // succeeds, since the name is known, and the damage is found only when the scene is built.
  std::ofstream(dir.path() / "gone.vexel3d") << "no longer a zip";
  ASSERT_TRUE(world.scenes().LoadScene("gone.vexel3d"));
  Step(1, 0.0f);
  Step(2);
  EXPECT_NE(world.Find("BackToCity"), nullptr);
  EXPECT_EQ(world.FindObjectOfType<car::CarController>(), nullptr);
}

// Every kind of piece a map is made of, so that the estimate is checked against each.
MapDescription EveryPiece() {
  // A new kind of piece has to be added here, or the estimate for it goes unchecked. The pieces
  // stay within 300 of the centre, half the ground size.
  MapDescription m;
  m.title = "همه";
  m.groundSize = 600;
  m.roads.push_back({{-250, -250}, {250, 250}, 12});
  m.roads.push_back({{-100, 0}, {-99.8f, 0}, 10});  // too short to build
  m.blocks.push_back({{-150, 100}, {60, 60}, MapBlockKind::kPark, {}});
  m.blocks.push_back({{150, -100}, {30, 20}, MapBlockKind::kPlaza, {}});
  m.blocks.push_back(
      {{0, -150},
       {60, 40},
       MapBlockKind::kBuildings,
       {{{-10, -150}, {15, 30, 15}, Color::White()}, {{15, -150}, {12, 8, 20}, Color::White()}}});
  // The cast relies on the prop kinds being numbered 0 to 7, and a further kind needs a higher
  // bound. They stand 20 apart, from x = -200 to x = -60. The scale of 1.5 also tests the estimate
  // on props that are not at their natural size.
  for (int k = 0; k < 8; ++k)
    m.props.push_back({static_cast<MapPropKind>(k), {-200.0f + 20 * k, 0, 200}, 0, 1.5f, Color::White()});
  m.places.push_back({MapPlaceKind::kFuelStation, {200, 150}});
  m.places.push_back({MapPlaceKind::kRepairShop, {200, 50}});
  m.hills.push_back({{-200, -200}, 40, 10});
  m.water.push_back({{250, -290}, {290, -200}});
  return m;
}

// The budget is only as good as the estimate: it must never count less than the builder makes, or a
// map could slip under it and still build more.
TEST_F(MapSceneTest, TheEstimateCoversWhatTheSampleMapsAndEveryPieceBuild) {
  std::vector<fs::path> packages;
  for (const auto& entry : fs::directory_iterator(VELORAND_TEST_SAMPLE_MAPS))
    if (entry.path().extension() == ".vexel3d") packages.push_back(entry.path());
  // Adding or removing a sample map means changing this number.
  ASSERT_EQ(packages.size(), 3u) << "the content server's sample maps";
  WritePackage("every_piece.vexel3d", EveryPiece());
  packages.push_back(dir.path() / "every_piece.vexel3d");
  for (const fs::path& path : packages) {
    // The order of a directory listing is unspecified, so a failure has to name its package.
    SCOPED_TRACE(path.filename().string());
    std::string error;
    auto package = ReadMapPackage(path, error);
    ASSERT_TRUE(package) << error;
    EXPECT_EQ(CheckMapBudget(package->map, static_cast<int>(package->images.size())), std::nullopt);
    const std::int64_t estimate = EstimateMapCost(package->map).vertices;
    // Open registers only the temporary folder, so sample maps are copied there. The package of
    // every piece is already in it, and copying it onto itself would throw.
    if (path.parent_path() != dir.path()) fs::copy_file(path, dir.path() / path.filename());
    Open(path.filename().string());
    // Has to be checked before counting: a map that did not open builds 0 vertices, and any
    // estimate would pass the lower bound.
    ASSERT_NE(world.FindObjectOfType<car::CarController>(), nullptr) << "the map opened";
    const std::int64_t built = BuiltVertices();
    // With 10,000 vertices built, an estimate from 10,000 to 20,000 passes.
    EXPECT_GE(estimate, built);
    EXPECT_LE(estimate, built * 2) << "an estimate far above the truth refuses maps that would fit";
  }
}

// Within every limit of the package reader and the description parser, and each 2 MB or so: built,
// the first took 7 GB of memory.
TEST_F(MapSceneTest, AMapOverTheBudgetIsRefusedBeforeAnythingIsBuilt) {
  // The description allows 20,000 items of a kind; Hilly() brings one of each.
  MapDescription roads = Hilly();
  // With Hilly()'s own road this makes exactly 20,000, so the parser still takes the map. The ends
  // slide from -1900 to about 1900 on one side and back on the other, so these roads all cross at
  // the centre.
  for (int i = 0; i < 19999; ++i)
    roads.roads.push_back({{-1900, -1900 + 0.19f * i}, {1900, 1900 - 0.19f * i}, 12});
  MapDescription parks = Hilly();
  // A grid of 140 columns: i % 140 is the column and i / 140, in whole numbers, the row. The step
  // of 26 leaves a gap of 1 between blocks of 25, and the last row, 142, lies at 1892.
  for (int i = 0; i < 19999; ++i)
    parks.blocks.push_back(
        {{-1800.0f + i % 140 * 26, -1800.0f + i / 140 * 26}, {25, 25}, MapBlockKind::kPark, {}});
  MapDescription longRoads = Hilly();  // few, but a lane marking every 8 metres of them
  // Each runs from corner to corner or nearly so, between about 5,350 and 5,630 metres. At one
  // marking every 8 metres that is roughly 670 to 700 a road, and more than 260,000 in all.
  for (int i = 0; i < 400; ++i)
    longRoads.roads.push_back({{-1990, -1990 + i * 0.5f}, {1990, 1990 - i * 0.5f}, 12});
  MapDescription cranes = Hilly();
  // Rows of 100, 38 apart. The 7,001 props are well under the count the description allows, so it
  // is what a crane costs to build that goes over the budget.
  for (int i = 0; i < 7000; ++i)
    cranes.props.push_back(
        {MapPropKind::kCrane, {-1900.0f + i % 100 * 38, 0, -1900.0f + i / 100 * 38}, 0, 1, Color::White()});
  // Pointers, so that these large descriptions are not copied.
  const std::pair<const char*, const MapDescription*> cases[] = {
      {"roads", &roads}, {"parks", &parks}, {"long_roads", &longRoads}, {"cranes", &cranes}};
  for (const auto& [name, map] : cases) {
    SCOPED_TRACE(name);
    const std::string file = std::string(name) + ".vexel3d";
    WritePackage(file, *map);
    // Loading still has to succeed here, because the budget is applied when the scene is built and
    // not when the folder is registered.
    Open(file);
    EXPECT_EQ(world.Find("Map"), nullptr) << "nothing of the map is built";
    EXPECT_EQ(world.FindObjectOfType<car::CarController>(), nullptr);
    GameObject* title = world.Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(world.Find("BackToGarage"), nullptr);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
      return line.find("too large") != std::string::npos;
    }));
  }
}

// A development start can open a downloaded map by its scene name, through the loading screen.
TEST_F(MapSceneTest, TheGameStartsInADownloadedMapByName) {
  // The program gets the parent folder as its data directory and looks for packages in Maps below
  // it.
  fs::create_directories(dir.path() / "Maps");
  std::string error;
  ASSERT_TRUE(WriteMapPackage(dir.path() / "Maps" / "hills.vexel3d", WriteMapJson(Hilly()), {}, error))
      << error;
  // This runs the game as a separate process, so it finds the map by itself and not through this
  // test's world.
  auto r = testing::RunVelorand("--headless --seconds 1 --print-scene --scene hills.vexel3d --data-dir " +
                                dir.path().string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("scene=hills.vexel3d"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace velorand::content
