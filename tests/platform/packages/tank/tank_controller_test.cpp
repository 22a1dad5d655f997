/*
 * Drives a tracked tank with throttle and steer and checks how it pivots, runs straight, turns,
 * climbs, parks and behaves off the ground. Hold() applies the controls step by step and measures
 * the turn and the farthest distance from the start; the tests compare these with bounds. Tanks
 * are not removed between cases, so cases that share a world are given separate places along x.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "tank_fixture.h"

namespace velorand::testing {
namespace {

class TankControllerTest : public TankTest {
 protected:
  // Holds the controls for `seconds`; returns how far the heading turned (unwrapped, clockwise
  // positive) and the farthest the hull's origin strayed from where it started, on the ground plane.
  void Hold(Tank& t, float throttle, float steer, float seconds, float& turned, float& strayed) {
    const Vector3 start = t.root().position();
    float heading = Heading(t.root());
    turned = strayed = 0;
    for (int i = 0; i < std::lround(seconds * 50); ++i) {
      t.drive->throttle = throttle;
      t.drive->steer = steer;
      Steps(1);
      const float now = Heading(t.root());
      // Summing the small change of each step lets the total pass 180 degrees: going from 179 to
      // -179 adds 2, where subtracting start from end would lose whole turns.
      turned += mathf::DeltaAngle(heading, now);
      heading = now;
      // The farthest distance is kept, not the last one, because a turning tank can come back
      // towards its start.
      strayed = std::max(strayed, Flat(t.root().position(), start));
    }
  }
};

TEST_F(TankControllerTest, OppositeTracksTurnItOnTheSpot) {
  struct Case {
    float steer;
    float sign;  // which way the heading goes
  };
  for (const Case c : {Case{1, 1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.steer);
    Tank t = MakeTank({c.steer * 20, 0, 0});
    EXPECT_GT(t.drive->groundedWheels(), 8) << "it stands on its road wheels";
    float turned = 0, strayed = 0;
    Hold(t, 0, c.steer, 6, turned, strayed);
    // Multiplying by the sign makes one bound fit both directions; 120 degrees in six seconds is
    // an average of 20 degrees per second.
    EXPECT_GT(turned * c.sign, 120) << "a full pivot turn for six seconds";
    EXPECT_LT(strayed, 0.5f);
    // The tracks run in opposite directions at the same speed.
    EXPECT_NEAR(t.drive->leftTrackSpeed(), -t.drive->rightTrackSpeed(), 1e-4f);
    // A clockwise turn needs the left track running forwards, so its speed has the sign of the
    // turn.
    EXPECT_GT(t.drive->leftTrackSpeed() * c.sign, 0);
    EXPECT_LT(t.drive->speedKmh(), 3.6f);
  }
}

TEST_F(TankControllerTest, EqualTracksDriveItStraightForwardsAndBack) {
  for (const float throttle : {1.0f, -1.0f}) {
    SCOPED_TRACE(throttle);
    Tank t = MakeTank({throttle * 30, 0, 0});
    const Vector3 start = t.root().position();
    float turned = 0, strayed = 0;
    Hold(t, throttle, 0, 10, turned, strayed);
    const Vector3 moved = t.root().position() - start;
    // At 11 m/s ten seconds would cover 110 m, so 70 m leaves room for getting up to speed.
    EXPECT_GT(moved.z * throttle, 70) << "most of 10 s at its top speed of 11 m/s";
    EXPECT_LT(std::fabs(moved.x), 0.5f) << "no drift sideways";
    EXPECT_LT(std::fabs(turned), 1.5f) << "no wander in heading";
    // The speed is expected to be positive in reverse as well, while the track travel below keeps
    // its sign.
    EXPECT_NEAR(t.drive->speedKmh(), 11 * 3.6f, 3);
    EXPECT_GT(t.drive->leftTrackTravel() * throttle, 70) << "the tread runs with the track";
    // up().y is the cosine of the tilt, so a difference of 0.001 allows about 2.6 degrees.
    EXPECT_LT(std::fabs(t.root().up().y - 1), 1e-3f) << "level: the hull does not rock on its springs";
  }
}

TEST_F(TankControllerTest, ASteeredTankDrivesAnArcAndKeepsItsFeet) {
  Tank t = MakeTank();
  float turned = 0, strayed = 0;
  Hold(t, 1, 1, 12, turned, strayed);
  EXPECT_GT(turned, 90);
  EXPECT_GT(strayed, 20) << "an arc, not a pivot";
  EXPECT_GT(t.root().up().y, 0.98f) << "a heavy, low hull does not roll over in a turn";
}

TEST_F(TankControllerTest, ItClimbsAKerbAndARampAndComesDownUpright) {
  struct Case {
    const char* what;
    Vector3 size;
    float pitchDeg;
  };
  for (const Case c : {Case{"kerb", {12, 0.2f, 3}, 0}, Case{"ramp", {12, 0.4f, 16}, -14}}) {
    SCOPED_TRACE(c.what);
    const float x = c.pitchDeg == 0 ? -40.0f : 40.0f;
    GameObject& step = world.CreateObject(c.what);
    // Half the height puts the kerb flat on the ground. The ramp's -14 degrees sinks its near end
    // below the ground and lifts the far end to about 2.3 m, so the tank climbs a slope and then
    // drops off the end.
    step.transform().SetPositionAndRotation({x, c.size.y * 0.5f, 15}, Quaternion::Euler(c.pitchDeg, 0, 0));
    step.AddComponent<BoxCollider>().size = c.size;
    Tank t = MakeTank({x, 0, 0});
    float turned = 0, strayed = 0;
    Hold(t, 1, 0, 6, turned, strayed);
    EXPECT_GT(t.root().position().z, 40) << "over it and on";
    EXPECT_GT(t.root().up().y, 0.99f);
    EXPECT_LT(std::fabs(turned), 3);
  }
}

TEST_F(TankControllerTest, DisabledItStopsOnItsTracksAndStaysParked) {
  Tank t = MakeTank();
  float turned = 0, strayed = 0;
  Hold(t, 1, 0, 6, turned, strayed);
  // Without real speed at this point, the stop below would prove nothing.
  ASSERT_GT(t.drive->speedKmh(), 30);
  t.drive->SetEnabled(false);
  t.drive->throttle = 1;  // nothing reads it while disabled
  Seconds(5);
  // The position is taken after five seconds of stopping, so the braking distance does not count
  // as creep.
  const Vector3 parked = t.root().position();
  EXPECT_LT(t.drive->speedKmh(), 0.5f);
  Seconds(10);
  EXPECT_LT(Flat(t.root().position(), parked), 0.05f) << "the track boxes hold it like brakes";
  EXPECT_TRUE(t.body->IsSleeping()) << "a parked tank costs nothing";
}

TEST_F(TankControllerTest, InTheAirTheTracksDriveNothing) {
  Tank t = MakeTank({0, 0, 0});
  t.body->SetUseGravity(false);
  // The tank is built and settled on the ground first, then lifted 5 m with gravity off and its
  // velocity cleared, so motion seen later comes from the tracks.
  t.root().SetPosition({0, 5, 0});
  t.body->SetVelocity({});
  Steps(2);
  t.drive->throttle = 1;
  t.drive->steer = 1;
  Seconds(1);
  EXPECT_EQ(t.drive->groundedWheels(), 0);
  EXPECT_LT(t.body->velocity().Magnitude(), 0.05f);
  EXPECT_LT(t.body->angularVelocity().Magnitude(), 0.01f);
}

TEST_F(TankControllerTest, BadSettingsFallBackToTheirDefaults) {
  tank::TankSettings bad;
  bad.maxSpeed = std::nanf("");
  bad.trackGauge = -1;
  bad.grip = 1e9f;
  const tank::TankSettings checked = bad.Checked(), defaults;
  // Each bad value, whether not a number, negative or far too large, is replaced by its default
  // and not clamped to a limit. A NaN left in place would fail here, since it equals nothing.
  EXPECT_EQ(checked.maxSpeed, defaults.maxSpeed);
  EXPECT_EQ(checked.trackGauge, defaults.trackGauge);
  EXPECT_EQ(checked.grip, defaults.grip);
}

}  // namespace
}  // namespace velorand::testing
