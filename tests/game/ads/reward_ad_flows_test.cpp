#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "game/ads/ad_log_texts.h"
#include "game/ads/reward_ad_config_fetcher.h"
#include "game/ads/reward_ad_timer.h"
#include "game/ads/reward_ad_unlocker.h"
#include "platform/ads/ad_video_panel.h"
#include "platform/ads/stand_in_network.h"
#include "platform/engine/time.h"
#include "platform/prefs/preference_store.h"
#include "support/content_server.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

class RewardAdFlowsTest : public testing::WorldTest {
 protected:
  // The network is reached through a free function and is not owned by the fixture, so each test
  // starts from default settings and not from a failRate another one has set.
  RewardAdFlowsTest() { network().settings() = ads::StandInSettings{}; }
  static ads::StandInNetwork& network() { return static_cast<ads::StandInNetwork&>(ads::Rewarded()); }

  // Matches only the beginning of a line, so a message still counts when details follow it.
  int Count(const std::string& start) const {
    return static_cast<int>(std::count_if(logLines.begin(), logLines.end(),
                                          [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
  }
  // Frames until `done`, with a little real time between them for answers from a server.
  bool StepUntil(const std::function<bool()>& done, double gameSeconds) {
    // The limit is in game seconds, however long the frames really take. The condition is asked
    // once more at the end, so it must give the same answer when repeated.
    const double end = Time::time() + gameSeconds;
    while (!done() && Time::time() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }
  void CloseVideo() {
    GameObject* o = world.Find("RewardedVideo");
    ASSERT_NE(o, nullptr);
    // The extra tenth of a second takes the video past its end before it is closed.
    RunFor(network().settings().videoSeconds + 0.1f);  // game time stands still meanwhile
    o->GetComponent<ads::AdVideoPanel>()->Close();
  }

  RewardAdTimer& timer = world.CreateObject("Ads").AddComponent<RewardAdTimer>();
};

// What the fetcher does with each kind of answer it can get.
TEST_F(RewardAdFlowsTest, TheFetcherTakesOnlyAListAndStartsAdsOnlyForItsPackage) {
  struct Case {
    net::Response answer;
    bool loaded;
    bool adsStarted;
    const char* log;  // the line it writes
  };
  auto ok = [](std::string body) { return net::Response{true, 200, std::move(body), ""}; };
  // Loaded and started are separate results. A well-formed list without a complete entry for
  // com.me, such as the one lacking a RewardID, still counts as loaded and ends the retries, but
  // starts no ads.
  const Case cases[] = {
      {{false, 0, "", "Connection refused"}, false, false, ad_log::kDownloadFailed},
      {{false, 500, "", ""}, false, false, ad_log::kDownloadFailed},
      {ok(R"([{"id": "com.me", "AppID": "a", "RewardID": "r"}])"), false, false, ad_log::kBadFormat},
      {ok(R"({"rewards": []})"), false, false, ad_log::kBadFormat},
      {ok(R"({"rewards": [{"id": "com.other", "AppID": "a", "RewardID": "r"}]})"), true, false,
       ad_log::kNoSuitableReward},
      {ok(R"({"rewards": [{"id": "com.me", "AppID": "a"}]})"), true, false, ad_log::kNoSuitableReward},
      {ok(R"({"rewards": [{"id": "com.me", "AppID": "a", "RewardID": "r"},
                          {"id": "com.me", "AppID": "b", "RewardID": "s"}]})"),
       true, true, ad_log::kLoaded},
  };
  for (const Case& c : cases) {
    GameObject& o = world.CreateObject("Fetcher");
    auto& t = o.AddComponent<RewardAdTimer>();
    auto& fetcher = o.AddComponent<RewardAdConfigFetcher>();
    fetcher._rewardAdTimer = &t;
    fetcher.packageName = "com.me";
    fetcher.jsonURL = "http://127.0.0.1:1/Ads/rewards.php";  // refused at once; the answer is fed below
    Step();
    // Cleared after the fetcher's first frame, so that the count below is about the fed answer
    // alone.
    logLines.clear();
    fetcher.Finished(c.answer);
    const std::string what = c.answer.body.substr(0, 60);
    EXPECT_EQ(fetcher.isLoaded, c.loaded) << what;
    EXPECT_EQ(fetcher.IsInvoking(), !c.loaded) << what << ": the 30 s retry runs until a list arrives";
    EXPECT_EQ(t.started(), c.adsStarted) << what;
    EXPECT_EQ(Count(c.log), 1) << what;
    if (c.adsStarted) {
      EXPECT_EQ(t.appID, "a") << "the first entry for the package";
      EXPECT_EQ(t.rewardedPlacement, "r");
    }
    // A failed case leaves its retry pending. The fetcher has to go before the next case, or its
    // lines could be counted there.
    world.Destroy(o);
    Step();
  }
}

TEST_F(RewardAdFlowsTest, TheFetcherAsksBeforeItLoadsAndNamesAMissingPackage) {
  auto& fetcher = world.CreateObject("Fetcher").AddComponent<RewardAdConfigFetcher>();
  fetcher.jsonURL = "http://127.0.0.1:1/";
  Step();
  EXPECT_EQ(fetcher.GetRewardForPackage("com.me"), (std::pair<std::string, std::string>{}));
  EXPECT_EQ(Count(ad_log::kNotLoadedYet), 1);
  // Finished looks up the fetcher's own package, which this list lacks, and that writes the line
  // checked next. The list itself is kept and can still be asked for other packages.
  fetcher.Finished({true, 200, R"({"rewards": [{"id": "com.other", "AppID": "a", "RewardID": "r"}]})", ""});
  EXPECT_EQ(Count(std::string(ad_log::kNoRewardForPackage) + fetcher.packageName + ad_log::kNotFoundEnd), 1);
  EXPECT_EQ(fetcher.GetRewardForPackage("com.other"), (std::pair<std::string, std::string>{"a", "r"}));
}

// Hostile answers from a real server: each attempt is one line in the log, ads stay off, and the
// retry comes 30 s later.
TEST_F(RewardAdFlowsTest, HostileAnswersLeaveAdsOffWithOneLinePerAttempt) {
  testing::ContentServer server({});
  ASSERT_FALSE(server.base().empty()) << server.log();
  struct Case {
    std::string body;
    const char* log;
    const char* why;
  };
  // The two oversized bodies are valid JSON, yet they count as failed downloads and not as a bad
  // format, because their size alone stops them.
  const Case cases[] = {
      {std::string("\x89PNG\r\n\x1a\n") + testing::PackageBytes(3000), ad_log::kBadFormat, "garbage"},
      {R"({"rewards": [{"id": ")" + std::string(1 << 20, 'x') + R"(", "AppID": "a", "RewardID": "r"}]})",
       ad_log::kDownloadFailed, "an id of 1 MB (the body is past the request's cap)"},
      {R"({"rewards": [], "pad": ")" + std::string(10 << 20, ' ') + "\"}", ad_log::kDownloadFailed, "10 MB"},
      {R"([{"id": "com.velorand.game", "AppID": "a", "RewardID": "r"}])", ad_log::kBadFormat, "a bare array"},
  };
  for (const Case& c : cases) {
    // Written before the fetcher exists, so its first request already finds this body. The unnamed
    // stream closes at the end of the statement, which puts the whole file on disk, and binary
    // mode keeps the garbage bytes as they are.
    std::ofstream(server.root() / "Ads" / "ads.json", std::ios::binary) << c.body;
    GameObject& o = world.CreateObject("Fetcher");
    auto& fetcher = o.AddComponent<RewardAdConfigFetcher>();
    fetcher._rewardAdTimer = &timer;
    fetcher.jsonURL = server.base() + "Ads/rewards.php";
    logLines.clear();
    const double start = Time::time();
    // Counts both kinds of failure, so an answer logged as the wrong kind ends the wait at once
    // and shows up in the check after it.
    auto failures = [&] { return Count(ad_log::kBadFormat) + Count(ad_log::kDownloadFailed); };
    ASSERT_TRUE(StepUntil([&] { return failures() == 1; }, 25)) << c.why;
    EXPECT_EQ(Count(c.log), 1) << c.why;
    // The 30 s run from the fetcher's start, not from the failed answer. If that answer took 2 s,
    // this waits at most 29 s more, one second past the time the retry is due.
    StepUntil([&] { return Count(ad_log::kRetry) == 1; }, 31 - (Time::time() - start));
    EXPECT_NEAR(Time::time() - start, 30, 0.1) << c.why;
    ASSERT_TRUE(StepUntil([&] { return failures() == 2; }, 25)) << c.why;
    EXPECT_EQ(Count(c.log), 2) << c.why;
    EXPECT_FALSE(fetcher.isLoaded) << c.why;
    EXPECT_FALSE(timer.started()) << c.why;
    world.Destroy(o);
    Step();
  }
}

TEST_F(RewardAdFlowsTest, TheFirstAdShowsAfterTenSecondsAndEachCloseSchedulesExactlyOneNext) {
  const double start = Time::time();
  timer.STARTAD();
  ASSERT_TRUE(StepUntil([&] { return timer.adsShown() == 1; }, 11));
  EXPECT_NEAR(Time::time() - start, 10, 0.05);
  CloseVideo();
  const double closed = Time::time();
  EXPECT_NEAR(closed - start, 10, 0.05) << "no game time passes under the video";
  const std::string prepared = "Timed rewarded ad prepared";
  ASSERT_TRUE(StepUntil([&] { return Count(prepared) == 2; }, 121));
  EXPECT_NEAR(Time::time() - closed, 120, 0.05) << "the start's own 120 s wait gave way to the close's";
  ASSERT_TRUE(StepUntil([&] { return timer.adsShown() == 2; }, 11));
  // 120 s until the next ad is prepared and 10 s more until it shows.
  EXPECT_NEAR(Time::time() - closed, 130, 0.05);
  CloseVideo();
  // 119 s stops just short of the new wait, so a leftover one would already have written a third
  // line. The next 2 s pass the 120 s mark, and exactly 3 lines then rule out two waits ending
  // together.
  RunFor(119);
  EXPECT_EQ(Count(prepared), 2) << "nothing else was waiting";
  RunFor(2);
  EXPECT_EQ(Count(prepared), 3);
}

TEST_F(RewardAdFlowsTest, AnAdThatFailedToLoadIsTriedAgainAfter120Seconds) {
  network().settings().failRate = 1;
  const double start = Time::time();
  timer.STARTAD();
  ASSERT_TRUE(StepUntil([&] { return Count("Timed rewarded ad not loaded") == 1; }, 11));
  EXPECT_NEAR(Time::time() - start, 10, 0.05);
  // Changed back only after the first failure is logged, and well before the second load, so just
  // the first attempt fails.
  network().settings().failRate = 0;
  ASSERT_TRUE(StepUntil([&] { return timer.adsShown() == 1; }, 131));
  EXPECT_NEAR(Time::time() - start, 140, 0.05) << "prepared again at 130 s, shown 10 s later";
  EXPECT_EQ(Count("Timed rewarded ad prepared"), 2);
}

TEST_F(RewardAdFlowsTest, SelectAdForKeepsThePreviousItemOutsideOneToSixteen) {
  auto& unlocker = world.CreateObject("Unlocker").AddComponent<RewardAdUnlocker>();
  struct Case {
    int index;
    AdFor expected;
  };
  // The rows share one unlocker and their order matters: 0 keeps the decal chosen by 3, while -1
  // keeps what 16 chose. AdIndex takes the number even when it is out of range, so after 0 it no
  // longer matches AdForWhat.
  const Case cases[] = {{3, AdFor::AdFor_decal},          {0, AdFor::AdFor_decal},
                        {17, AdFor::AdFor_decal},         {16, AdFor::AdFor_aviz},
                        {-1, AdFor::AdFor_aviz},          {1, AdFor::AdFor_headlightcolor},
                        {17, AdFor::AdFor_headlightcolor}};
  for (const Case& c : cases) {
    unlocker.SelectAdFor(c.index);
    EXPECT_EQ(unlocker.AdIndex, c.index);
    EXPECT_EQ(unlocker.AdForWhat, c.expected) << c.index;
  }
  // The spelling matters beyond the log: the unlock marker is stored under a key of this form, as
  // with AdFor_decal below.
  EXPECT_EQ(AdForName(AdFor::AdFor_headlightrandom), "AdFor_headlightrandom");
  EXPECT_EQ(AdForName(AdFor::AdFor_doodzacolor), "AdFor_doodzacolor");
}

TEST_F(RewardAdFlowsTest, TheUnlockMarkerIsStoredPlainWhenTheVideoStarts) {
  prefs::PreferenceStore store;
  auto& unlocker = world.CreateObject("Unlocker").AddComponent<RewardAdUnlocker>();
  Step();  // Start prepares the ad
  unlocker.SelectAdFor(3);
  unlocker.LoadReward();  // not loaded yet: prepared again, nothing stored
  EXPECT_FALSE(store.HasKey("AdFor_decal"));
  EXPECT_FALSE(network().showing());
  // Counted from the second preparation, so a full load time passes even if that call began the
  // loading again.
  RunFor(network().settings().loadSeconds + 0.1f);
  unlocker.LoadReward();
  EXPECT_EQ(store.GetInt("AdFor_decal"), 1) << "under its own name, not through the encrypted save store";
  EXPECT_TRUE(network().showing());
}

}  // namespace
}  // namespace velorand::game
