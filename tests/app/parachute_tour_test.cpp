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

// The 150 m drop over the city: opened at about 100 m, it lands with health unchanged; the same drop
// without it kills.
TEST(ParachuteTourTest, TheHundredAndFiftyMetreDropOpenedAtAHundredLandsUnhurt) {
  for (bool open : {true, false}) {
    testing::TempDir data;
    std::string script =
        open ? " --script " + std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/parachute-drop.tour" : "";
    auto r = testing::RunVelorand("--headless --scene parachute-drop --seed 1 --seconds 30" + script +
                                  " --data-dir " + data.path().string());
    ASSERT_EQ(r.status, 0) << r.output;
    if (open) {
      size_t at = r.output.find("Parachute opened at height ");
      ASSERT_NE(at, std::string::npos) << r.output;
      int height = std::stoi(r.output.substr(at + 27));
      EXPECT_GE(height, 95) << r.output;
      EXPECT_LE(height, 105) << r.output;
      EXPECT_EQ(HealthAfter(r.output, "Parachute closed on landing"), 100) << r.output;
    }
    EXPECT_NE(r.output.find("Parachute drop: not gliding"), std::string::npos) << "down, and closed\n"
                                                                               << r.output;
    EXPECT_EQ(HealthAfter(r.output, "Parachute drop:"), open ? 100 : 0) << r.output;
    EXPECT_NE(r.output.find("height=0"), std::string::npos) << "on the street\n" << r.output;
  }
}

}  // namespace
}  // namespace velorand
