/*
 * Checks how transforms in a parent tree derive world poses from local ones. The tests build small
 * hierarchies in the fixture's world, change local or world values, and read back positions,
 * directions and matrices. One test covers parenting and reparenting, one the conversion between
 * Euler angles and quaternions along with LookAt, and the last compares a stored world pose
 * against one composed afresh from the root. Comparisons use a small tolerance, except in that
 * last test, which also demands exact equality.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
  // The seat's local z of 2 becomes x under the car's yaw and its y of 1 stays, so (10 + 2, 1, 0).
  ExpectNear(seat.position(), {12, 1, 0}, "yaw 90 turns +z into +x");
  ExpectNear(car.forward(), {1, 0, 0}, "forward");
  ExpectNear(car.InverseTransformPoint(seat.position()), {0, 1, 2}, "inverse");

  Transform& garage = world.CreateObject("garage").transform();
  garage.SetPosition({-5, 0, 0});
  seat.SetParent(&garage, true);
  ExpectNear(seat.position(), {12, 1, 0}, "keep world pose");
  seat.SetParent(&car, false);
  // Under the garage at x = -5, keeping world x = 12 had made the local x 12 + 5 = 17. Passing
  // false carries that local value over to the car unchanged, so the seat's world position is what
  // moves.
  ExpectNear(seat.localPosition(), {17, 1, 0}, "local values kept when not keeping world");
  EXPECT_EQ(car.childCount(), 1);
  EXPECT_EQ(garage.childCount(), 0);
}

TEST_F(TransformTest, EulerAnglesRoundTripAndLookAt) {
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{350, 45, 5}}) {
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    // The angle between the two rotations accepts other Euler triples for the same rotation. The
    // component check after it does not: 270 must come back as 270, not as -90.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 1e-2f);
    ExpectNear(back, e, "euler round trip");
  }
  Transform& cam = world.CreateObject("cam").transform();
  cam.SetPosition({0, 0, -10});
  cam.LookAt({10, 0, -10});
  ExpectNear(cam.forward(), {1, 0, 0}, "look at");
}

// The world pose is kept between reads; every change anywhere on the way to the root must show at
// once, bit for bit what composing the local values from the root gives.
TEST_F(TransformTest, KeptWorldPoseFollowsEveryChangeOnTheWayToTheRoot) {
  Transform& city = world.CreateObject("city").transform();
  Transform& car = world.CreateObject("car", &city).transform();
  Transform& wheel = world.CreateObject("wheel", &car).transform();
  Transform& bolt = world.CreateObject("bolt", &wheel).transform();
  Transform& elsewhere = world.CreateObject("elsewhere").transform();
  elsewhere.SetPosition({0, 3, 0});
  city.SetLocalScale({2, 2, 2});
  car.SetLocalPosition({5, 0, 1});
  wheel.SetLocalPosition({0.8f, -0.3f, 1.2f});
  bolt.SetLocalPosition({0.1f, 0, 0});
  // From the root down, in the order the engine composes.
  auto composed = [](const Transform& t, Quaternion& rotation) {
    // Inserting at the front while walking up through the parents leaves the root at index 0 and t
    // itself last.
    std::vector<const Transform*> chain;
    for (const Transform* p = &t; p; p = p->parent())
      chain.insert(chain.begin(), p);
    Matrix4x4 m =
        Matrix4x4::TRS(chain[0]->localPosition(), chain[0]->localRotation(), chain[0]->localScale());
    rotation = chain[0]->localRotation();
    for (size_t i = 1; i < chain.size(); ++i) {
      // Parent times child, accumulated from the root. Floating-point products depend on grouping,
      // so composing from the leaf up could differ in the last bits and fail the exact comparison
      // below.
      m = m * Matrix4x4::TRS(chain[i]->localPosition(), chain[i]->localRotation(), chain[i]->localScale());
      rotation = rotation * chain[i]->localRotation();
    }
    return m;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"root moved",
       [&] {
         city.SetLocalPosition({1, 2, 3});
       }},
      {"root scaled",
       [&] {
         city.SetLocalScale({1, 0.5f, 1});
       }},
      {"parent turned",
       [&] {
         car.SetLocalEulerAngles({0, 37, 0});
       }},
      {"grandparent turned by world rotation", [&] { car.SetRotation(Quaternion::Euler(5, 80, 0)); }},
      {"parent moved by world position",
       [&] {
         wheel.SetPosition({-4, 1, 9});
       }},
      {"itself turned",
       [&] {
         bolt.SetLocalEulerAngles({90, 0, 0});
       }},
      {"parent reparented", [&] { wheel.SetParent(&elsewhere, false); }},
      {"ancestor left its parent", [&] { car.SetParent(nullptr, true); }},
  };
  // The changes add up: each one starts from the hierarchy the previous ones left, so their order
  // in the table matters. Reading the matrix before each change makes sure there is a kept pose
  // that could go stale.
  for (const Change& c : changes) {
    (void)bolt.localToWorldMatrix();  // kept from here on
    c.apply();
    Quaternion rotation;
    Matrix4x4 expected = composed(bolt, rotation);
    Matrix4x4 kept = bolt.localToWorldMatrix();
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(kept.m[i], expected.m[i]) << c.what;
    ExpectNear(bolt.position(), expected.MultiplyPoint({}), c.what);
    Quaternion kr = bolt.rotation();
    // Comparing the components exactly is stricter than comparing rotations: a negated quaternion
    // turns things the same way but would fail here.
    EXPECT_TRUE(kr.x == rotation.x && kr.y == rotation.y && kr.z == rotation.z && kr.w == rotation.w)
        << c.what;
  }
}

}  // namespace
}  // namespace velorand
