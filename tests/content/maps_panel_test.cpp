/*
 * Drives the garage's map panel against a local content server and checks the files, preference
 * entries and buttons that result. The fixture points the game's data folder at a temporary
 * directory and its server address at a ContentServer, builds the panel, and steps frames until
 * the network has answered. Most tests go the same way: start a server, call UseServer, open the
 * panel, act on a cell, then compare the disk and the preferences. Opening the panel again fetches
 * the list afresh, which lets tests change what is served in between. Cells last only while the
 * panel is open, so they have to be looked up again each time.
 */
#include "content/scenes/maps_panel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "content/maps/map_package.h"
#include "game/maps/map_bundles.h"
#include "game/maps/map_entries.h"
#include "game/shell/data.h"
#include "game/shell/scene_flow.h"
#include "platform/engine/application.h"
#include "platform/net/net_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/texture.h"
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
  // The folder is deleted on return, after the bytes have been read into the result.
  velorand::testing::TempDir dir;
  const fs::path file = dir.path() / "m.vexel3d";
  std::string error;
  // Because the padding does not compress, the package is at least about as large as asked, and
  // slow transfers last long enough to interrupt. Another seed gives other bytes, which tells two
  // versions of a map apart.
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
    // Must come before the panel is built, or the panel could look for maps in the real data
    // folder.
    Application::SetPersistentDataPath(data.path());
    world.System<ui::EventSystem>().readInput = false;
    GameObject& canvas = ui::CreateCanvas(world, "GarageUI");
    GameObject& panel = BuildMapsPanel(world, canvas, {0, 1}, {30, -140});
    // The component sits on the child named "Panel", not on the object that BuildMapsPanel
    // returns.
    bundles_ = panel.transform().Find("Panel")->gameObject().GetComponent<game::LoadMapBundles>();
  }
  ~MapsPanelTest() override {
    // The path and the environment variable belong to the whole process, so they are put back for
    // the tests that follow.
    Application::SetPersistentDataPath(savedData_);
    unsetenv("VELORAND_SERVER");
  }
  // Can be called again in a test to move to another server. The variable holds only the address,
  // so the server object has to stay alive while it is used.
  void UseServer(const ContentServer& server) { setenv("VELORAND_SERVER", server.base().c_str(), 1); }

  // Frames with a little wall time each, so that the network moves; false after `seconds`.
  template <class Pred>
  bool StepUntil(Pred done, double seconds = 10) {
    // The limit is in real seconds, not game time, since the server runs by the real clock. The
    // condition is tested before the first frame, so one that already holds costs no step.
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
    // An object under a hidden parent does not count as shown, and neither does one that is
    // missing. A misspelt name therefore makes !Shown() true at once.
    return o && o->activeInHierarchy();
  }
  game::LoadMapBundles& Bundles() { return *bundles_; }
  game::MapPackageDownloader& Downloader() { return *game::MapPackageDownloader::Instance(); }
  // Opens the panel and waits for the list's answer.
  bool OpenPanel() {
    ClickObject(world, "MapsButton");
    // This frame lets the click take effect. Without it the loading sign might not be up yet, and
    // the wait would end before it began.
    Step();
    // True means only that the loading sign is gone. The list or one of the other panels may have
    // taken its place.
    return StepUntil([&] { return !Shown("LoadingToLoad"); });
  }
  void ClosePanel() {
    ClickObject(world, "CloseMaps");
    Step();
  }
  game::MapsCell* Cell(const std::string& name) {
    // Gives null for a map that is not listed. The pointer is good only until the panel is hidden,
    // which destroys the cells.
    for (game::MapsCell* c : Bundles().cells())
      if (c->Map_Name == name) return c;
    return nullptr;
  }
  // Starts a download from the cell's shown button and waits for its panel to close.
  bool DownloadAndWait(game::MapsCell& cell, double seconds = 15) {
    // A cell shows the update button when another version is installed, and the two buttons have
    // separate actions.
    if (cell.UpdateMapBtn->activeSelf()) {
      cell.Update_Action();
    } else {
      cell.Download_Action();
    }
    // True tells that the download is over, not that it worked, so tests of failing downloads use
    // this too.
    return StepUntil([&] { return !Shown("DownloadingPanel"); }, seconds);
  }
  bool Logged(std::string_view what) const {
    // Searches all the lines caught so far, so a match may come from an earlier step of the test.
    return std::any_of(logLines.begin(), logLines.end(),
                       [&](const std::string& l) { return l.find(what) != std::string::npos; });
  }
  // The files of the maps folder, by name.
  std::vector<std::string> MapsFolderFiles() const {
    std::vector<std::string> names;
    // With an error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (auto it = fs::directory_iterator(data.path() / "Maps", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
      names.push_back(it->path().filename().string());
    // Directory order is unspecified, and callers compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string ReadFile(const fs::path& p) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  velorand::testing::TempDir data;
  prefs::PreferenceStore store;

 private:
  fs::path savedData_;
  Ref<game::LoadMapBundles> bundles_;
};

// Does not use the fixture, because the leftover files must be there before the panel is built.
// Both forms of temporary name have to go, while a finished package has to stay.
TEST(MapsPanelStartTest, AKilledRunsTemporaryFileIsRemoved) {
  velorand::testing::TempDir data;
  const fs::path saved = Application::persistentDataPath();
  Application::SetPersistentDataPath(data.path());
  fs::create_directories(data.path() / "Maps");
  std::ofstream(data.path() / "Maps" / "hills.vexel3d.part") << "half";
  std::ofstream(data.path() / "Maps" / "hills.vexel3d.4242-7.part") << "half";
  std::ofstream(data.path() / "Maps" / "keep.vexel3d") << "whole";
  {
    // The inner scope ends the world and its store while the data path still points at the test's
    // folder.
    World world;
    prefs::PreferenceStore store;
    GameObject& canvas = ui::CreateCanvas(world, "GarageUI");
    BuildMapsPanel(world, canvas, {0, 1}, {30, -140});
    // One frame, so that the work the panel does on starting has run before the files are checked.
    world.Tick(1.0f / 60);
  }
  Application::SetPersistentDataPath(saved);
  EXPECT_FALSE(fs::exists(data.path() / "Maps" / "hills.vexel3d.part"));
  EXPECT_FALSE(fs::exists(data.path() / "Maps" / "hills.vexel3d.4242-7.part"));
  EXPECT_TRUE(fs::exists(data.path() / "Maps" / "keep.vexel3d"));
}

TEST_F(MapsPanelTest, ListsTheMapsDownloadsOneAndOpensIt) {
  const std::string bytes = ValidPackage(150000);
  // Each entry gives a name, a title, a version and the package's bytes. The bytes for hills are
  // no package, which does not matter, since its download is never allowed to start.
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
  // The new cells get two frames to fill in their texts and buttons.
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
  // harbour is still in transfer, so this must neither replace it nor wait behind it. That hills
  // has no preference entry afterwards proves it.
  Cell("hills")->Download_Action();  // ignored: one download at a time
  ASSERT_TRUE(StepUntil([&] { return !Downloader().isDownloading; }));
  EXPECT_FALSE(Shown("DownloadingPanel"));
  EXPECT_EQ(PlayerPrefs::GetString("harbour"), "2");
  EXPECT_FALSE(PlayerPrefs::HasKey("hills"));
  // An equal length shows that the file under its final name is complete.
  EXPECT_EQ(fs::file_size(data.path() / "Maps" / "harbour.vexel3d"), bytes.size());
  EXPECT_FALSE(harbour->DownloadMapBtn->activeSelf());
  EXPECT_TRUE(harbour->OpenMapBtn->activeSelf());
  EXPECT_TRUE(world.scenes().HasScene("harbour.vexel3d")) << "a downloaded map is a scene at once";

  // Opening goes through the loading screen, by the scene's name.
  GameObject& screen = world.CreateObject("LoadingScreen");
  // Set before the component is added, so that it is in place when the loading screen starts.
  game::LoadingScript::developmentStartScene = "none";
  screen.AddComponent<game::LoadingScript>();
  Step();
  harbour->Open_Action();
  EXPECT_TRUE(Shown("YouWantCountunePanel"));
  ClickObject(world, "OK");
  // The result is not used, because the comparison below reports a timeout with the name of the
  // scene that was active.
  StepUntil([&] { return world.scenes().activeSceneName() == "harbour.vexel3d"; }, 5);
  // The value is static and would carry over into later tests. It is cleared before the last
  // check.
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
  // The running game counts as version 0.1.0 here: under that key "maps" opens the list, while a
  // reply that knows only 0.0.1 ends in the version panel. Both an explicit ERROR and text that is
  // not JSON lead to the internet error.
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
    // All five panels are checked each time, so a panel left over from the previous case fails as
    // well.
    for (const char* panel : panels)
      EXPECT_EQ(Shown(panel), std::string(panel) == c.shown) << c.serverJson << ": " << panel;
    // The panel asks the server when it is opened, so it has to be closed before the next answer
    // can be seen.
    ClosePanel();
    EXPECT_TRUE(Bundles().cells().empty()) << "hiding the panel destroys its cells";
  }
}

TEST_F(MapsPanelTest, NoServerShowsTheInternetErrorAndRetryRecovers) {
  ContentServer server({{"hills", "تپه‌ها", "1", PackageBytes(100)}});
  ASSERT_FALSE(server.base().empty());
  UseServer(server);
  // Killed after its address was set, so the panel is pointed at a port where nothing answers.
  server.Kill();
  ASSERT_TRUE(OpenPanel());
  EXPECT_TRUE(Shown("InternetError"));
  ContentServer again({{"hills", "تپه‌ها", "1", PackageBytes(100)}});
  // The second server has an address of its own. Retry can reach it only if the address is read
  // again for the new request.
  UseServer(again);
  ClickObject(world, "Retry");
  Step();
  ASSERT_TRUE(StepUntil([&] { return Shown("MapScroller"); }));
  // The one map and the coming-soon cell.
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
  // The first two need a slow server, so that the transfer is still running when it is
  // interrupted. The other two transfer normally and fail on what the list says: 400,000 bytes
  // arrive where 999 were announced, or the hash differs.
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
    // The extra text goes into the map's catalogue entry. A new server for each case also means
    // that a killed one does not affect the next.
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
      // Once the percentage has left 0%, part of the file has arrived, so the interruption falls
      // in the middle of a transfer and not before it.
      ASSERT_TRUE(StepUntil([&] { return Downloader().DownloadPercent->text != "0%"; })) << c.what;
    }
    if (c.action == Action::kCancel) ClickObject(world, "CancelDownload");
    if (c.action == Action::kKillServer) server.Kill();
    ASSERT_TRUE(StepUntil([&] { return !Shown("DownloadingPanel"); }, 15)) << c.what;
    EXPECT_NE(ui::Toast::Showing().find(c.toast), std::string::npos)
        << c.what << ": " << ui::Toast::Showing();
    EXPECT_FALSE(fs::exists(data.path() / "Maps" / "hills.vexel3d")) << c.what;
    // An empty folder rules out partly written files under any name.
    EXPECT_TRUE(MapsFolderFiles().empty()) << c.what << ": no temporary file either";
    EXPECT_FALSE(PlayerPrefs::HasKey("hills")) << c.what;
    EXPECT_TRUE(hills->DownloadMapBtn->activeSelf()) << c.what;
    ClosePanel();
    // Three of the cases expect the same text, so a toast still on screen could pass for the next
    // one's.
    RunFor(4);  // the toast goes
  }
}

TEST_F(MapsPanelTest, WithdrawnMapsAreDeletedWhenThePanelOpens) {
  fs::create_directories(data.path() / "Maps");
  // Seen from Maps, the listed name ../evil leads to evil.vexel3d one folder up, so that file is
  // the one a careless deletion would remove.
  for (const char* file : {"Maps/old.vexel3d", "Maps/keep.vexel3d", "evil.vexel3d"})
    std::ofstream(data.path() / file) << "package";
  PlayerPrefs::SetString("old", "3");
  PlayerPrefs::SetString("keep", "1");
  // keep is installed in the listed version, old is installed and withdrawn, and never_downloaded
  // is withdrawn with nothing on disk to delete.
  ContentServer server({{"keep", "K", "1", PackageBytes(100)},
                        {"old", "O", "3", "", "\"withdrawn\": true"},
                        {"never_downloaded", "N", "1", "", "\"withdrawn\": true"},
                        {"../evil", "E", "1", "", "\"withdrawn\": true"}});
  ASSERT_FALSE(server.base().empty());
  UseServer(server);
  ASSERT_TRUE(OpenPanel());
  // The deletion may finish after the list is shown, so the test waits for the file and does not
  // look just once.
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

// A server that withdraws every entry of the save and lists maps named like them changes nothing but
// the map entries the game wrote.
TEST_F(MapsPanelTest, AHostileServerCannotTouchTheSave) {
  // The save is filled by both routes, DATA and PlayerPrefs, as their entries are named
  // differently in the store.
  game::DATA::SetInt("Bank", 30000);
  game::DATA::SetInt("CAR_Selected", 3);
  game::DATA::SetInt("CAR_3_Ring", 7);
  game::DATA::SetBool("CAR_3", true);
  PlayerPrefs::SetInt("CarSelectedByMenu", 4);
  PlayerPrefs::SetInt("ShowStart", 1);
  fs::create_directories(data.path() / "Maps");
  std::ofstream(data.path() / "Maps" / "harbour.vexel3d") << "package";
  // Records harbour the way the game does, which makes it the one entry that a withdrawal may
  // remove.
  ASSERT_TRUE(game::StoreMapVersion("harbour", "1"));
  std::map<std::string, prefs::Value> before;
  store.ForEach([&](const std::string& name, const prefs::Value& value) { before.emplace(name, value); });

  std::vector<TestMap> maps;
  // The names are taken from the store itself, so the withdrawals cover the list of map entries
  // and the stored forms of DATA's keys too.
  for (const auto& [name, value] : before)
    maps.emplace_back(name, "T", "1", "", "\"withdrawn\": true");
  // Listed, and so offered for download: names of entries that are not maps.
  std::string encrypted;
  // Takes the first stored name without a slash. One with a slash could be refused for its path,
  // and the check against existing entries would not be tested.
  for (const char* key : {"Bank", "CAR_Selected", "CAR_3_Ring", "CAR_3"})
    if (encrypted.empty() && game::DATA::en(key).find('/') == std::string::npos)
      encrypted = game::DATA::en(key);
  ASSERT_FALSE(encrypted.empty());
  for (const std::string& name : {encrypted, std::string("CarSelectedByMenu"), std::string("AdFor_decal")})
    maps.emplace_back(name, "T", "1", PackageBytes(100));
  maps.emplace_back("hills", "T", "1", PackageBytes(100));
  ContentServer server(maps);
  ASSERT_FALSE(server.base().empty());
  UseServer(server);
  ASSERT_TRUE(OpenPanel());
  // The deleted file shows that the withdrawals have been carried out, so the comparison does not
  // run too early.
  ASSERT_TRUE(StepUntil([&] { return !fs::exists(data.path() / "Maps" / "harbour.vexel3d"); }));
  Step(2);

  std::map<std::string, prefs::Value> after;
  store.ForEach([&](const std::string& name, const prefs::Value& value) { after.emplace(name, value); });
  // harbour is taken out of the old copy only, so the comparison also fails if the entry is still
  // there. The list of map entries is taken out of both, as its value may change.
  before.erase("harbour");
  before.erase(std::string(game::kMapEntriesKey));
  after.erase(std::string(game::kMapEntriesKey));
  EXPECT_EQ(after, before) << "only the map's entry is gone";
  EXPECT_EQ(game::DATA::GetInt("Bank"), 30000);
  // hills and the coming-soon cell.
  ASSERT_EQ(Bundles().cells().size(), 2u) << "the maps named like entries are refused";
  EXPECT_EQ(Bundles().cells()[0]->Map_Name, "hills");
  EXPECT_TRUE(Logged("\"CarSelectedByMenu\" was skipped"));
  EXPECT_TRUE(Logged("\"" + encrypted + "\" was skipped"));
}

// An update that fails, or is cancelled and started again, never costs the map that works.
TEST_F(MapsPanelTest, UpdatesThatFailKeepTheWorkingMap) {
  // Different lengths and seeds, so comparing the bytes tells which version is on disk.
  const std::string first = ValidPackage(60000, 1), second = ValidPackage(70000, 2);
  ContentServer server({{"harbour", "بندر", "1", first}}, "--rate 48");
  ASSERT_FALSE(server.base().empty());
  UseServer(server);
  ASSERT_TRUE(OpenPanel());
  Step(2);
  ASSERT_TRUE(DownloadAndWait(*Cell("harbour")));
  ASSERT_EQ(PlayerPrefs::GetString("harbour"), "1");
  ClosePanel();

  // Version 2 is listed, but its file is missing: the server answers 404.
  const fs::path served = server.root() / "maps" / "files" / "harbour.vexel3d";
  // The catalogue is rewritten without a file for version 2, so the update is offered but cannot
  // be fetched.
  fs::remove(served);
  server.WriteCatalogue({{"harbour", "بندر", "2", "", "\"size\": 70000"}});
  ASSERT_TRUE(OpenPanel());
  Step(2);
  ASSERT_TRUE(Cell("harbour")->UpdateMapBtn->activeSelf());
  ASSERT_TRUE(DownloadAndWait(*Cell("harbour")));
  EXPECT_NE(ui::Toast::Showing().find("بارگیری نقشه انجام نشد"), std::string::npos);
  // The old bytes and the old version number have to survive together. If only one of them did,
  // the cell would offer the wrong button.
  EXPECT_EQ(ReadFile(data.path() / "Maps" / "harbour.vexel3d"), first);
  EXPECT_EQ(PlayerPrefs::GetString("harbour"), "1");
  // The exact list also rules out a temporary file beside the working map.
  EXPECT_EQ(MapsFolderFiles(), std::vector<std::string>{"harbour.vexel3d"});
  EXPECT_TRUE(world.scenes().HasScene("harbour.vexel3d")) << "the installed map still opens";
  ClosePanel();
  RunFor(4);

  // Now it is served; the player cancels the update and starts it again at once.
  std::ofstream(served, std::ios::binary) << second;
  server.WriteCatalogue({{"harbour", "بندر", "2", second}});
  ASSERT_TRUE(OpenPanel());
  Step(2);
  game::MapsCell* harbour = Cell("harbour");
  harbour->Update_Action();
  // Waits until data has arrived, so that there is a partial transfer to cancel.
  ASSERT_TRUE(StepUntil([&] { return Downloader().DownloadPercent->text != "0%"; }));
  ClickObject(world, "CancelDownload");
  // No frame runs between the cancel and this call, so the cancelled transfer may still have
  // clearing up to do. It must not touch the new one's file or its state.
  harbour->Update_Action();
  ASSERT_TRUE(StepUntil([&] { return !Downloader().isDownloading; }, 15));
  Step(2);
  EXPECT_EQ(ReadFile(data.path() / "Maps" / "harbour.vexel3d"), second);
  EXPECT_EQ(PlayerPrefs::GetString("harbour"), "2");
  EXPECT_EQ(MapsFolderFiles(), std::vector<std::string>{"harbour.vexel3d"});
  EXPECT_TRUE(harbour->OpenMapBtn->activeSelf());
}

// A package the game cannot open is not kept, so the map can be downloaded again once it is mended.
TEST_F(MapsPanelTest, ARefusedPackageCanBeDownloadedAgain) {
  // These bytes arrive whole but are no zip, so the download itself works and the refusal comes
  // from opening the package.
  ContentServer server({{"hills", "تپه‌ها", "1", PackageBytes(5000)}});
  ASSERT_FALSE(server.base().empty());
  UseServer(server);
  ASSERT_TRUE(OpenPanel());
  Step(2);
  ASSERT_TRUE(DownloadAndWait(*Cell("hills")));
  EXPECT_NE(ui::Toast::Showing().find("بارگیری نقشه انجام نشد"), std::string::npos);
  EXPECT_TRUE(MapsFolderFiles().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("hills"));
  EXPECT_TRUE(Cell("hills")->DownloadMapBtn->activeSelf());
  EXPECT_TRUE(Logged("the package is refused"));
  ClosePanel();

  const std::string mended = ValidPackage(5000);
  // Only the file changes and the version stays 1. The cell can offer the download again because
  // the refused package left no version entry.
  std::ofstream(server.root() / "maps" / "files" / "hills.vexel3d", std::ios::binary) << mended;
  ASSERT_TRUE(OpenPanel());
  Step(2);
  ASSERT_TRUE(DownloadAndWait(*Cell("hills")));
  EXPECT_EQ(ReadFile(data.path() / "Maps" / "hills.vexel3d"), mended);
  EXPECT_EQ(PlayerPrefs::GetString("hills"), "1");
  EXPECT_TRUE(Cell("hills")->OpenMapBtn->activeSelf());
}

// A list that trickles in fails like a lost connection, and Retry fetches it again.
TEST_F(MapsPanelTest, ATricklingListShowsTheErrorPanel) {
  std::vector<TestMap> maps;
  // Twenty entries make the list long enough to be still arriving when the time limit is reached.
  for (int i = 0; i < 20; ++i)
    maps.emplace_back("map" + std::to_string(i), "T", "1", PackageBytes(100));
  ContentServer slow(maps, "--trickle 100");
  ASSERT_FALSE(slow.base().empty());
  UseServer(slow);
  // Changes a copy of the current settings, so the others keep their values. It must be done
  // before the click that sends the request.
  net::ClientSettings settings = net::Web().settings();
  settings.stallSeconds = 1;
  net::Web().Configure(settings);
  ClickObject(world, "MapsButton");
  Step();
  // Waits by hand instead of through OpenPanel, to hold the failure to 8 seconds.
  ASSERT_TRUE(StepUntil([&] { return !Shown("LoadingToLoad"); }, 8));
  EXPECT_TRUE(Shown("InternetError"));
  EXPECT_TRUE(Logged(net::HttpClient::kStallMessage));
  ContentServer fast(maps);
  UseServer(fast);
  ClickObject(world, "Retry");
  Step();
  ASSERT_TRUE(StepUntil([&] { return Shown("MapScroller"); }));
}

// A list of 20,000 maps builds a few cells and fetches the pictures of the cells in view, a few at a
// time, each kept at the size its cell shows; scrolling builds the rest, up to the list's cap.
TEST_F(MapsPanelTest, ALongListIsBuiltAsItScrolls) {
  std::vector<TestMap> maps;
  // The size is only announced, so no package has to be made for 20,000 maps.
  for (int i = 0; i < 20000; ++i)
    maps.emplace_back("map" + std::to_string(i), "T", "1", "", "\"size\": 100");
  // A slow server keeps the pictures in transfer over many frames, so that requests can be seen to
  // overlap.
  ContentServer server(maps, "--rate 16");
  ASSERT_FALSE(server.base().empty());
  // Four bytes a pixel, 5,760,000 in all, and much larger than a cell, so a picture kept at full
  // size is noticed.
  render::Image picture{1600, 900, std::vector<uint8_t>(1600 * 900 * 4, 200)};
  for (int i = 0; i < 20; ++i) {
    std::string error;
    ASSERT_TRUE(picture.SavePng(
        (server.root() / "maps" / "pictures" / ("map" + std::to_string(i) + ".png")).string(), error));
  }
  UseServer(server);
  ASSERT_TRUE(OpenPanel());
  EXPECT_TRUE(Logged("are not shown"));
  auto* view = world.Find("MapScroller")->GetComponent<ui::RectTransform>();
  // Compares only left and right, since the row scrolls sideways. Touching edges do not count:
  // with a view from 0 to 800, a cell starting at 800 is out. A width of 0 means the cell is not
  // laid out yet.
  auto inView = [&](game::MapsCell& c) {
    const Rect& v = view->screenRect();
    const Rect& r = c.gameObject().GetComponent<ui::RectTransform>()->screenRect();
    return r.width > 0 && r.xMax() > v.xMin() && r.xMin() < v.xMax();
  };
  size_t mostLoading = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    size_t loading = 0;
    for (game::MapsCell* c : Bundles().cells()) {
      loading += c->pictureLoading();
      if (c->pictureRequested()) {
        EXPECT_TRUE(inView(*c)) << c->Map_Name << " is out of view";
      }
    }
    // The peak over all frames is kept, because a limit broken for one frame would be missed at
    // the end.
    mostLoading = std::max(mostLoading, loading);
  }
  EXPECT_LE(Bundles().cells().size(), game::LoadMapBundles::kFirstCells + game::LoadMapBundles::kCellBatch);
  // Without this the upper bound would also hold if no picture were ever requested.
  EXPECT_GT(mostLoading, 0u);
  EXPECT_LE(mostLoading, game::LoadMapBundles::kMaxPictureRequests);
  ASSERT_NE(Cell("map0"), nullptr);
  EXPECT_TRUE(Cell("map0")->pictureRequested());
  ASSERT_TRUE(StepUntil([&] { return Cell("map0")->MapImage->sprite != nullptr; }));
  const Rect& box = Cell("map0")->MapImage->gameObject().GetComponent<ui::RectTransform>()->screenRect();
  const render::Texture& shown = *Cell("map0")->MapImage->sprite;
  // A cell may have a fractional size, so a box 320.5 wide allows 321 pixels.
  EXPECT_LE(shown.width(), std::ceil(box.width));
  EXPECT_LE(shown.height(), std::ceil(box.height));
  // 16:9 is about 1.778. The tolerance allows for rounding to whole pixels.
  EXPECT_NEAR(static_cast<double>(shown.width()) / shown.height(), 16.0 / 9, 0.05) << "proportions kept";

  auto& scroller = *world.Find("MapScroller")->GetComponent<ui::ScrollRect>();
  // Each round scrolls to the end and runs a frame, so more cells can be built. The 400 rounds
  // keep a list that stops growing from hanging the test.
  for (int i = 0; i < 400 && Bundles().unbuiltCount() > 0; ++i) {
    scroller.SetNormalizedPosition({0, 0});  // the far end of a right-to-left row
    Step();
  }
  EXPECT_EQ(Bundles().unbuiltCount(), 0u);
  // The cap applies to the maps, and the coming-soon cell is added to it.
  ASSERT_EQ(Bundles().cells().size(), game::kMaxListedMaps + 1);
  EXPECT_TRUE(Bundles().cells().back()->IsCoomingSoon);
}

}  // namespace
}  // namespace velorand::content
