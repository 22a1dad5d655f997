#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace velorand {
namespace {

class TransformTest : public testing::WorldTest {};

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST_F(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
  Transform& car = world.CreateObject("car").transform();
  Transform& seat = world.CreateObject("seat", &car).transform();
  seat.SetLocalPosition({0, 1, 2});
  car.SetPosition({10, 0, 0});
  car.SetEulerAngles({0, 90, 0});
  ExpectNear(seat.position(), {12, 1, 0}, "yaw 90 turns +z into +x");
  ExpectNear(car.forward(), {1, 0, 0}, "forward");
  ExpectNear(car.InverseTransformPoint(seat.position()), {0, 1, 2}, "inverse");

  Transform& garage = world.CreateObject("garage").transform();
  garage.SetPosition({-5, 0, 0});
  seat.SetParent(&garage, true);
  ExpectNear(seat.position(), {12, 1, 0}, "keep world pose");
  seat.SetParent(&car, false);
  ExpectNear(seat.localPosition(), {17, 1, 0}, "local values kept when not keeping world");
  EXPECT_EQ(car.childCount(), 1);
  EXPECT_EQ(garage.childCount(), 0);
}

TEST_F(TransformTest, EulerAnglesRoundTripAndLookAt) {
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{350, 45, 5}}) {
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 1e-2f);
    ExpectNear(back, e, "euler round trip");
  }
  Transform& cam = world.CreateObject("cam").transform();
  cam.SetPosition({0, 0, -10});
  cam.LookAt({10, 0, -10});
  ExpectNear(cam.forward(), {1, 0, 0}, "look at");
}

}  // namespace
}  // namespace velorand
