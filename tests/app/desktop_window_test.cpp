// Starting the game where there is no display says so and points to the headless mode.
#include <gtest/gtest.h>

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
