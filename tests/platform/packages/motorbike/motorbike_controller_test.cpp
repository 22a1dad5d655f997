/*
 * Puts a simulated motorbike through standing, being left, turning, braking, hitting walls and
 * sounding its engine, and checks the motion that results. A test takes a bike from the fixture's
 * Bike(), writes its input fields, advances the world with Steps or Seconds, then reads lean and
 * heading from the transform and speed from the controller. One step is 0.02 s, so a count such as
 * 3 * 50 means three seconds. Tests that loop over cases share one world and start their bikes at
 * the same spot, so they destroy the bike and run a step before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "motorbike_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/packages/motorbike/motorbike_sounds.h"

namespace velorand::testing {
namespace {

using motorbike::MotorbikeController;

struct UnattendedCase {
  const char* name;
  bool ridden;      // the controller enabled with nothing held, or the bike parked on its stand
  float leanDeg;    // where it should rest
  float leanSlack;  // how far from it the lean may stray at any moment after the shove
};

TEST_F(MotorbikeTest, ShovedAndLeftAloneFor60SecondsItNeitherFallsNorCreeps) {
  const UnattendedCase cases[] = {
      {"parked on its stand", false, 0, 0.5f},
      {"held upright by its rider's balance", true, 0, 1},
  };
  for (const UnattendedCase& c : cases) {
    SCOPED_TRACE(c.name);
    MotorbikeController& bike = Bike({0, 0, 0}, 30, c.ridden);
    Seconds(2);  // it settles on its springs
    // Someone brushes past it: a sideways shove at the height of the seat.
    bike.body->AddForceAtPosition(bike.transform().right() * 40,
                                  bike.transform().TransformPoint({0, 0.9f, 0}), ForceMode::kImpulse);
    // An impulse of 40 N·s gives a free 200 kg body 0.2 m/s sideways and, acting 0.4 m above the
    // centre of mass, rolls it too. These two seconds let that die out, so `settled` is the base
    // for later creep and not for the shove itself.
    Seconds(2);
    const Vector3 settled = bike.transform().position();
    float worstLean = 0;
    // Sampling the lean after each of the 3000 steps catches a passing wobble that a single check
    // at the end would miss.
    for (int i = 0; i < 60 * 50; ++i) {
      Steps(1);
      worstLean = std::max(worstLean, std::fabs(Lean(bike) - c.leanDeg));
    }
    EXPECT_LT(worstLean, c.leanSlack);
    const Vector3 moved = bike.transform().position() - settled;
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.02f) << "it crept";
    EXPECT_NEAR(Heading(bike), 30, 0.5f);
    EXPECT_FALSE(bike.crashed());
    world.Destroy(bike.gameObject());
    Steps(1);
  }
}

struct LeaveCase {
  const char* name;
  float kmh;  // riding straight at this speed when the controller is disabled
  bool stands;
};

TEST_F(MotorbikeTest, LeftAtAStandstillItGoesOnItsStandAndLeftRidingFastItFalls) {
  const LeaveCase cases[] = {
      {"stopped", 0, true},
      {"riding at 40 km/h", 40, false},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    MotorbikeController& bike = Bike();
    int crashes = 0;
    // The listener holds a reference to this iteration's counter, so the bike must be destroyed
    // before the counter goes out of scope.
    bike.onCrash.AddListener([&crashes] { ++crashes; });
    Seconds(1);
    EXPECT_FALSE(bike.sideStand->activeSelf()) << "the stand is up while it is ridden";
    if (c.kmh > 0) RideUpTo(bike, c.kmh);
    // Disabling the controller stands for the rider getting off; the speed at this moment decides
    // between stand and fall.
    bike.SetEnabled(false);
    Seconds(4);
    EXPECT_EQ(bike.sideStand->activeSelf(), c.stands);
    // Comparing two booleans checks both outcomes in one line: the stopped bike must lean less
    // than 1 degree, the moving one must not.
    EXPECT_EQ(std::fabs(Lean(bike)) < 1, c.stands);
    EXPECT_EQ(bike.crashed(), !c.stands) << "a fallen bike is stood up when it is ridden again";
    EXPECT_EQ(crashes, 0) << "nobody was thrown off";
    world.Destroy(bike.gameObject());
    Steps(1);
  }
}

struct TurnCase {
  const char* name;
  float steer;
  float kmh;
};

TEST_F(MotorbikeTest, InATurnAtSpeedItLeansIntoTheTurnAndTurnsThatWay) {
  const TurnCase cases[] = {
      {"right at 40 km/h", 1, 40},
      {"left at 40 km/h", -1, 40},
      {"right at 90 km/h", 1, 90},
      {"left gently at 25 km/h", -0.4f, 25},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    MotorbikeController& bike = Bike();
    RideUpTo(bike, c.kmh);
    // RideUpTo gives up after 30 s, so this makes sure the speed was reached before the turn is
    // judged.
    ASSERT_GE(bike.speedKmh(), c.kmh - 1);
    const float headingBefore = Heading(bike);
    float leanSum = 0;
    int samples = 0;
    for (int i = 0; i < 3 * 50; ++i) {
      bike.steerInput = c.steer;
      bike.throttleInput = 0.3f;  // hold some speed through the turn
      Steps(1);
      // The first two seconds are left out while the bike tips into the turn; the lean is averaged
      // over the last 50 steps.
      if (i >= 100) {
        leanSum += bike.leanDeg();
        ++samples;
      }
    }
    const float lean = leanSum / static_cast<float>(samples);
    // DeltaAngle takes the short way across the ±180 jump of Heading, which is right as long as
    // the bike turns less than 180 degrees in these three seconds.
    const float turned = mathf::DeltaAngle(headingBefore, Heading(bike));
    // Multiplying by the side lets one bound serve both directions: a lean of -20 in a left turn
    // becomes +20.
    const float side = c.steer > 0 ? 1.0f : -1.0f;
    EXPECT_GT(lean * side, 8) << "leans into the turn";
    EXPECT_LT(std::fabs(lean), bike.settings.maxLeanDeg + 3);
    EXPECT_GT(turned * side, 20) << "turns the way it is steered";
    // The lean is the one that balances the turn: tan(lean) = v·(yaw rate) / g.
    const float yawRate = std::fabs(Vector3::Dot(bike.body->angularVelocity(), Vector3::Up()));
    const float v = std::fabs(bike.forwardSpeed());
    // For example, 10 m/s at 0.5 rad/s gives atan(5 / 9.81), about 27 degrees. The lean is a
    // one-second average while speed and yaw rate are read at the last step, so the match is
    // allowed 6 degrees.
    EXPECT_NEAR(std::fabs(lean), std::atan(v * yawRate / 9.81f) * kRad2Deg, 6);
    EXPECT_FALSE(bike.crashed());
    EXPECT_TRUE(bike.grounded());
    world.Destroy(bike.gameObject());
    Steps(1);
  }
}

TEST_F(MotorbikeTest, FullBrakesStopItUprightAndItStaysStopped) {
  MotorbikeController& bike = Bike();
  RideUpTo(bike, 60);
  const Vector3 from = bike.transform().position();
  int steps = 0;
  // The loop ends at 0.3 km/h because a brake still held at a standstill would walk the bike
  // backwards; the 500 steps cap a bike that never stops.
  for (; steps < 50 * 10 && bike.speedKmh() > 0.3f; ++steps) {
    bike.brakeInput = 1;
    Steps(1);
    ASSERT_LT(std::fabs(Lean(bike)), 3);
  }
  bike.brakeInput = 0;
  EXPECT_LT(steps, 50 * 4) << "60 km/h to a stop in under 4 s";
  const float distance = (bike.transform().position() - from).Magnitude();
  // 60 km/h is 16.7 m/s, so by v² / 2d a stop in 8 m would average about 17 m/s² and one in 30 m
  // about 4.6 m/s².
  EXPECT_GT(distance, 8) << "no stop harder than the tyres allow";
  EXPECT_LT(distance, 30);
  const Vector3 stopped = bike.transform().position();
  Seconds(5);
  EXPECT_LT((bike.transform().position() - stopped).Magnitude(), 0.05f);
  EXPECT_LT(bike.speedKmh(), 0.3f);
}

TEST_F(MotorbikeTest, AHardStopAtSpeedKeepsItPointingWhereItWent) {
  // Both brakes full from speed, the bars straight: the light rear wheel must not swing it round.
  for (float kmh : {60.0f, 90.0f, 120.0f}) {
    SCOPED_TRACE(kmh);
    MotorbikeController& bike = Bike();
    RideUpTo(bike, kmh);
    const float heading = Heading(bike);
    float widest = 0;
    for (int s = 0; s < 50 * 6; ++s) {
      bike.brakeInput = bike.rearBrakeInput = 1;
      Steps(1);
      // The remainder folds the difference into ±180 degrees, so going from 179 to -179 counts as
      // 2 and not 358.
      widest = std::max(widest, std::fabs(std::remainder(Heading(bike) - heading, 360.0f)));
    }
    EXPECT_LT(widest, 3) << "degrees it turned while stopping";
    EXPECT_FALSE(bike.crashed());
    world.Destroy(bike.gameObject());
    Steps(1);
  }
}

TEST_F(MotorbikeTest, TheBrakeHeldAtAStandstillWalksItBackwardsSlowly) {
  MotorbikeController& bike = Bike();
  Seconds(1);
  for (int i = 0; i < 4 * 50; ++i) {
    bike.brakeInput = 1;
    Steps(1);
  }
  // Negative forward speed is backwards; -0.5 m/s is 1.8 km/h, which shows real movement while the
  // next check caps it at the reverse speed.
  EXPECT_LT(bike.forwardSpeed(), -0.5f);
  EXPECT_LE(bike.speedKmh(), bike.settings.reverseSpeedKmh + 0.5f);
}

struct WallCase {
  const char* name;
  float speed;  // m/s, straight into the wall
  bool crash;
};

TEST_F(MotorbikeTest, AHardHitOnAWallThrowsTheRiderAndASoftTouchDoesNot) {
  const WallCase cases[] = {
      {"a touch at walking pace", 1.5f, false},
      {"a bump at 18 km/h", 5, false},
      {"a hit at 32 km/h", 9, true},
      {"a hit at 54 km/h", 15, true},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& wall = world.CreateObject("wall");
    // The wall's near face is at z = 3.5 and the front tyre reaches z = 1.04, a gap of about 2.5
    // m. Even at 1.5 m/s that takes some 1.6 s, well inside the four seconds run below.
    wall.transform().SetPosition({0, 1.5f, 4});
    wall.AddComponent<BoxCollider>().size = {10, 3, 1};
    MotorbikeController& bike = Bike();
    Seconds(1);
    int crashes = 0;
    bike.onCrash.AddListener([&crashes] { ++crashes; });
    // Setting the velocity directly, so close to the wall, keeps the impact near the speed in the
    // table.
    bike.body->SetVelocity(bike.transform().forward() * c.speed);
    Seconds(4);
    // Exactly one event is expected: a bike lying against the wall must not report its crash
    // again.
    EXPECT_EQ(crashes, c.crash ? 1 : 0);
    EXPECT_EQ(bike.crashed(), c.crash);
    if (c.crash) {
      EXPECT_GT(std::fabs(Lean(bike)), 60) << "it lies on its side";
      // Getting back on stands it up on its wheels, ready to ride.
      bike.SetEnabled(false);
      Steps(1);
      bike.SetEnabled(true);
      Seconds(2);
      EXPECT_FALSE(bike.crashed());
      EXPECT_LT(std::fabs(Lean(bike)), 2);
      EXPECT_TRUE(bike.grounded());
      // The wall stands in the bike's path, so it has to go before the bike can ride up to speed.
      world.Destroy(wall);
      Steps(1);
      RideUpTo(bike, 15);
      EXPECT_GE(bike.speedKmh(), 15) << "it rides again";
    } else {
      EXPECT_LT(std::fabs(Lean(bike)), 3) << "it stays up";
    }
    world.Destroy(bike.gameObject());
    // In a crash case the wall was already destroyed above.
    if (!c.crash) world.Destroy(wall);
    Steps(1);
  }
}

TEST_F(MotorbikeTest, TheEngineIdlesWhileRiddenRisesWithTheRevsAndFallsSilentWhenParked) {
  MotorbikeController& bike = Bike();
  auto& engine = bike.gameObject().AddComponent<audio::AudioSource>();
  // With playOnAwake off, a playing source shows that the controller started it.
  engine.playOnAwake = false;
  bike.engineSound = &engine;
  Seconds(0.5f);
  ASSERT_TRUE(engine.isPlaying());
  EXPECT_EQ(engine.clip(), motorbike::EngineLoop(0)) << "idling at a standstill";
  RideUpTo(bike, 70);
  // RideUpTo leaves the throttle closed, so it is opened again for the volume check.
  bike.throttleInput = 1;
  Seconds(0.3f);
  EXPECT_GT(motorbike::EngineBandOf(bike.engineRpm()), 0);
  EXPECT_EQ(engine.clip(), motorbike::EngineLoop(motorbike::EngineBandOf(bike.engineRpm())));
  EXPECT_GT(engine.volume, 0.6f) << "louder on the throttle";
  bike.throttleInput = 0;
  // The bike is braked to a stop first because disabling it at speed would make it fall instead of
  // park.
  for (int i = 0; i < 50 * 10 && bike.speedKmh() > 0.3f; ++i) {
    bike.brakeInput = 1;
    Steps(1);
  }
  bike.SetEnabled(false);
  Steps(1);
  EXPECT_FALSE(engine.isPlaying()) << "a parked bike is silent";
}

}  // namespace
}  // namespace velorand::testing
