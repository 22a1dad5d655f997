#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/process.h"

namespace velorand {
namespace {

// The ride of one vehicle as the log tells it: "Ride: <vehicle> rose R m, went W m, left at L m".
struct Ride {
  bool found = false;
  int rose = 0, went = 0, leftAt = 0;
};

// The first ride of the vehicle, or its last.
Ride RideOf(const std::string& log, const std::string& vehicle, bool last = false) {
  Ride r;
  const std::string key = "Ride: " + vehicle + " rose ";
  size_t at = last ? log.rfind(key) : log.find(key);
  if (at == std::string::npos) return r;
  r.found = std::sscanf(log.c_str() + at + key.size(), "%d m, went %d m, left at %d m", &r.rose, &r.went,
                        &r.leftAt) == 3;
  return r;
}

// From a fresh save, on foot: into each vehicle in turn, up and back down, along the street or off the
// runway and down again, and out. Each row is one vehicle the tour rides (its first ride); a vehicle
// added to the tour adds a row.
TEST(VehiclesTourTest, GetsIntoEachVehicleFliesItAndGetsOut) {
  testing::TempDir data;
  auto r =
      testing::RunVelorand("--headless --script " + std::string(VELORAND_TEST_SOURCE_DIR) +
                           "/tours/vehicles.tour --seconds 345 --seed 3 --data-dir " + data.path().string());
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_NE(r.output.find("Player got out of the car"), std::string::npos) << r.output;
  struct Row {
    const char* vehicle;
    int minRise;  // metres above where it was entered
    int minWent;  // metres from where it was entered to where it was left
  };
  for (Row row :
       {Row{"helicopter", 30, 0}, Row{"jetpack", 30, 0}, Row{"motorbike", 0, 200}, Row{"tank", 0, 200}}) {
    SCOPED_TRACE(row.vehicle);
    const std::string name = row.vehicle;
    size_t in = r.output.find("Player got into the " + name);
    size_t out = r.output.find("Player got out of the " + name);
    ASSERT_NE(in, std::string::npos) << r.output;
    ASSERT_NE(out, std::string::npos) << r.output;
    EXPECT_LT(in, out);
    Ride ride = RideOf(r.output, name);
    ASSERT_TRUE(ride.found) << r.output;
    if (row.minRise > 0) EXPECT_GT(ride.rose, row.minRise) << "climbed";
    EXPECT_GE(ride.went, row.minWent) << "travelled";
    EXPECT_LE(std::abs(ride.leftAt), 1) << "landed before getting out";
    // Left empty at the end.
    size_t line = r.output.find("Vehicle " + name + " at ");
    ASSERT_NE(line, std::string::npos) << r.output;
    std::string last = r.output.substr(line, r.output.find('\n', line) - line);
    EXPECT_NE(last.find(" empty"), std::string::npos) << last;
  }
  // The tank fired while it was ridden, and the shell burst somewhere.
  size_t shot = r.output.find("Tank fired shell 1");
  ASSERT_NE(shot, std::string::npos) << r.output;
  EXPECT_LT(shot, r.output.find("Player got out of the tank"));
  EXPECT_NE(r.output.find("Tank shell burst at"), std::string::npos) << r.output;
  // Last, out of the helicopter hovering at 150 m, the parachute opened high up, and down under it
  // with the health the player had.
  Ride jump = RideOf(r.output, "helicopter", true);
  ASSERT_TRUE(jump.found) << r.output;
  EXPECT_GE(jump.leftAt, 140) << "left in the air";
  size_t left = r.output.rfind("Player got out of the helicopter");
  size_t opened = r.output.find("Parachute opened at height ", left);
  ASSERT_NE(opened, std::string::npos) << r.output;
  EXPECT_GT(std::atoi(r.output.c_str() + opened + std::strlen("Parachute opened at height ")), 100);
  EXPECT_NE(r.output.find("Parachute closed on landing, health=100", opened), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Player got into the helicopter", left), std::string::npos)
      << "the press that opened the parachute did not put the player back in";
  // Landed softly and ended on foot, unhurt.
  EXPECT_NE(r.output.find("On foot: walking health=100"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace velorand
