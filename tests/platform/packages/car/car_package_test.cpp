#include <gtest/gtest.h>
#include <cstdio>
#include "platform/packages/car/car_fixture.h"
namespace velorand::testing {
namespace {
using CarScratch = CarTest;
TEST_F(CarScratch, Turn) {
  for (auto preset : {car::BehaviorType::kSimulator, car::BehaviorType::kDrift}) {
    car::CarSettings::Instance().behaviorType = preset;
    car::CarController& car = DrivingCar({preset == car::BehaviorType::kDrift ? 500.f : 0.f, 0, 0});
    Seconds(1);
    car.throttleInput = 1;
    while (car.speed < 70) Steps(1);
    car.throttleInput = 0.7f;
    car.steerInput = 1;
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      if (i % 10 == 0) std::printf("%d t=%.1f slip=%.1f speed=%.1f steer=%.1f up=%.2f yawrate=%.2f\n", (int)preset, i*0.02f, car.SlipAngle(), car.speed, car.SteerAngle(), car.transform().up().y, car.rigidbody()->angularVelocity().y);
    }
  }
}
}
}
