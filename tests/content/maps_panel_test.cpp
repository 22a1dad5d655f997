#include "content/scenes/maps_panel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "content/maps/map_package.h"
#include "game/maps/map_bundles.h"
#include "game/shell/scene_flow.h"
#include "platform/engine/application.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_factory.h"
#include "support/content_server.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

namespace fs = std::filesystem;
using prefs::PlayerPrefs;
using velorand::testing::ClickObject;
using velorand::testing::ContentServer;
using velorand::testing::PackageBytes;
using velorand::testing::TestMap;

// The bytes of a package the game opens: a small map, padded with an image entry of `padding` bytes
// that do not compress.
std::string ValidPackage(size_t padding, unsigned seed = 1) {
  velorand::testing::TempDir dir;
  const fs::path file = dir.path() / "m.vexel3d";
  std::string error;
  EXPECT_TRUE(WriteMapPackage(file, R"({"format": 1, "title": "x", "spawn": {"position": [0, 0, 0]}})",
                              {{"images/padding.bin", PackageBytes(padding, seed)}}, error))
      << error;
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The garage's map panel on a canvas of its own, talking to a content server of the test's.
class MapsPanelTest : public velorand::testing::WorldTest {
 protected:
  MapsPanelTest() {
    savedData_ = Application::persistentDataPath();
    Application::SetPersistentDataPath(data.path());
    world.System<ui::EventSystem>().readInput = false;
    GameObject& canvas = ui::CreateCanvas(world, "GarageUI");
    GameObject& panel = BuildMapsPanel(world, canvas, {0, 1}, {30, -140});
    bundles_ = panel.transform().Find("Panel")->gameObject().GetComponent<game::LoadMapBundles>();
  }
  ~MapsPanelTest() override {
    Application::SetPersistentDataPath(savedData_);
    unsetenv("VELORAND_SERVER");
  }
  void UseServer(const ContentServer& server) { setenv("VELORAND_SERVER", server.base().c_str(), 1); }

  // Frames with a little wall time each, so that the network moves; false after `seconds`.
  template <class Pred>
  bool StepUntil(Pred done, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool Shown(const char* name) {
    GameObject* o = world.Find(name);
    return o && o->activeInHierarchy();
  }
  game::LoadMapBundles& Bundles() { return *bundles_; }
  game::MapPackageDownloader& Downloader() { return *game::MapPackageDownloader::Instance(); }
  // Opens the panel and waits for the list's answer.
  bool OpenPanel() {
    ClickObject(world, "MapsButton");
    Step();
    return StepUntil([&] { return !Shown("LoadingToLoad"); });
  }
  void ClosePanel() {
    ClickObject(world, "CloseMaps");
    Step();
  }
  game::MapsCell* Cell(const std::string& name) {
    for (game::MapsCell* c : Bundles().cells())
      if (c->Map_Name == name) return c;
    return nullptr;
  }

  velorand::testing::TempDir data;
  prefs::PreferenceStore store;

 private:
  fs::path savedData_;
  Ref<game::LoadMapBundles> bundles_;
};

TEST(MapsPanelStartTest, AKilledRunsTemporaryFileIsRemoved) {
  velorand::testing::TempDir data;
  const fs::path saved = Application::persistentDataPath();
  Application::SetPersistentDataPath(data.path());
  fs::create_directories(data.path() / "Maps");
  std::ofstream(data.path() / "Maps" / "hills.vexel3d.part") << "half";
  std::ofstream(data.path() / "Maps" / "keep.vexel3d") << "whole";
  {
    World world;
    prefs::PreferenceStore store;
    GameObject& canvas = ui::CreateCanvas(world, "GarageUI");
    BuildMapsPanel(world, canvas, {0, 1}, {30, -140});
    world.Tick(1.0f / 60);
  }
  Application::SetPersistentDataPath(saved);
  EXPECT_FALSE(fs::exists(data.path() / "Maps" / "hills.vexel3d.part"));
  EXPECT_TRUE(fs::exists(data.path() / "Maps" / "keep.vexel3d"));
}

TEST_F(MapsPanelTest, ListsTheMapsDownloadsOneAndOpensIt) {
  const std::string bytes = ValidPackage(150000);
  ContentServer server({{"harbour", "بندر", "2", bytes},
                        {"../evil", "شرور", "1", "x"},
                        {"hills", "تپه‌ها", "1", PackageBytes(2000)}});
  ASSERT_FALSE(server.base().empty());
  UseServer(server);
  ASSERT_TRUE(OpenPanel());
  EXPECT_TRUE(Shown("MapScroller"));
  auto cells = Bundles().cells();
  ASSERT_EQ(cells.size(), 3u) << "two maps (the hostile name is skipped) and the coming-soon cell";
  EXPECT_TRUE(cells.back()->IsCoomingSoon);
  EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(),
                          [](const std::string& l) { return l.find("../evil") != std::string::npos; }));
  Step(2);
  game::MapsCell* harbour = Cell("harbour");
  ASSERT_NE(harbour, nullptr);
  EXPECT_EQ(harbour->MapTitle->text, "بندر");
  EXPECT_EQ(harbour->VersionText->text, "v2");
  EXPECT_TRUE(harbour->DownloadMapBtn->activeSelf());
  EXPECT_FALSE(harbour->OpenMapBtn->activeSelf());
  EXPECT_NE(harbour->DownloadBtnText->text.find(game::SizeText(static_cast<double>(bytes.size()))),
            std::string::npos)
      << harbour->DownloadBtnText->text;

  harbour->Download_Action();
  EXPECT_TRUE(Shown("DownloadingPanel"));
  EXPECT_TRUE(Downloader().isDownloading);
  Cell("hills")->Download_Action();  // ignored: one download at a time
  ASSERT_TRUE(StepUntil([&] { return !Downloader().isDownloading; }));
  EXPECT_FALSE(Shown("DownloadingPanel"));
  EXPECT_EQ(PlayerPrefs::GetString("harbour"), "2");
  EXPECT_FALSE(PlayerPrefs::HasKey("hills"));
  EXPECT_EQ(fs::file_size(data.path() / "Maps" / "harbour.vexel3d"), bytes.size());
  EXPECT_FALSE(harbour->DownloadMapBtn->activeSelf());
  EXPECT_TRUE(harbour->OpenMapBtn->activeSelf());
  EXPECT_TRUE(world.scenes().HasScene("harbour.vexel3d")) << "a downloaded map is a scene at once";

  // Opening goes through the loading screen, by the scene's name.
  GameObject& screen = world.CreateObject("LoadingScreen");
  game::LoadingScript::developmentStartScene = "none";
  screen.AddComponent<game::LoadingScript>();
  Step();
  harbour->Open_Action();
  EXPECT_TRUE(Shown("YouWantCountunePanel"));
  ClickObject(world, "OK");
  StepUntil([&] { return world.scenes().activeSceneName() == "harbour.vexel3d"; }, 5);
  game::LoadingScript::developmentStartScene.clear();
  EXPECT_EQ(world.scenes().activeSceneName(), "harbour.vexel3d");
}

TEST_F(MapsPanelTest, ServerAnswersChooseThePanelState) {
  ContentServer server({{"hills", "تپه‌ها", "1", PackageBytes(100)}});
  ASSERT_FALSE(server.base().empty());
  UseServer(server);
  struct Case {
    const char* serverJson;
    const char* shown;
  };
  const Case cases[] = {
      {R"({"versions": {"0.1.0": "maps"}})", "MapScroller"},
      {R"({"versions": {"0.1.0": "InBuild"}})", "MapsInBuild"},
      {R"({"versions": {"0.0.1": "maps"}})", "VersionNotmatch"},
      {R"({"versions": {"0.1.0": "ERROR"}})", "InternetError"},
      {"broken", "InternetError"},
  };
  const char* panels[] = {"MapScroller", "MapsInBuild", "VersionNotmatch", "InternetError", "LoadingToLoad"};
  for (const Case& c : cases) {
    std::ofstream(server.root() / "server.json") << c.serverJson;
    ASSERT_TRUE(OpenPanel()) << c.serverJson;
    for (const char* panel : panels)
      EXPECT_EQ(Shown(panel), std::string(panel) == c.shown) << c.serverJson << ": " << panel;
    ClosePanel();
    EXPECT_TRUE(Bundles().cells().empty()) << "hiding the panel destroys its cells";
  }
}

TEST_F(MapsPanelTest, NoServerShowsTheInternetErrorAndRetryRecovers) {
  ContentServer server({{"hills", "تپه‌ها", "1", PackageBytes(100)}});
  ASSERT_FALSE(server.base().empty());
  UseServer(server);
  server.Kill();
  ASSERT_TRUE(OpenPanel());
  EXPECT_TRUE(Shown("InternetError"));
  ContentServer again({{"hills", "تپه‌ها", "1", PackageBytes(100)}});
  UseServer(again);
  ClickObject(world, "Retry");
  Step();
  ASSERT_TRUE(StepUntil([&] { return Shown("MapScroller"); }));
  EXPECT_EQ(Bundles().cells().size(), 2u);
}

// Every way a download can end short leaves the map as it was: no file, no version entry, the
// download button shown again and a toast that says what happened.
TEST_F(MapsPanelTest, DownloadsThatEndShortLeaveNothingBehind) {
  enum class Action { kNone, kCancel, kKillServer };
  struct Case {
    const char* what;
    const char* catalogueExtra;
    const char* arguments;
    Action action;
    const char* toast;
  };
  const Case cases[] = {
      {"cancelled", "", "--rate 64", Action::kCancel, "بارگیری نقشه لغو شد"},
      {"server stopped mid-transfer", "", "--rate 64", Action::kKillServer, "بارگیری نقشه انجام نشد"},
      {"wrong length listed", "\"size\": 999", "", Action::kNone, "بارگیری نقشه انجام نشد"},
      {"wrong hash listed",
       "\"sha256\": \""
       "0000000000000000000000000000000000000000000000000000000000000000"
       "\"",
       "", Action::kNone, "بارگیری نقشه انجام نشد"},
  };
  for (const Case& c : cases) {
    ContentServer server({{"hills", "تپه‌ها", "1", PackageBytes(400000), c.catalogueExtra}},
                         c.arguments);
    ASSERT_FALSE(server.base().empty());
    UseServer(server);
    ASSERT_TRUE(OpenPanel()) << c.what;
    Step(2);
    game::MapsCell* hills = Cell("hills");
    ASSERT_NE(hills, nullptr) << c.what;
    hills->Download_Action();
    if (c.action != Action::kNone) {
      ASSERT_TRUE(StepUntil([&] { return Downloader().DownloadPercent->text != "0%"; })) << c.what;
    }
    if (c.action == Action::kCancel) ClickObject(world, "CancelDownload");
    if (c.action == Action::kKillServer) server.Kill();
    ASSERT_TRUE(StepUntil([&] { return !Shown("DownloadingPanel"); }, 15)) << c.what;
    EXPECT_NE(ui::Toast::Showing().find(c.toast), std::string::npos)
        << c.what << ": " << ui::Toast::Showing();
    EXPECT_FALSE(fs::exists(data.path() / "Maps" / "hills.vexel3d")) << c.what;
    EXPECT_FALSE(fs::exists(data.path() / "Maps" / "hills.vexel3d.part")) << c.what;
    EXPECT_FALSE(PlayerPrefs::HasKey("hills")) << c.what;
    EXPECT_TRUE(hills->DownloadMapBtn->activeSelf()) << c.what;
    ClosePanel();
    RunFor(4);  // the toast goes
  }
}

TEST_F(MapsPanelTest, WithdrawnMapsAreDeletedWhenThePanelOpens) {
  fs::create_directories(data.path() / "Maps");
  for (const char* file : {"Maps/old.vexel3d", "Maps/keep.vexel3d", "evil.vexel3d"})
    std::ofstream(data.path() / file) << "package";
  PlayerPrefs::SetString("old", "3");
  PlayerPrefs::SetString("keep", "1");
  ContentServer server({{"keep", "K", "1", PackageBytes(100)},
                        {"old", "O", "3", "", "\"withdrawn\": true"},
                        {"never_downloaded", "N", "1", "", "\"withdrawn\": true"},
                        {"../evil", "E", "1", "", "\"withdrawn\": true"}});
  ASSERT_FALSE(server.base().empty());
  UseServer(server);
  ASSERT_TRUE(OpenPanel());
  ASSERT_TRUE(StepUntil([&] { return !fs::exists(data.path() / "Maps" / "old.vexel3d"); }));
  Step(2);
  EXPECT_FALSE(PlayerPrefs::HasKey("old"));
  EXPECT_TRUE(fs::exists(data.path() / "Maps" / "keep.vexel3d"));
  EXPECT_EQ(PlayerPrefs::GetString("keep"), "1");
  EXPECT_TRUE(fs::exists(data.path() / "evil.vexel3d")) << "a name that leaves the folder is skipped";
  EXPECT_FALSE(Shown("LoadingDelete"));
  ASSERT_EQ(Bundles().cells().size(), 2u) << "the withdrawn map is not listed";
  EXPECT_EQ(Bundles().cells()[0]->Map_Name, "keep");
}

}  // namespace
}  // namespace velorand::content
