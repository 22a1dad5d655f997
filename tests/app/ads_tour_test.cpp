/*
 * Runs the game headless through a scripted tour of its video ads, then checks the log for their
 * timing and the saved preferences for the unlocked colour. Both tests share PlayAdsTour and the
 * same ad configuration, and differ only in the server behind it: the content server itself, or
 * nginx serving its export.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "game/shell/data.h"
#include "platform/prefs/preference_store.h"
#include "support/content_server.h"
#include "support/process.h"
#include "support/static_server.h"

namespace velorand {
namespace {

// Game time of the first log line matching `pattern` (its one group is the seconds), or -1.
double TimeOf(const std::string& output, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(output, m, std::regex(pattern))) return -1;
  return std::stod(m[1].str());
}

// Another package comes first, so the tour finds tour-app only if the game picks the entry by its
// own id and not by position.
const char* kAds = R"({"rewards": [{"id": "other.package", "AppID": "x", "RewardID": "y"},
                                   {"id": "com.velorand.game", "AppID": "tour-app", "RewardID": "tour-timed"}]})";

// Plays the ads tour against the server at `base`: the timed videos keep their schedule in game time
// and an underglow colour is saved by its video, never by its save button, with the money untouched.
void PlayAdsTour(const std::string& base) {
  testing::TempDir data;
  const std::string dir = " --data-dir " + data.path().string();
  // A known balance, set before the run, lets the last check show that nothing was spent.
  ASSERT_EQ(testing::RunVelorand(dir + " prefs set Bank int 1000").status, 0);
  setenv("VELORAND_SERVER", base.c_str(), 1);
  auto r = testing::RunVelorand("--headless --scene City_v2 --seed 1 --seconds 150 --print-scene --script " +
                                std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/ads.tour" + dir);
  // Cleared before the first check on the run, because a failing ASSERT returns at once and would
  // leave the variable set for the next test.
  unsetenv("VELORAND_SERVER");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("no visible interface object"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("فایل JSON با موفقیت از سرور لود شد."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("configured with application id tour-app"), std::string::npos) << r.output;

  const double started = TimeOf(r.output, R"(Timed rewarded ads started at ([0-9.]+) s)");
  const double shown = TimeOf(r.output, R"(Timed rewarded ad 1 shown at ([0-9.]+) s)");
  const double closed = TimeOf(r.output, R"(Timed rewarded ad closed at ([0-9.]+) s)");
  // The time must begin with 1, which passes over a preparation logged at, say, 3.2 s and finds
  // the one about 120 s after the video closed.
  const double next = TimeOf(r.output, R"(Timed rewarded ad prepared at (1[0-9.]+) s)");
  ASSERT_GE(started, 0) << r.output;
  // A missing line gives -1, which puts the difference far outside the tolerance, so these checks
  // also catch absent events.
  EXPECT_NEAR(shown - started, 10, 0.05) << r.output;
  EXPECT_NEAR(closed, shown, 0.05) << "no game time passes under the video";
  EXPECT_NEAR(next - closed, 120, 0.05) << r.output;
  EXPECT_NE(r.output.find("Unlock ad started for AdFor_neon (item 12)"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Timed rewarded ad 2 shown"), std::string::npos) << "the tour ends before it";

  prefs::PreferenceStore store(data.path() / "prefs.sqlite3", prefs::OpenMode::kReadOnly);
  EXPECT_EQ(store.GetInt("AdFor_neon"), 1);
  EXPECT_TRUE(game::DATA::GetBool("CAR_0_NeonLightColored")) << "the video saved the colour on show";
  const Color c = game::DATA::GetColor("CAR_0_NeonLightColor");
  EXPECT_FALSE(c.r == c.g && c.g == c.b) << "the colour picked, not a grey";
  EXPECT_EQ(game::DATA::GetInt("Bank"), 1000) << "the video paid for it";
}

TEST(AdsTourTest, TimedVideosKeepTheirScheduleAndAVideoUnlocksAnUnderglowColour) {
  testing::ContentServer server({});
  ASSERT_FALSE(server.base().empty()) << server.log();
  std::ofstream(server.root() / "Ads" / "ads.json") << kAds;
  PlayAdsTour(server.base());
  // Shows that the configuration was really requested from this server, by POST.
  EXPECT_NE(server.log().find("POST /Ads/"), std::string::npos);
}

// The same tour against nginx serving the content server's export, with no program of ours.
TEST(AdsTourTest, PlaysTheSameAgainstAStockWebServerServingTheExport) {
  if (!testing::HaveNginx()) GTEST_SKIP() << "nginx is not installed (scripts/setup installs it)";
  testing::TempDir root, out;
  std::filesystem::create_directories(root.path() / "Ads");
  std::ofstream(root.path() / "server.json") << R"({"versions": {"0.1.0": "maps"}})";
  std::ofstream(root.path() / "Ads" / "ads.json") << kAds;
  testing::StaticServer nginx;
  // The export takes the server's address, so base() is read before nginx starts; nginx then
  // serves the finished folder.
  auto exported = testing::ExportContent(root.path(), out.path(), nginx.base());
  ASSERT_EQ(exported.status, 0) << exported.output;
  ASSERT_TRUE(nginx.Start(out.path())) << nginx.log();
  PlayAdsTour(nginx.base());
}

}  // namespace
}  // namespace velorand
