/*
 * Plays a scripted tour headless from an empty data folder, then starts the program a second time
 * on the same folder to list what the first run saved.
 */
#include <gtest/gtest.h>

#include "support/process.h"

namespace velorand {
namespace {

TEST(NewPlayerTourTest, BuysCarZeroStartsWithItAndReachesTheDeveloperCorner) {
  testing::TempDir data;
  const std::string dir = " --data-dir " + data.path().string();
  auto r = testing::RunVelorand("--headless --script " + std::string(VELORAND_TEST_SOURCE_DIR) +
                                "/tours/new-player.tour --seconds 30 --print-scene --seed 1" + dir);
  ASSERT_EQ(r.status, 0) << r.output;
  // The trailing space after the scene name keeps a longer name with the same beginning from
  // matching.
  for (const char* line : {"Scene \"Garage\" loaded", "toast: DEVELOPER MODE ACTIVED !", "scene=City_v2 "})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  EXPECT_EQ(r.output.find("no visible interface object"), std::string::npos) << r.output;
  auto list = testing::RunVelorand(dir + " prefs list");
  EXPECT_EQ(list.status, 0) << list.output;
  // The tab and newline pin the whole value, so a stored 05 or 01 would not pass for 0.
  EXPECT_NE(list.output.find("CarSelectedByMenu\t0\n"), std::string::npos) << "car 0's model\n"
                                                                           << list.output;
  EXPECT_NE(list.output.find("CAR_0\tTrue\n"), std::string::npos) << "car 0 bought\n" << list.output;
}

}  // namespace
}  // namespace velorand
