#include <gtest/gtest.h>

#include <string>

#include "support/process.h"

namespace velorand {
namespace {

int HealthAfter(const std::string& output, const std::string& line) {
  size_t at = output.find(line);
  if (at == std::string::npos) return -1;
  at = output.find("health=", at);
  return at == std::string::npos ? -1 : std::stoi(output.substr(at + 7));
}

// Out of the car, the cheat menu's big jump, the parachute opened on the way down: the landing under
// it costs nothing, the same jump without it does.
TEST(ParachuteTourTest, ABigJumpUnderTheParachuteLandsUnhurtAndWithoutItHurts) {
  testing::TempDir data;
  auto r = testing::RunVelorand("--headless --scene City_v2 --seed 1 --seconds 25 --script " +
                                std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/parachute.tour --data-dir " +
                                data.path().string());
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* line : {"Player got out of the car", "Parachute opened at height"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  EXPECT_EQ(HealthAfter(r.output, "Parachute closed on landing"), 100) << r.output;
  int after = HealthAfter(r.output, "On foot: walking");
  EXPECT_GT(after, 0) << r.output;
  EXPECT_LT(after, 100) << "the second big jump, without the parachute, hurts\n" << r.output;
}

}  // namespace
}  // namespace velorand
