#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/packages/car/car_camera.h"
#include "platform/packages/car/car_fixture.h"
#include "platform/packages/car/car_scene_manager.h"

namespace velorand::testing {
namespace {

class CarCameraTest : public CarTest {
 protected:
  CarCameraTest() : car(DrivingCar({0, 0.6f, 0})) {
    car::CarSceneManager::Instance().RegisterPlayerVehicle(car);
    // The driver sits inside the car with a collider of their own: it must not push the camera.
    GameObject& driver = world.CreateObject("driver");
    driver.transform().SetParent(&car.transform(), false);
    driver.transform().SetLocalPosition({-0.4f, 0.8f, 0});
    driver.AddComponent<CapsuleCollider>().height = 1.2f;
    camera = &world.CreateObject("camera").AddComponent<car::CarCamera>();
    Seconds(2);  // settled on its springs
  }

  float Distance() const {
    return Vector3::Distance(camera->transform().position(), car.transform().position());
  }

  // The car's bounds as the physics world sees them (body, wheels and driver).
  void CarBounds(Vector3& lo, Vector3& hi) {
    bool any = false;
    for (Collider* c : car.gameObject().GetComponentsInChildren<Collider>()) {
      if (c->isTrigger) continue;
      Vector3 cmin, cmax;
      c->GetBounds(cmin, cmax);
      lo = any ? Vector3::Min(lo, cmin) : cmin;
      hi = any ? Vector3::Max(hi, cmax) : cmax;
      any = true;
    }
  }

  car::CarController& car;
  car::CarCamera* camera = nullptr;
};

// A wall right behind the rear bumper: the camera pulls in on the very step it appears, and sits
// above the roof rather than inside the car; once the wall is gone it eases back out over about
// half a second, without a jump and without overshooting.
TEST_F(CarCameraTest, AfterAScrapeItRidesAboveTheRoofThenEasesBackOut) {
  const float free = Distance();
  EXPECT_NEAR(free, camera->distance, 0.5f) << "the driver does not push it";
  Vector3 lo, hi;
  CarBounds(lo, hi);

  GameObject& wall = world.CreateObject("wall");
  wall.transform().SetPosition({0, 2, lo.z - 0.3f});
  wall.AddComponent<BoxCollider>().size = {10, 6, 0.2f};
  Steps(1);
  const Vector3 at = camera->transform().position();
  EXPECT_GT(at.z, lo.z - 0.3f) << "in front of the wall at once";
  EXPECT_GT(at.y, hi.y + camera->radius) << "above the roof, not in the car";
  Steps(20);
  EXPECT_GT(camera->transform().position().y, hi.y + camera->radius);
  EXPECT_GT(camera->transform().position().z, lo.z - 0.3f);

  world.Destroy(wall);
  Steps(1);
  float last = Distance();
  EXPECT_LT(last, free - 1.5f) << "no jump back the moment the way is clear";
  int steps = 1;
  while (steps < 100 && Distance() < free - 0.2f) {
    Steps(1);
    ++steps;
    EXPECT_GE(Distance(), last - 0.02f) << "never pulls in again on the way out, step " << steps;
    last = Distance();
  }
  EXPECT_GE(steps, 15) << "eases out, not at once";
  EXPECT_LE(steps, 40) << "back in place within about half a second";
  Steps(50);
  EXPECT_NEAR(Distance(), free, 0.1f) << "no overshoot";
}

// Reversing turns the camera round to look over the bonnet, only after a moment of reversing at
// some speed; driving forward again turns it back behind the car.
TEST_F(CarCameraTest, ReversingLooksBackAndDrivingForwardLooksAheadAgain) {
  auto inFront = [&] {
    return Vector3::Dot(camera->transform().position() - car.transform().position(),
                        car.transform().forward()) > 0;
  };
  EXPECT_FALSE(inFront());
  car.brakeInput = 1;  // held at a standstill, the automatic gearbox reverses
  int reversingSince = -1, lookedBackAt = -1;
  for (int step = 0; step < 200 && lookedBackAt < 0; ++step) {
    Steps(1);
    if (reversingSince < 0 && car.ForwardSpeed() < -camera->lookBackSpeed) reversingSince = step;
    if (camera->lookingBack()) lookedBackAt = step;
  }
  ASSERT_GE(reversingSince, 0) << "the car reversed";
  ASSERT_GE(lookedBackAt, 0) << "the camera looked back";
  EXPECT_NEAR((lookedBackAt - reversingSince) * 0.02f, camera->lookBackDelay, 0.05f);
  Seconds(2);
  EXPECT_TRUE(inFront()) << "swung round in front of the reversing car";
  const Vector3 toCar = (car.transform().position() - camera->transform().position()).Normalized();
  EXPECT_GT(Vector3::Dot(toCar, camera->transform().forward()), 0.9f) << "still looking at the car";

  Release(car);
  car.throttleInput = 1;
  Seconds(4);
  ASSERT_GT(car.ForwardSpeed(), camera->lookBackSpeed);
  EXPECT_FALSE(camera->lookingBack());
  EXPECT_FALSE(inFront()) << "behind the car again";
}

}  // namespace
}  // namespace velorand::testing
