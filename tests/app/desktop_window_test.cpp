// The game's desktop window: starting without a display, and what it takes from the devices.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/desktop_window.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "support/process.h"

namespace velorand {
namespace {

TEST(DesktopWindowTest, WithoutADisplayTheGameSaysSoAndPointsToHeadless) {
  testing::TempDir data;
  // SDL would otherwise fall back to drawing off screen, where nobody sees the game.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + testing::VelorandBinary() +
                        " --seconds 1 --data-dir " + data.path().string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string output;
  char buffer[1024];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, n);
  int raw = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(raw), 1) << output;
  EXPECT_NE(output.find("no display"), std::string::npos) << output;
  EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

}  // namespace
}  // namespace velorand

namespace velorand {
namespace {

// Another window opening over a scripted run takes the focus from it; the key the script holds must
// stay held, or the run parts ways with the same script played headless.
TEST(DesktopWindowTest, AScriptedRunKeepsItsKeysWhenTheWindowLosesFocus) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts one)";
  struct Case {
    bool scripted;
    bool heldAfterFocusLoss;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    World world;
    app::DesktopWindow window(world);
    std::string error;
    // A display shared by many tests at once may turn a connection away; try it again shortly.
    bool opened = false;
    for (int attempt = 0; attempt < 5 && !opened; ++attempt) {
      if (attempt) SDL_Delay(200);
      opened = window.Open(320, 200, error, /*vsync=*/false);
    }
    ASSERT_TRUE(opened) << error;
    if (c.scripted) window.IgnoreDeviceInput();
    Input::State().Reset();
    Input::State().SetKey("W", true);
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&focusLost), 1);
    window.BeginFrame(world);
    EXPECT_EQ(Input::GetKey("W"), c.heldAfterFocusLoss) << (c.scripted ? "scripted" : "played");
    window.Shutdown(world);
    Input::State().Reset();
  }
}

}  // namespace
}  // namespace velorand
