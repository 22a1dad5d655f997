/*
 * Builds a small map package, offers it to the game over HTTP and plays a tour that downloads it
 * in the garage and drives in it. The first test uses the content server directly, the second a
 * plain nginx serving files exported from that server. The game learns the address from
 * VELORAND_SERVER, which has to be set before it starts. Success is read from the log and from the
 * size of the downloaded file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "content/maps/map_package.h"
#include "support/content_server.h"
#include "support/process.h"
#include "support/static_server.h"

namespace velorand {
namespace {

namespace fs = std::filesystem;

TEST(MapsTourTest, DownloadsAMapFromTheGarageAndDrivesInIt) {
  testing::TempDir work;
  content::MapDescription map;
  map.title = "بندر";
  map.groundSize = 600;
  // The car starts on the road: x = 0 and z = -100 lie on its line from -250 to 250.
  map.spawn = {0, 0, -100};
  map.roads.push_back({{0, -250}, {0, 250}, 14});
  map.places.push_back({content::MapPlaceKind::kFuelStation, {40, 0}});
  std::string error;
  ASSERT_TRUE(
      content::WriteMapPackage(work.path() / "harbour.vexel3d", content::WriteMapJson(map), {}, error));
  std::ifstream in(work.path() / "harbour.vexel3d", std::ios::binary);
  // Reads the whole file into memory, the empty braces being the end iterator. The server is given
  // these bytes, and their count is compared with the download later.
  const std::string package{std::istreambuf_iterator<char>(in), {}};

  testing::ContentServer server({{"harbour", "بندر", "1", package}});
  ASSERT_FALSE(server.base().empty()) << server.log();
  // The game inherits this variable from the test process, so it must be set before the run.
  setenv("VELORAND_SERVER", server.base().c_str(), 1);
  // Kept apart from the package written above, so a file found under this folder can only have
  // come through the game.
  const fs::path data = work.path() / "data";
  auto r = testing::RunVelorand("--headless --scene Garage --seed 1 --seconds 52 --print-scene --script " +
                                std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/maps.tour --data-dir " +
                                data.string());
  // Cleared before the first ASSERT on the run, because a failing ASSERT returns at once and would
  // leave the address set for later tests.
  unsetenv("VELORAND_SERVER");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Map downloaded: harbour version 1"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("scene=harbour.vexel3d"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("no visible interface object"), std::string::npos) << r.output;
  EXPECT_EQ(fs::file_size(data / "Maps" / "harbour.vexel3d"), package.size());
  size_t at = r.output.find("Player car drove ");
  ASSERT_NE(at, std::string::npos) << r.output;
  // Skips the 17 characters of "Player car drove " to reach the number.
  EXPECT_GT(std::stoi(r.output.substr(at + 17)), 20) << "drove off in the map";
}

// The same tour against nginx serving the content server's export: the list, the picture and the
// package (checked against its hash in the list) come from plain files.
TEST(MapsTourTest, DownloadsTheMapFromAStockWebServerServingTheExport) {
  if (!testing::HaveNginx()) GTEST_SKIP() << "nginx is not installed (scripts/setup installs it)";
  testing::TempDir work;
  content::MapDescription map;
  map.title = "بندر";
  map.groundSize = 600;
  map.spawn = {0, 0, -100};
  map.roads.push_back({{0, -250}, {0, 250}, 14});
  std::string error;
  ASSERT_TRUE(
      content::WriteMapPackage(work.path() / "harbour.vexel3d", content::WriteMapJson(map), {}, error));
  std::ifstream in(work.path() / "harbour.vexel3d", std::ios::binary);
  const std::string package{std::istreambuf_iterator<char>(in), {}};
  testing::ContentServer live({{"harbour", "بندر", "1", package}});
  testing::StaticServer nginx;
  // The export is given nginx's address, so that address has to be known before nginx runs; nginx
  // can start only afterwards, once the folder it serves is filled.
  auto exported = testing::ExportContent(live.root(), work.path() / "export", nginx.base());
  ASSERT_EQ(exported.status, 0) << exported.output;
  live.Stop();  // the game talks to nginx alone
  ASSERT_TRUE(nginx.Start(work.path() / "export")) << nginx.log();

  setenv("VELORAND_SERVER", nginx.base().c_str(), 1);
  const fs::path data = work.path() / "data";
  auto r = testing::RunVelorand("--headless --scene Garage --seed 1 --seconds 52 --print-scene --script " +
                                std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/maps.tour --data-dir " +
                                data.string());
  unsetenv("VELORAND_SERVER");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Map downloaded: harbour version 1"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("scene=harbour.vexel3d"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("no visible interface object"), std::string::npos) << r.output;
  // Equal sizes show that the package arrived whole through the export and nginx.
  EXPECT_EQ(fs::file_size(data / "Maps" / "harbour.vexel3d"), package.size());
}

}  // namespace
}  // namespace velorand
