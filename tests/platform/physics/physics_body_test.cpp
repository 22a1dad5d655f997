/*
 * Checks how rigid bodies respond to gravity, constraints, kinematic movement, teleports and
 * forces. The tests build boxes with the fixture helpers, advance the world in steps of 0.02 s and
 * compare the resulting positions, velocities and inertia with hand calculations. Moves, forces
 * and teleports are requested first and show their effect on motion only after the steps that
 * follow, so the order of request, step and check matters.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace velorand::testing {
namespace {

using PhysicsBodyTest = PhysicsTest;

TEST_F(PhysicsBodyTest, GravityMovesOnlyBodiesFreeToFall) {
  struct Case {
    const char* what;
    void (*setup)(Rigidbody&);
    bool falls;
  };
  const Case cases[] = {
      {"plain body", [](Rigidbody&) {}, true},
      {"gravity off", [](Rigidbody& rb) { rb.SetUseGravity(false); }, false},
      {"kinematic", [](Rigidbody& rb) { rb.SetKinematic(true); }, false},
      {"height frozen", [](Rigidbody& rb) { rb.SetConstraints(RigidbodyConstraints::kFreezePositionY); },
       false},
      {"rotation frozen", [](Rigidbody& rb) { rb.SetConstraints(RigidbodyConstraints::kFreezeRotation); },
       true},
  };
  std::vector<Rigidbody*> bodies;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Unit boxes 3 m apart never touch, so the cases can share one run of steps without affecting
    // each other.
    bodies.push_back(&DynamicBox({static_cast<float>(i) * 3, 10, 0}));
    cases[i].setup(*bodies.back());
  }
  Steps(50);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    float drop = 10 - bodies[i]->transform().position().y;
    if (cases[i].falls) {
      // 50 steps make 1 s, so the ideal drop is 4.905 m. An integrator that updates speed before
      // position would give about 5.00 m, which the tolerance still admits.
      EXPECT_NEAR(drop, 0.5f * 9.81f, 0.15f);  // one second of free fall
    } else {
      EXPECT_NEAR(drop, 0, 1e-4f);
    }
  }
}

TEST_F(PhysicsBodyTest, KinematicBodyIsMovedByCodePushesOthersAndFallsWhenReleased) {
  Ground();
  Rigidbody& pusher = DynamicBox({0, 1, 0}, {1, 2, 1}, 50);
  pusher.SetKinematic(true);
  Rigidbody& crate = DynamicBox({2, 0.5f, 0});
  Steps(25);
  EXPECT_NEAR(pusher.transform().position().y, 1, 1e-4f);

  // Slide the pusher along x by code, 2.5 m/s: it shoves the crate ahead of it.
  for (int i = 0; i < 100; ++i) {
    // Each target builds on the position the previous step produced, so every move needs its own
    // step: 100 moves of 0.05 m end at x = 5.
    pusher.MovePosition(pusher.transform().position() + Vector3{0.05f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 5, 1e-3f);
  // The pusher's front face ends at x = 5.5; half a crate further puts the crate's centre near 6.
  EXPECT_GT(crate.transform().position().x, 5.9f);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({5, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), &pusher);

  // Dynamic again from a raised spot: it falls back onto the ground.
  pusher.transform().SetPosition({0, 4, 0});
  pusher.SetKinematic(false);
  // The 3 m fall takes about 0.8 s, and the 2 s run leaves time to settle.
  Steps(100);
  EXPECT_NEAR(pusher.transform().position().y, 1, 0.05f);
}

TEST_F(PhysicsBodyTest, CodeTeleportsDynamicBodyAndPhysicsWritesItBack) {
  Ground();
  Rigidbody& box = DynamicBox({0, 0.5f, 0});
  Steps(10);
  box.transform().SetPositionAndRotation({20, 3, 20}, Quaternion::Euler(0, 90, 0));
  box.SetVelocity({});
  Steps(1);
  EXPECT_NEAR(box.transform().position().x, 20, 1e-3f);
  EXPECT_LT(box.transform().position().y, 3);  // falling from the new place
  EXPECT_NEAR(box.transform().eulerAngles().y, 90, 0.1f);
  Steps(200);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(box.IsSleeping());
}

TEST_F(PhysicsBodyTest, ForcesImpulsesAndInertia) {
  struct Case {
    const char* what;
    ForceMode mode;
    Vector3 amount;
    float mass;
    float expectedSpeed;  // after one step of 0.02 s
  };
  // Only force and impulse divide by the mass: 100 / 2 * 0.02 = 1 and 4 / 2 = 2.
  const Case cases[] = {
      {"force", ForceMode::kForce, {100, 0, 0}, 2, 100 / 2.0f * 0.02f},
      {"acceleration", ForceMode::kAcceleration, {10, 0, 0}, 2, 10 * 0.02f},
      {"impulse", ForceMode::kImpulse, {4, 0, 0}, 2, 2},
      {"velocity change", ForceMode::kVelocityChange, {3, 0, 0}, 2, 3},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rigidbody& rb = DynamicBox({x += 3, 50, 0}, {1, 1, 1}, c.mass);
    rb.SetUseGravity(false);
    Steps(1);
    rb.AddForce(c.amount, c.mode);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f);
  }
  // A 2 x 1 x 1 box of 6 kg: I = m (b² + c²) / 12 about each axis.
  Rigidbody& rb = DynamicBox({x += 3, 50, 0}, {2, 1, 1}, 6);
  Steps(1);
  Vector3 inertia = rb.inertiaTensor();
  EXPECT_NEAR(inertia.x, 6 * (1 + 1) / 12.0f, 0.01f);
  EXPECT_NEAR(inertia.y, 6 * (4 + 1) / 12.0f, 0.01f);
  rb.SetMass(12);
  rb.ResetInertiaTensor();
  // Doubling the mass doubles the moment about y from 2.5 to 5.
  EXPECT_NEAR(rb.inertiaTensor().y, 12 * (4 + 1) / 12.0f, 0.02f);
}

}  // namespace
}  // namespace velorand::testing
