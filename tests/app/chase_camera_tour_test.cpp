#include <gtest/gtest.h>

#include <string>

#include "support/process.h"

namespace velorand {
namespace {

// The city tour through the first-run traffic: every physics step the chase camera checks whether
// its near plane is inside another car or a person and says so in the log. Not once on the drive.
// Seed 86 is the one the city tour test plays to the end; on 32 and 33 the car meets people close
// enough that a camera which only kept out of walls ended up inside one of them.
TEST(ChaseCameraTourTest, DrivingThroughTheCityTrafficTheCameraIsNeverInsideACarOrAPerson) {
  for (int seed : {86, 32, 33}) {
    testing::TempDir data;
    const std::string dir = " --data-dir " + data.path().string();
    for (const char* setting : {"TrafficState int 1", "TrafficMuch int 15", "TrafficDis int 200"}) {
      auto set = testing::RunVelorand(dir + " prefs set " + setting);
      ASSERT_EQ(set.status, 0) << set.output;
    }
    auto r = testing::RunVelorand("--headless --scene City_v2 --seed " + std::to_string(seed) +
                                  " --seconds 137 --print-scene --script " +
                                  std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/city-life.tour" + dir);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("The chase camera is inside"), std::string::npos) << "seed " << seed << "\n"
                                                                              << r.output;
  }
}

}  // namespace
}  // namespace velorand
