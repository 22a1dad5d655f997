// A flat, two-kilometre ground and cars built from the package's default definition, stepped at
// 50 Hz with one physics step per frame.
#pragma once

#include <cmath>

#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_settings.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/world_fixture.h"

namespace velorand::testing {

class CarTest : public WorldTest {
 protected:
  CarTest() {
    GameObject& ground = world.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
  }

  // A car standing at `position`, controllable, engine running.
  car::CarController& DrivingCar(Vector3 position = {}, car::CarDefinition definition = {},
                                 float heading = 0) {
    auto prefab = car::MakeCarTemplate("car", definition);
    car::CarController* c =
        car::SpawnCar(*prefab, position, Quaternion::Euler(0, heading, 0), false, true, true);
    return *c;
  }

  void Steps(int count) { Step(count, 0.02f); }
  void Seconds(float s) { Steps(static_cast<int>(std::lround(s * 50))); }

  static void Release(car::CarController& c) {
    c.throttleInput = c.brakeInput = c.steerInput = c.handbrakeInput = 0;
    c.boostInput = 1;
  }
};

}  // namespace velorand::testing
