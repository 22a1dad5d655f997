/*
 * Checks the basic driving physics of cars built from a definition: speed, braking, fuel, ride
 * height and sliding. The tests write the controller's inputs directly, step the world at 50 Hz
 * and compare speeds, times and wheel states with ranges rather than exact figures. Several cars
 * can share one world, so they are spawned apart along x.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/packages/car/car_fixture.h"

namespace velorand::testing {
namespace {

using CarDrivingTest = CarTest;

TEST_F(CarDrivingTest, AcceleratesTowardsMaxspeedAndBrakesToAStop) {
  car::CarDefinition def;
  def.maxspeed = 140;
  // The ground ends at z = 1000. The 24 s run at 140 km/h covers at most about 930 m, which leaves
  // plenty of room to brake.
  car::CarController& car = DrivingCar({0, 0, -950}, def);  // a kilometre of ground ahead
  Seconds(1);                                               // settle on the springs
  car.throttleInput = 1;
  float top = 0, timeTo100 = -1;
  for (int i = 0; i < 50 * 24; ++i) {
    Steps(1);
    top = std::max(top, car.speed);
    // The step has already run, hence i + 1: i = 399 gives 8 s. If 100 is never reached the value
    // stays -1 and fails the lower bound below.
    if (timeTo100 < 0 && car.speed >= 100) timeTo100 = (i + 1) * 0.02f;
  }
  EXPECT_GE(top, 0.95f * def.maxspeed);
  EXPECT_LE(top, def.maxspeed + 1);
  EXPECT_GT(timeTo100, 4);
  EXPECT_LT(timeTo100, 15);
  EXPECT_GT(car.currentGear, 2);
  EXPECT_NEAR(car.transform().position().x, 0, 0.1f);  // straight on

  Release(car);
  car.brakeInput = 1;
  float stopTime = -1;
  for (int i = 0; i < 50 * 8 && stopTime < 0; ++i) {
    Steps(1);
    if (car.speed < 0.5f) stopTime = (i + 1) * 0.02f;
  }
  EXPECT_GT(stopTime, 2);
  EXPECT_LT(stopTime, 6);
  // A brake held at a standstill makes the automatic gearbox reverse, so it is let go before
  // checking that the car stays put.
  car.brakeInput = 0;
  Seconds(2);
  EXPECT_LT(car.speed, 0.5f);  // stays put once stopped
}

TEST_F(CarDrivingTest, NoDriveWithoutControlOrEngine) {
  struct Case {
    const char* what;
    void (*setup)(car::CarController&);
  };
  const Case cases[] = {
      {"control flag clear", [](car::CarController& c) { c.canControl = false; }},
      {"engine killed", [](car::CarController& c) { c.KillEngine(); }},
      {"tank empty",
       [](car::CarController& c) {
         c.fuelTank = 0;
         c.KillEngine();
         c.StartEngine();  // refuses without fuel
       }},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    car::CarController& car = DrivingCar({x += 10, 0, 0});
    c.setup(car);
    car.throttleInput = 1;
    car.boostInput = 2.5f;
    Seconds(3);
    EXPECT_LT(car.speed, 0.5f);
    // The cars face +z, so this catches a slow creep that the final speed alone would not show.
    EXPECT_LT(car.transform().position().z, 0.1f);
  }
}

TEST_F(CarDrivingTest, EngineStopsWhenTheTankRunsDry) {
  car::CarController& car = DrivingCar();
  car.fuelTank = 0.3f;
  car.throttleInput = 1;
  Seconds(10);
  EXPECT_FALSE(car.engineRunning);
  EXPECT_EQ(car.fuelTank, 0);
  float coasting = car.speed;
  EXPECT_GT(coasting, 10);  // it drove until the tank was empty
  car.StartEngine();
  EXPECT_FALSE(car.engineRunning);
  // The throttle is still fully down, so slowing here shows that the pedal gives no drive without
  // fuel.
  Seconds(5);
  EXPECT_LT(car.speed, coasting);
}

TEST_F(CarDrivingTest, SuspensionDistanceSetsRideHeight) {
  const float distances[] = {0.2f, 0.5f, 1.0f};
  std::vector<car::CarController*> cars;
  float x = 0;
  for (float d : distances) {
    car::CarController& car = DrivingCar({x += 10, 0, 0});
    car.SetFrontSuspensionDistance(d);
    car.SetRearSuspensionDistance(d);
    cars.push_back(&car);
  }
  Seconds(4);
  for (size_t i = 0; i < cars.size(); ++i) {
    SCOPED_TRACE(distances[i]);
    car::CarController& car = *cars[i];
    // Resting at about half the travel.
    EXPECT_NEAR(car.FrontLeftWheel->suspensionLength(), distances[i] / 2, distances[i] * 0.15f);
    EXPECT_NEAR(car.RearRightWheel->suspensionLength(), distances[i] / 2, distances[i] * 0.15f);
    if (i == 0) continue;
    // Cars rest at half their travel, so going from 0.2 to 0.5 should lift the body 0.15 m, and
    // from 0.5 to 1.0 another 0.25 m.
    float rise = car.transform().position().y - cars[i - 1]->transform().position().y;
    EXPECT_NEAR(rise, (distances[i] - distances[i - 1]) / 2, 0.05f);
  }
  // Raising only the rear tips the nose down.
  cars[0]->SetRearSuspensionDistance(1.0f);
  Seconds(3);
  EXPECT_LT(cars[0]->transform().forward().y, -0.05f);
}

TEST_F(CarDrivingTest, DriftPresetSlidesFarMoreThanSimulatorInTheSameTurn) {
  auto turn = [&](car::BehaviorType preset, float x) {
    // The preset lives in the shared settings, not on the car, so it is set before the car is
    // spawned.
    car::CarSettings::Instance().behaviorType = preset;
    car::CarController& car = DrivingCar({x, 0, 0});
    Seconds(1);
    car.throttleInput = 1;
    while (car.speed < 70)
      Steps(1);
    car.throttleInput = 0.7f;
    car.steerInput = 1;
    float most = 0;
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      most = std::max(most, std::fabs(car.SlipAngle()));
    }
    world.Destroy(car.gameObject());
    return most;
  };
  float simulator = turn(car::BehaviorType::kSimulator, 0);
  float drift = turn(car::BehaviorType::kDrift, 500);
  EXPECT_LT(simulator, 8);
  EXPECT_GT(drift, 15);
  // The ratio matters once the simulator slips more than 6 degrees: at 7, drift must pass 17.5
  // rather than just 15.
  EXPECT_GT(drift, 2.5f * simulator);
}

}  // namespace
}  // namespace velorand::testing
