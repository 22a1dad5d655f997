/*
 * Flies a simulated helicopter and checks hover, descent without power, steering, ground effect,
 * start-up and the repair of bad settings. Most flights begin with ClimbTo, which climbs on full
 * collective, centres the stick and waits 8 s, so measurements start from a settled hover. Heights
 * are those of the craft's origin, which sits kHullHalfHeight (1.1 m) above the skids. The bounds
 * leave room for the physics to vary, except where a value must be exactly zero or restored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flight_fixture.h"

namespace velorand::testing {
namespace {

using flight::HelicopterController;

class HelicopterTest : public FlightTest {};

TEST_F(HelicopterTest, TheCollectiveAtItsMiddleHoldsTheHoverHeightFor20Seconds) {
  HelicopterController& heli = Helicopter();
  ClimbTo(heli, 12);
  const float held = heli.transform().position().y;
  EXPECT_GT(held, 11.5f);
  float lowest = held, highest = held;
  for (int i = 0; i < 20 * 50; ++i) {
    Steps(1);
    const float y = heli.transform().position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  EXPECT_GT(lowest, held - 0.3f);
  EXPECT_LT(highest, held + 0.3f);
  // It holds in the air with the rotor at speed and the lift carrying the weight, not on a contact.
  EXPECT_FLOAT_EQ(heli.spool(), 1);
  // The weight is 1400 * 9.81 = 13734 N, so the lift may be off by about 687 N either way.
  EXPECT_NEAR(heli.lift(), 1400 * 9.81f, 1400 * 9.81f * 0.05f);
}

TEST_F(HelicopterTest, WithTheEngineStoppedAt2MetresTheSpinningRotorSetsItDownSoftly) {
  HelicopterController& heli = Helicopter();
  ClimbTo(heli, 2 + kHullHalfHeight);
  // The 1.8 m is counted from the skids, so the limit at the origin is 2.9 m. It is an ASSERT
  // because a descent from lower down would prove nothing.
  ASSERT_GT(heli.groundClearance(), 1.8f + kHullHalfHeight);
  heli.engineRunning = false;
  float fastestDown = 0;
  for (int i = 0; i < 10 * 50; ++i) {
    Steps(1);
    fastestDown = std::max(fastestDown, -heli.body->velocity().y);
  }
  EXPECT_LT(heli.transform().position().y, kHullHalfHeight + 0.1f) << "it landed";
  // A free fall from 2 m would land at about 6.3 m/s (the root of 2 * 9.81 * 2), so staying under
  // 3 shows that the spinning rotor still brakes the drop.
  EXPECT_LT(fastestDown, 3.0f);
  EXPECT_GT(fastestDown, 0.5f) << "it came down on its own, it did not hover on";
  EXPECT_LT(heli.spool(), 0.4f) << "the rotor winds down";
}

TEST_F(HelicopterTest, EngineForceZeroStopsTheLiftInTheAirAndOnThePad) {
  HelicopterController& inAir = Helicopter();
  ClimbTo(inAir, 20);
  inAir.engineForce = 0;
  inAir.controls.collective = 1;  // the pilot cannot make it climb
  Seconds(1);
  EXPECT_EQ(inAir.lift(), 0);
  // One second of free fall gives 9.81 m/s; the limit of 8 leaves some room for drag or leftover
  // climb.
  EXPECT_LT(inAir.body->velocity().y, -8) << "it falls like a stone";

  // Spooled up on the ground with full collective: the lift vanishes the step the force goes to 0.
  world.Destroy(inAir.gameObject());
  Steps(1);
  HelicopterController& onPad = Helicopter();
  onPad.controls.collective = 1;
  Seconds(2);
  EXPECT_GT(onPad.lift(), 0);
  onPad.engineForce = 0;
  Steps(1);
  EXPECT_EQ(onPad.lift(), 0);
  Seconds(5);
  EXPECT_LT(onPad.transform().position().y, kHullHalfHeight + 0.05f);
}

struct StickCase {
  const char* name;
  flight::FlightControls controls;
  Vector3 wantedDirection;  // of travel (world), or zero when only the heading should turn
  float wantedTurn;         // sign of the heading change: +1 right (clockwise from above), 0 none
};

// Each case gets a new helicopter, so the heading starts at 0 (facing +z) and no tilt or drift
// carries over from the case before.
TEST_F(HelicopterTest, CyclicAndTailRotorMoveTheCraftTheWayTheStickAndPedalsPoint) {
  const StickCase cases[] = {
      {"stick forward", {0, 0, 1, 0}, {0, 0, 1}, 0},
      {"stick back", {0, 0, -1, 0}, {0, 0, -1}, 0},
      {"stick right", {0, 0, 0, 1}, {1, 0, 0}, 0},
      {"stick left", {0, 0, 0, -1}, {-1, 0, 0}, 0},
      {"yaw right", {0, 1, 0, 0}, {}, 1},
      {"yaw left", {0, -1, 0, 0}, {}, -1},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.name);
    HelicopterController& heli = Helicopter();
    ClimbTo(heli, 30);
    const Vector3 start = heli.transform().position();
    heli.controls = c.controls;
    Seconds(3);
    const Vector3 moved = heli.transform().position() - start;
    const Vector3 flat{moved.x, 0, moved.z};
    // Zero along +z and positive towards +x, so a right turn counts up. It wraps at 180 degrees,
    // so the 3 s turn has to stay under half a circle for its sign to hold.
    const float heading = std::atan2(heli.transform().forward().x, heli.transform().forward().z) * kRad2Deg;
    if (c.wantedTurn != 0) {
      // The product makes both directions positive: a left turn to -80 times -1 gives 80, which
      // passes.
      EXPECT_GT(heading * c.wantedTurn, 60) << "heading " << heading;
      EXPECT_LT(flat.Magnitude(), 1.0f) << "a pedal turn does not travel";
    } else {
      // wantedDirection has length 1, so the dot product is the metres travelled that way;
      // sideways travel adds nothing and travel the wrong way is negative.
      EXPECT_GT(Vector3::Dot(flat, c.wantedDirection), 5) << "moved " << moved.x << "," << moved.z;
      EXPECT_LT(std::fabs(heading), 5) << "the cyclic does not turn the nose";
    }
    EXPECT_NEAR(moved.y, 0, 1.5f) << "the hold keeps the height while tilted";
    world.Destroy(heli.gameObject());
    Steps(1);
  }
}

TEST_F(HelicopterTest, GroundEffectLetsTheBladesWorkLessNearThePad) {
  HelicopterController& heli = Helicopter();
  ClimbTo(heli, 0.5f + kHullHalfHeight);
  const float nearPitch = heli.bladePitch();
  ClimbTo(heli, 40);
  const float highPitch = heli.bladePitch();
  // With highPitch near 1 / 1.8 = 0.556, the pitch with the skids half a metre up must be below
  // about 0.517.
  EXPECT_LT(nearPitch, highPitch * 0.93f);
  EXPECT_NEAR(highPitch, 1 / 1.8f, 0.03f) << "out of ground effect the hover takes the weight's share";
}

TEST_F(HelicopterTest, EnablingStartsTheRotorFromRestAndRestoresTheRating) {
  HelicopterController& heli = Helicopter();
  // Switching off and on again runs the enabling code, which has to reset the spool and set
  // engineForce to the rating.
  heli.SetEnabled(false);
  heli.SetEnabled(true);
  EXPECT_EQ(heli.spool(), 0);
  EXPECT_FLOAT_EQ(heli.engineForce, heli.RatedEngineForce());
  heli.controls.collective = 1;
  Seconds(2);
  EXPECT_LT(heli.transform().position().y, kHullHalfHeight + 0.05f) << "still spooling: not yet flying";
  Seconds(5);
  EXPECT_GT(heli.transform().position().y, kHullHalfHeight + 2);
  // Leaving: force to 0 and the controller off. Coming back restores the full rating.
  heli.engineForce = 0;
  heli.SetEnabled(false);
  EXPECT_EQ(heli.lift(), 0);
  heli.SetEnabled(true);
  // engineForce was left at 0 above, so a value greater than the weight can only come from
  // enabling.
  EXPECT_GT(heli.engineForce, 1400 * 9.81f);
}

// Each value is bad in its own way: too small, not a number, negative, far too large. The results
// are compared with a default-constructed object, so the test still holds if the defaults change.
// A NaN that slipped through would fail too, as it equals nothing.
TEST(HelicopterSettingsTest, BadValuesFallBackToTheDefaults) {
  flight::HelicopterSettings s;
  s.liftToWeight = 0.5f;  // could never leave the ground
  s.spoolUpSeconds = std::nanf("");
  s.rotorDiameter = -3;
  s.maxTiltDeg = 1e9f;
  const flight::HelicopterSettings checked = s.Checked();
  const flight::HelicopterSettings d;
  EXPECT_EQ(checked.liftToWeight, d.liftToWeight);
  EXPECT_EQ(checked.spoolUpSeconds, d.spoolUpSeconds);
  EXPECT_EQ(checked.rotorDiameter, d.rotorDiameter);
  EXPECT_EQ(checked.maxTiltDeg, d.maxTiltDeg);
}

}  // namespace
}  // namespace velorand::testing
