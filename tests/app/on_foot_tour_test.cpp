/*
 * Runs two on-foot tours headless, each in its own process and data folder, and reads the results
 * out of the printed log. The first tour is checked for its events, remaining health and distance
 * driven, the second for where the walk ends. Numbers are parsed from the text after a known
 * label, so each label is asserted present before its offset is used.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/process.h"

namespace velorand {
namespace {

TEST(OnFootTourTest, WalksFightsBlowsUpATrafficCarFallsAndEndsDriving) {
  testing::TempDir data;
  auto r = testing::RunVelorand("--headless --script " + std::string(VELORAND_TEST_SOURCE_DIR) +
                                "/tours/on-foot.tour --seconds 90 --print-scene --seed 5 --data-dir " +
                                data.path().string());
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* line : {"Player got out of the car", "Bystander 1 knocked down", "Crate broke",
                           "Traffic car exploded", "Player got into the car", "On foot: driving"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  size_t at = r.output.find("health=");
  ASSERT_NE(at, std::string::npos) << r.output;
  // Skips the 7 characters of the label; stoi then stops at the first character that is not a
  // digit.
  int health = std::stoi(r.output.substr(at + 7));
  EXPECT_LT(health, 100) << "the fall from the lookout hurts";
  // The blast hurts only within 8 m; the car was shot from across the road.
  EXPECT_GT(health, 50);
  at = r.output.find("Player car drove ");
  ASSERT_NE(at, std::string::npos) << r.output;
  EXPECT_GT(std::stoi(r.output.substr(at + 17)), 30) << "drove off";
}

}  // namespace
}  // namespace velorand

namespace velorand {
namespace {

// The long walk away from the parked car ends on foot, far down the city's south edge road.
TEST(OnFootTourTest, WalksFarFromTheParkedCar) {
  testing::TempDir data;
  const std::string dir = " --data-dir " + data.path().string();
  // Each setting is written by its own process into the folder the tour then uses, so all three
  // must succeed before the tour starts.
  for (const char* setting : {"TrafficState int 1", "TrafficMuch int 15", "TrafficDis int 200"})
    ASSERT_EQ(testing::RunVelorand(dir + " prefs set " + setting).status, 0);
  auto r = testing::RunVelorand("--headless --scene City_v2 --seed 1 --seconds 187 --script " +
                                std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/on-foot-far.tour" + dir);
  ASSERT_EQ(r.status, 0) << r.output;
  size_t at = r.output.find("On foot: walking health=");
  ASSERT_NE(at, std::string::npos) << r.output;
  // Searching onward from the walking line keeps an earlier " at " in the log from being taken for
  // the final position.
  at = r.output.find(" at ", at);
  ASSERT_NE(at, std::string::npos) << r.output;
  float x = 0, z = 0;
  // Both numbers must convert; x is read only to get to z.
  ASSERT_EQ(std::sscanf(r.output.c_str() + at, " at %f,%f", &x, &z), 2) << r.output;
  EXPECT_LT(z, -200) << "down to the south edge road, 200 m and more from the car at the start";
}

}  // namespace
}  // namespace velorand
