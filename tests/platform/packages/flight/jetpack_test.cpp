/*
 * Flies a pilot on two nozzles and checks that he hovers evenly, that the flames follow the
 * engine, and that stick and turn work together. Jetpack builds the body and nozzles; flames are
 * extra and have to be attached before the climb in a test that looks at them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "flight_fixture.h"
#include "platform/render/particle_system.h"

namespace velorand::testing {
namespace {

class JetpackTest : public FlightTest {
 protected:
  // Flame emitters under both nozzles.
  void AddFlames(flight::JetpackController& jet) {
    // Walks over the addresses of the nozzle references, so comparing the address tells left from
    // right. With playOnAwake off, a flame that burns was started by the controller.
    for (Ref<Transform>* nozzle : {&jet.leftNozzle, &jet.rightNozzle}) {
      auto& flame = (*nozzle)->gameObject().AddComponent<render::ParticleSystem>();
      flame.settings.playOnAwake = false;
      (nozzle == &jet.leftNozzle ? jet.leftFlame : jet.rightFlame) = &flame;
    }
  }
};

TEST_F(JetpackTest, ItHoversWithTheCollectiveCentredOnBothNozzlesAndItsFlamesBurn) {
  flight::JetpackController& jet = Jetpack();
  AddFlames(jet);
  ClimbTo(jet, 8);
  const float held = jet.transform().position().y;
  float lowest = held, highest = held;
  for (int i = 0; i < 10 * 50; ++i) {
    Steps(1);
    lowest = std::min(lowest, jet.transform().position().y);
    highest = std::max(highest, jet.transform().position().y);
  }
  EXPECT_GT(lowest, held - 0.3f);
  EXPECT_LT(highest, held + 0.3f);
  // Each nozzle carries half of 100 * 9.81 = 981 N, about 490 N. They sit 0.15 m either side of
  // the middle, so unequal thrust would roll him.
  EXPECT_NEAR(jet.leftThrust(), 100 * 9.81f / 2, 30);
  EXPECT_FLOAT_EQ(jet.leftThrust(), jet.rightThrust());
  EXPECT_LT(std::fabs(jet.body->angularVelocity().Magnitude()), 0.05f) << "the nozzles do not spin him";
  for (const Ref<render::ParticleSystem>* f : {&jet.leftFlame, &jet.rightFlame}) {
    EXPECT_TRUE((*f)->isPlaying());
    EXPECT_GT((*f)->settings.emissionRate, 0);
  }

  // Cutting the engine: no thrust, the flames go out and he drops.
  jet.engineForce = 0;
  Seconds(0.5f);
  EXPECT_EQ(jet.leftThrust() + jet.rightThrust(), 0);
  EXPECT_FALSE(jet.leftFlame->isPlaying());
  EXPECT_FALSE(jet.rightFlame->isPlaying());
  // Half a second of free fall gives about 4.9 m/s.
  EXPECT_LT(jet.body->velocity().y, -3);
}

TEST_F(JetpackTest, TheStickLeansHimTheWayHeFliesAndTheTurnButtonsSpinHim) {
  flight::JetpackController& jet = Jetpack();
  ClimbTo(jet, 10);
  const Vector3 start = jet.transform().position();
  jet.controls = {0, 1, 1, 0};  // forward and turning right
  Seconds(1);
  const Vector3 forward = jet.transform().forward();
  // forward.x above 0.5 means he has turned more than 30 degrees to the right.
  EXPECT_GT(forward.x, 0.5f) << "turned right";
  Seconds(2);
  const Vector3 moved = jet.transform().position() - start;
  // He turns while flying, so the path curves; the test asks for distance over the ground and not
  // for a direction.
  EXPECT_GT((Vector3{moved.x, 0, moved.z}.Magnitude()), 3);
  EXPECT_NEAR(moved.y, 0, 1.5f);
}

}  // namespace
}  // namespace velorand::testing
