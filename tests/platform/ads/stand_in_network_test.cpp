#include "platform/ads/stand_in_network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_video_panel.h"
#include "platform/engine/time.h"
#include "platform/ui/modal.h"
#include "support/content_server.h"
#include "support/world_fixture.h"

namespace velorand::ads {
namespace {

class StandInNetworkTest : public testing::WorldTest {
 protected:
  StandInNetworkTest() {
    // The network comes from Rewarded() and is not made per test, so a failRate or fillUrl set by
    // one test has to be cleared before the next.
    network.settings() = StandInSettings{};  // no server: every load fills unless the test says so
    owner = &world.CreateObject("Listener");
    network.onError.AddListener(*owner, [this](const std::string& m) { events.push_back("error: " + m); });
    network.onRewardedLoaded.AddListener(*owner,
                                         [this](const std::string& p) { events.push_back("loaded " + p); });
    network.onRewardedClosed.AddListener(
        *owner, [this](const RewardInfo& r) { events.push_back("closed " + r.placement); });
  }
  // Null means that no video is on screen, which the failed-load test relies on.
  AdVideoPanel* Panel() {
    GameObject* o = world.Find("RewardedVideo");
    return o ? o->GetComponent<AdVideoPanel>() : nullptr;
  }

  StandInNetwork& network = static_cast<StandInNetwork&>(Rewarded());
  GameObject* owner = nullptr;
  std::vector<std::string> events;
};

TEST_F(StandInNetworkTest, LoadsInGameTimeShowsOverAStoppedGameAndReportsOneClose) {
  network.Configure("app");
  network.Prepare("p");
  network.Prepare("p");  // a second prepare while loading changes nothing
  EXPECT_TRUE(events.empty()) << "events never arrive inside the call";
  // Stops 0.1 s short of the load time; the next run ends 0.1 s past it.
  RunFor(network.settings().loadSeconds - 0.1f);
  EXPECT_FALSE(network.IsLoaded("p"));
  RunFor(0.2f);
  EXPECT_TRUE(network.IsLoaded("p"));
  EXPECT_EQ(events, std::vector<std::string>{"loaded p"});

  // A scale other than 1 tells restoring the old value apart from merely setting it back to 1.
  Time::SetTimeScale(0.5f);
  network.Show("p");
  AdVideoPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(network.showing());
  EXPECT_FALSE(network.IsLoaded("p")) << "a shown ad is used up";
  EXPECT_EQ(Time::timeScale(), 0) << "the game stands still under the video";
  Step();
  EXPECT_TRUE(ui::AnyModalOpen()) << "the video is a modal: driving input rests";
  EXPECT_FALSE(panel->CloseButton->gameObject().activeSelf());
  panel->Close();  // too early: the button is not there yet
  EXPECT_TRUE(network.showing());
  // The time scale is 0 here, so the countdown has to run on real time for the button ever to
  // appear.
  RunFor(network.settings().videoSeconds);
  EXPECT_TRUE(panel->CloseButton->gameObject().activeInHierarchy());
  panel->CloseButton->Press();
  panel->Close();  // a second press of a closed video reports nothing more
  EXPECT_FALSE(network.showing());
  EXPECT_EQ(Time::timeScale(), 0.5f) << "the time scale from before the video";
  Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded p", "closed p"}));
  EXPECT_FALSE(ui::AnyModalOpen());
}

TEST_F(StandInNetworkTest, FailedLoadsAndUnconfiguredPreparesReportErrorsAndShowNothing) {
  network.Prepare("p");  // before Configure
  Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].rfind("error: ", 0), 0u);
  events.clear();
  network.Configure("app");
  network.settings().failRate = 1;
  network.Prepare("p");
  RunFor(network.settings().loadSeconds + 0.2f);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].rfind("error: ", 0), 0u);
  EXPECT_FALSE(network.IsLoaded("p"));
  // Nothing is loaded, so this must neither open a panel nor stop the game.
  network.Show("p");
  EXPECT_FALSE(network.showing());
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(Time::timeScale(), 1);
}

// With a fill address the server decides: at a rate of one half, every second load is refused.
TEST_F(StandInNetworkTest, TheServerDecidesWhichLoadsFill) {
  testing::ContentServer server({}, "--ads-fail-rate 0.5");
  ASSERT_FALSE(server.base().empty()) << server.log();
  network.settings().fillUrl = server.base() + "Ads/fill.php";
  network.Configure("app id");
  for (int i = 0; i < 4; ++i) {
    network.Prepare("p");
    // Taking the count after Prepare is sound only because no event arrives inside that call. The
    // frame limit ends the wait if the server never answers.
    const size_t before = events.size();
    for (int frames = 0; frames < 3000 && events.size() == before; ++frames) {
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (network.IsLoaded("p")) {
      network.Show("p");
      // Skips the countdown, since Close does nothing while time remains.
      Panel()->remaining = 0;
      Panel()->Close();
      Step();
    }
  }
  // Loads 1 and 3 fill and give two events each, loads 2 and 4 give one error each: six in all.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded p", "closed p", "error: no ad to show for p",
                                              "loaded p", "closed p", "error: no ad to show for p"}));
  EXPECT_NE(server.log().find("GET /Ads/fill.php?app=app id&placement=p"), std::string::npos) << server.log();
}

// 109 has a zero in the middle, which must be written too.
TEST(PersianDigitsTest, WritesEachDigitInPersian) {
  EXPECT_EQ(PersianDigits(0), "۰");
  EXPECT_EQ(PersianDigits(109), "۱۰۹");
}

}  // namespace
}  // namespace velorand::ads
