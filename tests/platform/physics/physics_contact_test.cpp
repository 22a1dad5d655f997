/*
 * Checks that trigger and collision callbacks reach both objects of a touching pair. Each test
 * attaches a log component to either side, steps the world and then compares the two logs, which
 * count the enter, stay and exit calls and keep details of the latest enter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/collision.h"
#include "platform/physics/physics_fixture.h"

namespace velorand::testing {
namespace {

// The counters only add up and nothing resets them, so a count of 1 proves that a callback did not
// repeat during the whole test.
struct ContactLog : Component {
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  Collider* lastOther = nullptr;
  float enterSpeed = 0;
  Vector3 enterNormal;
  size_t enterContacts = 0;

  void OnTriggerEnter(Collider& other) override {
    ++triggerEnter;
    lastOther = &other;
  }
  void OnTriggerStay(Collider&) override { ++triggerStay; }
  void OnTriggerExit(Collider&) override { ++triggerExit; }
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnter;
    lastOther = c.collider;
    enterSpeed = c.relativeSpeed();
    enterContacts = c.contacts.size();
    // Without contact points the previous normal stays, so enterContacts has to be checked as
    // well.
    if (!c.contacts.empty()) enterNormal = c.contacts[0].normal;
  }
  void OnCollisionStay(const Collision&) override { ++collisionStay; }
  void OnCollisionExit(const Collision&) override { ++collisionExit; }
};

using PhysicsContactTest = PhysicsTest;

TEST_F(PhysicsContactTest, BodyPassingThroughTriggerEntersStaysAndExitsOnce) {
  BoxCollider& volume = StaticBox({0, 1, 0}, {2, 2, 2}, 0, "volume");
  volume.isTrigger = true;
  auto& volumeLog = volume.gameObject().AddComponent<ContactLog>();

  GameObject& ball = world.CreateObject("ball");
  ball.transform().SetPosition({0, 1, -5});
  ball.AddComponent<SphereCollider>().radius = 0.5f;
  auto& rb = ball.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetVelocity({0, 0, 5});
  auto& ballLog = ball.AddComponent<ContactLog>();

  Steps(100);  // 10 m: from z = -5 to z = 5, overlapping while |z| < 1.5 (0.6 s, 30 steps)

  for (ContactLog* log : {&volumeLog, &ballLog}) {
    EXPECT_EQ(log->triggerEnter, 1);
    EXPECT_EQ(log->triggerExit, 1);
    // At 0.1 m per step the 3 m overlap lasts about 30 steps. The range leaves room for the enter
    // step and for rounding at both edges.
    EXPECT_GE(log->triggerStay, 27);
    EXPECT_LE(log->triggerStay, 31);
    EXPECT_EQ(log->collisionEnter, 0);
  }
  EXPECT_EQ(volumeLog.lastOther, ball.GetComponent<SphereCollider>());
  EXPECT_EQ(ballLog.lastOther, &volume);
  EXPECT_NEAR(ball.transform().position().z, 5, 0.05f);  // the volume did not slow it
}

TEST_F(PhysicsContactTest, ImpactReportsRelativeSpeedOnBothSides) {
  BoxCollider& ground = Ground();
  auto& groundLog = ground.gameObject().AddComponent<ContactLog>();
  Rigidbody& box = DynamicBox({0, 5.5f, 0});  // bottom 5 m above the ground
  auto& boxLog = box.gameObject().AddComponent<ContactLog>();

  // The fall takes about 1.01 s, or 51 steps; the remaining steps let the box rest and collect
  // stay calls.
  Steps(75);

  // A 5 m drop gives v = sqrt(2gh), about 9.9 m/s. One step changes the speed by about 0.2 m/s,
  // well within the 5 %.
  const float expected = std::sqrt(2 * 9.81f * 5);
  EXPECT_EQ(boxLog.collisionEnter, 1);
  EXPECT_EQ(groundLog.collisionEnter, 1);
  EXPECT_NEAR(boxLog.enterSpeed, expected, expected * 0.05f);
  EXPECT_NEAR(groundLog.enterSpeed, expected, expected * 0.05f);
  EXPECT_GT(boxLog.enterContacts, 0u);
  EXPECT_GT(boxLog.enterNormal.y, 0.99f);      // from the ground towards the box
  EXPECT_LT(groundLog.enterNormal.y, -0.99f);  // from the box towards the ground
  EXPECT_EQ(boxLog.lastOther, &ground);
  EXPECT_GT(boxLog.collisionStay, 0);
  EXPECT_EQ(boxLog.collisionExit, 0);

  // Lifting it off ends the contact, once.
  box.transform().SetPosition({0, 3, 0});
  // The box is now 2.5 m above the ground, too high to touch it again within two steps.
  Steps(2);
  EXPECT_EQ(boxLog.collisionExit, 1);
  EXPECT_EQ(groundLog.collisionExit, 1);
}

}  // namespace
}  // namespace velorand::testing
