#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/scenes/scene_registry.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// The city's edge, played headless: flat out in any direction, and whatever gets past the wall.
class CityEdgeTest : public velorand::testing::WorldTest {
 protected:
  CityEdgeTest() {
    RegisterScenes(world.scenes());
    Input::State().Reset();
    world.scenes().LoadScene("City_v2");
    Step(1, 0.0f);
    RunFor(2.3f);  // the session and the reset volume know the car
    car_ = car::CarSceneManager::Instance().activePlayerVehicle();
    start_ = world.Find("CarSpawn")->transform().position();
  }
  ~CityEdgeTest() override { Input::State().Reset(); }

  void Teleport(Vector3 at, float heading) {
    car_->transform().SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
    if (Rigidbody* body = car_->rigidbody()) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
  }
  Vector3 CarAt() const { return car_->transform().position(); }

  prefs::PreferenceStore store;
  car::CarController* car_ = nullptr;
  Vector3 start_;
};

TEST_F(CityEdgeTest, FlatOutInAnyDirectionEndsAtTheWallNeverInTheVoid) {
  ASSERT_NE(car_, nullptr);
  // From the open ground just outside the blocks, heading out: east, north-east, north, west, south.
  for (float heading : {90.0f, 45.0f, 0.0f, 270.0f, 180.0f}) {
    Vector3 out{std::sin(heading * kDeg2Rad), 0, std::cos(heading * kDeg2Rad)};
    out = out / std::max(std::fabs(out.x), std::fabs(out.z));  // onto the square round the blocks
    Teleport(out * 290 + Vector3{0, 0.6f, 0}, heading);
    Input::State().SetKey("W", true);
    Input::State().SetKey("Left Shift", true);
    RunFor(20);
    Input::State().Reset();
    Vector3 p = CarAt();
    EXPECT_GT(p.y, -1) << "heading " << heading;
    EXPECT_LT(std::fabs(p.x), 547) << "heading " << heading;
    EXPECT_LT(std::fabs(p.z), 547) << "heading " << heading;
  }
}

TEST_F(CityEdgeTest, WhatGetsOverTheWallOrThroughTheGroundIsPutBackAtTheStart) {
  ASSERT_NE(car_, nullptr);
  struct Case {
    const char* where;
    Vector3 at;
  };
  const Case cases[] = {{"past the east wall", {575, 2, 0}},
                        {"past the south-west corner", {-575, 5, -575}},
                        {"under the ground", {40, -15, 60}}};
  for (const Case& c : cases) {
    Teleport(c.at, 30);
    Step(3);
    EXPECT_LT(Vector3::Distance(CarAt(), start_), 2.0f) << c.where;
    RunFor(1);
  }
}

}  // namespace
}  // namespace velorand::content
