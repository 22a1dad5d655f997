#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.h"

namespace velorand {
namespace {

struct CityLifeRun {
  std::string output;
  std::string bank;
};

// Plays the city tour from a fresh save with the given settings stored first.
CityLifeRun PlayCityLife(const std::vector<std::string>& settings, int seed) {
  testing::TempDir data;
  const std::string dir = " --data-dir " + data.path().string();
  for (const std::string& setting : settings) {
    auto set = testing::RunVelorand(dir + " prefs set " + setting);
    EXPECT_EQ(set.status, 0) << set.output;
  }
  auto r = testing::RunVelorand("--headless --scene City_v2 --seed " + std::to_string(seed) +
                                " --seconds 137 --print-scene --script " +
                                std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/city-life.tour" + dir);
  EXPECT_EQ(r.status, 0) << r.output;
  auto bank = testing::RunVelorand(dir + " prefs get Bank int");
  EXPECT_EQ(bank.status, 0) << bank.output;
  return {r.output, bank.output};
}

void ExpectServicesRaceAndPolice(const CityLifeRun& run) {
  for (const char* line :
       {"Drag strip 0 (\"DragStrip_1\") is open", "Drag race won", "Drag prize of 25000 paid",
        "Police car 1 joins the chase", "The police lost the player's car"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  EXPECT_EQ(run.output.find("no visible interface object"), std::string::npos) << run.output;
  EXPECT_EQ(run.bank, "12500\n") << "the 25,000 prize less one 12,500 tank";
}

TEST(CityLifeTourTest, ThroughTheTrafficAPedestrianAndASignGoDownAndThePrizeLessTheFuelStays) {
  // The first-run traffic: 15 cars within 200 m, and the city's pedestrians.
  CityLifeRun run = PlayCityLife({"TrafficState int 1", "TrafficMuch int 15", "TrafficDis int 200"}, 86);
  ExpectServicesRaceAndPolice(run);
  for (const char* line : {"Pedestrian run over by the player", "Sign knocked down"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

TEST(CityLifeTourTest, OnEmptyStreetsTheServicesRaceAndPoliceLeaveThePrizeLessTheFuel) {
  // The services, the police and the race alone; a stored "off" stays as it is.
  ExpectServicesRaceAndPolice(PlayCityLife({"TrafficState int 0"}, 2));
}

}  // namespace
}  // namespace velorand
