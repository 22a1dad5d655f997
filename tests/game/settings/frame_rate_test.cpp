/*
 * Checks the frame rate label, both its rounding and its change to and from the paused text, and
 * the screen size remembered from a first run. The label tests step the world at a fixed 50 frames
 * per second, so the expected rate is known.
 */
#include "game/settings/frame_rate.h"

#include <gtest/gtest.h>

#include "platform/engine/time.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/graphics.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

// 59.5 and 58.5 are exact as floats, so they are true halves: 60 and 58 are the even neighbours,
// where rounding halves up would give 59 for the second.
TEST(FrameRateTextTest, RoundsToTheNearestWholeRateWithHalvesToTheEvenOne) {
  const std::pair<float, const char*> cases[] = {{59.5f, "FPS : 60"},
                                                 {58.5f, "FPS : 58"},
                                                 {60.4f, "FPS : 60"},
                                                 {0.4f, "FPS : 0"},
                                                 {144.6f, "FPS : 145"}};
  for (auto [rate, text] : cases)
    EXPECT_EQ(FPS_GUI::FrameRateText(rate), text) << rate;
}

using FrameCounterTest = testing::WorldTest;

TEST_F(FrameCounterTest, ShowsPauseWhilePausedAndTheRateAgainSoonAfterPlayResumes) {
  auto& counter = world.CreateObject("Counter").AddComponent<FPS_GUI>();
  RunFor(1.0f, 1 / 50.0f);
  EXPECT_EQ(counter.label, "FPS : 50");
  Time::SetTimeScale(0);
  RunFor(0.7f, 1 / 50.0f);
  EXPECT_EQ(counter.label, FPS_GUI::kPaused);
  Time::SetTimeScale(1);
  // The label must be back at 50 within 0.6 seconds, not at a rate lowered by the pause.
  RunFor(0.6f, 1 / 50.0f);
  EXPECT_EQ(counter.label, "FPS : 50");
}

TEST_F(FrameCounterTest, TheFirstRunsScreenSizeIsKeptForGood) {
  prefs::PreferenceStore store;
  world.System<render::Graphics>().SetScreenSize(1920, 1080);
  world.CreateObject("A").AddComponent<PixelQualityScale>();
  Step();
  world.System<render::Graphics>().SetScreenSize(800, 600);
  // The second component starts at 800 by 600 but finds a stored size, so 1920 by 1080 stays.
  world.CreateObject("B").AddComponent<PixelQualityScale>();
  Step();
  EXPECT_EQ(prefs::PlayerPrefs::GetInt("screenresolutionWid"), 1920);
  EXPECT_EQ(prefs::PlayerPrefs::GetInt("screenresolutionHi"), 1080);
}

}  // namespace
}  // namespace velorand::game
