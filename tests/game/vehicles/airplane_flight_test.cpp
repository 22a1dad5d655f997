// The airplane as the city has it (its prefab on its strip), flown through its panel's slider and
// the stick axes: it takes off at full throttle within the runway, climbs, turns and comes back down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/prefabs/airplane_prefab.h"
#include "content/scenes/city_airstrip.h"
#include "game/shell/data.h"
#include "game/vehicles/pilot_controller.h"
#include "game/vehicles/pilot_input.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"
#include "support/world_fixture.h"

namespace velorand::testing {
namespace {

using game::PilotController;

// Each test gets a plane that has already settled on the strip, with the throttle at the panel's
// starting value. Time runs in steps of 0.02 s, and the strip points along +z from a plan centred
// on the origin.
class AirplaneFlightTest : public WorldTest {
 protected:
  AirplaneFlightTest() {
    game::DATA::SetFloat("EffectVol", 1);
    GameObject& ground = world.CreateObject("Ground");
    // The box is 1 m thick and centred at -0.52, so its top lies at -0.02, just under the level of
    // the strip.
    ground.transform().SetPosition({0, -0.52f, 0});
    ground.AddComponent<BoxCollider>().size = {20000, 1, 20000};
    plan.centre = {0, 0, 0};
    plan.headingDeg = 0;
    strip = content::BuildAirstrip(world, plan);
    GameObject& plane = content::MakeAirplane(world, strip.planeSpot, strip.planeHeadingDeg);
    pilot = plane.GetComponent<PilotController>();
    GameObject& canvas = ui::CreateCanvas(world, "canvas");
    game::PilotInput& panel = content::MakePilotUi(canvas);
    // The slider is connected and its panel switched on before the controller is enabled, so the
    // controller has its throttle from its first frame.
    pilot->Accselaration = panel.throttleSlider;
    panel.gameObject().SetActive(true);
    pilot->SetEnabled(true);
    Seconds(1);  // settle on the wheels
  }
  // Axis overrides belong to input state shared between tests; without the reset, a held roll
  // could reach the next flight.
  ~AirplaneFlightTest() override { Input::State().Reset(); }

  // There are 50 steps to a second, and rounding keeps a product just below a whole number from
  // losing a step.
  void Seconds(float s) { Step(static_cast<int>(std::lround(s * 50)), 0.02f); }
  float Height() const { return pilot->transform().position().y; }
  float Along() const { return pilot->transform().position().z; }  // the strip runs along +z
  float Speed() const { return pilot->rb->velocity().Magnitude(); }
  // Gives degrees clockwise from +z as seen from above: flying along +z reads 0 and along +x reads
  // 90.
  float Heading() const {
    const Vector3 f = pilot->transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }

  // Full throttle down the runway until the wheels are 3 m up; the distance rolled, or a huge one.
  float TakeOff() {
    // The plane has 60 s to get off the ground. The 1e9 returned otherwise is longer than any
    // runway, so a failed take-off fails the caller's length check without a separate flag.
    pilot->Accselaration->SetValue(1);
    const float from = Along();
    for (int i = 0; i < 60 * 50; ++i) {
      Step(1, 0.02f);
      if (Height() > 3) return Along() - from;
    }
    return 1e9f;
  }

  prefs::PreferenceStore store;
  content::AirstripPlan plan;
  content::AirstripPlaces strip;
  PilotController* pilot = nullptr;
};

TEST_F(AirplaneFlightTest, TheEnterAndExitSequenceFindsItsPartsByNameAndTheGetOutPointIsClear) {
  GameObject& plane = pilot->gameObject();
  // The parts are looked up by exact name, so renaming one in the prefab breaks this test.
  for (const char* name : {"EnterZone", "GetOutPos", "PlayerSitPos", "RH", "LH", "SPINE", "RF", "LF",
                           "Rotor1", "Borner1", "Borner2"}) {
    EXPECT_NE(plane.transform().Find(name), nullptr) << name;
  }
  Transform* zone = plane.transform().Find("EnterZone");
  ASSERT_NE(zone, nullptr);
  auto* trigger = zone->gameObject().GetComponent<BoxCollider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger);
  // Half the zone's width must exceed 7.7 m, the sum of the two lengths here.
  EXPECT_GT(trigger->size.x / 2, 5.2f + 2.5f) << "reaches round the wingtips";

  // Someone standing at the get-out point touches nothing of the plane.
  const Vector3 out = plane.transform().Find("GetOutPos")->position();
  EXPECT_NEAR(out.y, 0, 0.1f);
  // The sphere covers heights from 0.65 to 1.55 m above the point, about the body of a standing
  // person. Triggers are left out because the enter zone is meant to surround this place.
  for (Collider* c :
       Physics::world().OverlapSphere(out + Vector3{0, 1.1f, 0}, 0.45f, kAllLayers, QueryTriggers::kIgnore))
    EXPECT_NE(c->attachedRigidbody(), pilot->rb.get()) << c->gameObject().name;
}

TEST_F(AirplaneFlightTest, StandsStillOnItsWheelsWithTheThrottleClosed) {
  const Vector3 at = pilot->transform().position();
  Seconds(5);
  EXPECT_LT((pilot->transform().position() - at).Magnitude(), 0.05f);
  EXPECT_LT(Height(), 0.2f);
}

TEST_F(AirplaneFlightTest, FullThrottleTakesOffBeforeTheEndOfTheRunwayAndClimbsToTheCeiling) {
  const float run = TakeOff();
  // The last 25 m of the strip are not counted, so the run is judged against a shorter length than
  // the plan gives.
  const float available = plan.length - 25;
  RecordProperty("takeoff_run_m", std::to_string(run));
  EXPECT_LT(run, available * 0.5f) << "off the ground in the first half of the runway";
  EXPECT_GT(run, 30) << "a run, not a hop";
  EXPECT_LT(std::fabs(pilot->transform().position().x), 2) << "straight down the centre line";
  Seconds(25);
  // It climbs until speed no longer lifts it, and stays near there.
  EXPECT_GT(Height(), content::kAirplaneCeiling - 30);
  EXPECT_LT(Height(), content::kAirplaneCeiling + 40);
  EXPECT_GT(Speed(), 60);
}

TEST_F(AirplaneFlightTest, RollHeldTurnsItAndLettingGoLevelsTheWings) {
  // The turn is flown well clear of the ground: a failed take-off stops the test, and six more
  // seconds of climb follow.
  ASSERT_LT(TakeOff(), plan.length);
  Seconds(6);
  const float before = Heading();
  Input::State().SetAxisOverride("PilotRoll", 0.5f);
  Seconds(4);
  // The remainder brings the difference into -180 to 180, so a turn from 170 to -170 counts as 20
  // degrees to the right and not as -340.
  const float turned = std::remainder(Heading() - before, 360.0f);
  // In a right bank the right wing points below the horizon and right().y is negative, so the sign
  // is turned round: -0.5 gives a bank of 30 degrees.
  const float bank = -std::asin(pilot->transform().right().y) * kRad2Deg;
  EXPECT_GT(turned, 10) << "to the right";
  EXPECT_GT(bank, 10);
  Input::State().SetAxisOverride("PilotRoll", 0);
  Seconds(8);
  // Levelling is measured against the bank reached earlier; from 30 degrees, less than 9 may
  // remain on either side.
  EXPECT_LT(std::fabs(-std::asin(pilot->transform().right().y) * kRad2Deg), bank * 0.3f);
  EXPECT_GT(Height(), 20) << "still flying";
}

TEST_F(AirplaneFlightTest, ClosingTheThrottleBringsItDownAndItStopsOnTheGround) {
  ASSERT_LT(TakeOff(), plan.length);
  Seconds(2);
  pilot->Accselaration->SetValue(0);
  float lowest = Height();
  // The full 40 s run without an early exit, because the plane has to glide down, touch the ground
  // and roll to a stop within them.
  for (int i = 0; i < 40 * 50; ++i) {
    Step(1, 0.02f);
    lowest = std::min(lowest, Height());
  }
  EXPECT_LT(Height(), 0.3f) << "down on the ground";
  EXPECT_LT(Speed(), 1) << "and stopped";
  EXPECT_GT(pilot->transform().up().y, 0.95f) << "on its wheels";
}

TEST_F(AirplaneFlightTest, FromTheCeilingAnApproachAtPartThrottleTouchesDownSoftlyAndRollsOutWithinARunway) {
  ASSERT_LT(TakeOff(), plan.length);
  Seconds(20);
  ASSERT_GT(Height(), 100);
  // Below the throttle that holds it level: it sinks steadily, nose level, until the wheels touch.
  pilot->Accselaration->SetValue(0.45f);
  // A negative value means the wheels have not touched yet. It keeps the loop going, and if it is
  // still there after 90 s, the assertion below reports that the plane never came down.
  float sinkAtTouchdown = -1;
  for (int i = 0; i < 90 * 50 && sinkAtTouchdown < 0; ++i) {
    // The vertical speed is taken before the step, since the step that brings the plane to the
    // ground may already have slowed its fall.
    const float vy = pilot->rb->velocity().y;
    Step(1, 0.02f);
    if (Height() < 0.5f) sinkAtTouchdown = -vy;
  }
  ASSERT_GE(sinkAtTouchdown, 0) << "it came down";
  EXPECT_LT(sinkAtTouchdown, 6) << "a landing, not a crash";
  pilot->Accselaration->SetValue(0);
  // The roll-out is measured from here, after the throttle closes, to where the plane stands 30 s
  // later.
  const float touchdown = Along();
  Seconds(30);
  EXPECT_LT(Speed(), 1);
  RecordProperty("touchdown_sink_mps", std::to_string(sinkAtTouchdown));
  RecordProperty("rollout_m", std::to_string(Along() - touchdown));
  EXPECT_LT(Along() - touchdown, plan.length - 100) << "the roll-out fits on the runway";
  EXPECT_GT(pilot->transform().up().y, 0.95f) << "on its wheels";
}

}  // namespace
}  // namespace velorand::testing
