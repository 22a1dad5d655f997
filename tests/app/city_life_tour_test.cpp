#include <gtest/gtest.h>

#include "support/process.h"

namespace velorand {
namespace {

TEST(CityLifeTourTest, RaceFuelRepairAndPoliceLeaveThePrizeMinusTheFuel) {
  testing::TempDir data;
  const std::string dir = " --data-dir " + data.path().string();
  // The services, the police and the race, on streets of their own: traffic is another tour's subject,
  // and scripted keys cannot steer round it. A stored choice stays as it is.
  ASSERT_EQ(testing::RunVelorand(dir + " prefs set TrafficState int 0").status, 0);
  auto r = testing::RunVelorand("--headless --scene City_v2 --seed 2 --seconds 125 --print-scene --script " +
                                std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/city-life.tour" + dir);
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* line :
       {"Drag strip 0 (\"DragStrip_1\") is open", "Drag race won", "Drag prize of 25000 paid",
        "Police car 1 joins the chase", "The police lost the player's car"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  EXPECT_EQ(r.output.find("no visible interface object"), std::string::npos) << r.output;
  auto bank = testing::RunVelorand(dir + " prefs get Bank int");
  EXPECT_EQ(bank.status, 0) << bank.output;
  EXPECT_EQ(bank.output, "12500\n") << "the 25,000 prize less one 12,500 tank";
}

}  // namespace
}  // namespace velorand
