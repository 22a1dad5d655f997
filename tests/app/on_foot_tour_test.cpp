#include <gtest/gtest.h>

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
