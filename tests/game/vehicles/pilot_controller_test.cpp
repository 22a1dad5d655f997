/*
 * Flies a bare plane frame by frame and checks its throttle, propellers, engine sound, flames,
 * lift and steering, then the panel that feeds it. Commands go in through the slider and the
 * PilotRoll and PilotPitch axes, and the results are read from the body, the transforms and the
 * audio source. In the table tests each row builds its own plane and destroys it, with a frame in
 * between, so that no row inherits the motion of another.
 */
#include "game/vehicles/pilot_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/shell/data.h"
#include "game/vehicles/pilot_input.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/packages/tps/joystick.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"
#include "support/world_fixture.h"

namespace velorand::testing {
namespace {

using game::FanRotate;
using game::PilotController;

// A bare plane: a box body with the controller, its slider on a canvas and a propeller child, stepped
// at 50 frames a second so every frame is one physics step.
class PilotControllerTest : public WorldTest {
 protected:
  // The controller reads the volume when it is created, so a test that wants another one has to
  // save it before it calls Plane().
  PilotControllerTest() { game::DATA::SetFloat("EffectVol", 0.8f); }
  // The input state is shared by the whole process; held keys and axis overrides would otherwise
  // steer the next test.
  ~PilotControllerTest() override { Input::State().Reset(); }

  // The default height of 500 is above the ceiling of 150 set below, so a plane gets no lift from
  // its speed unless a test asks for a lower start.
  PilotController& Plane(Vector3 at = {0, 500, 0}) {
    GameObject& o = world.CreateObject("plane");
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = {8, 1, 7};
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(650);
    // Comes after the collider and the mass, so that the torques act on an inertia that fits both.
    rb.ResetInertiaTensor();
    o.AddComponent<audio::AudioSource>().playOnAwake = false;
    auto& pilot = o.AddComponent<PilotController>();
    pilot.HeightEffective = 150;
    GameObject& canvas = ui::CreateCanvas(world, "canvas");
    pilot.Accselaration = &ui::CreateSlider(canvas, "Accselaration", 0, 1, 0);
    pilot.Rotor1 = &world.CreateObject("Rotor1", &o.transform());
    return pilot;
  }

  void Frames(int n) { Step(n, 0.02f); }
  // The y of the right-hand axis is the sine of the bank: positive with the right wing up, and 0.5
  // for 30°.
  static float Bank(const PilotController& p) { return std::asin(p.transform().right().y) * kRad2Deg; }

  prefs::PreferenceStore store;
};

// The boundary is strict, so 0.2 itself runs down. From 0.25 the five frames give 0.15, 0.05 and
// 0, and then it must stay at 0 without going negative.
TEST_F(PilotControllerTest, TheSliderAboveAFifthSetsTheThrottleAtOnceBelowItTheThrottleRunsDown) {
  struct Case {
    float slider, throttleBefore;
    int frames;
    float throttleAfter;
  } cases[] = {
      {0.21f, 0, 1, 21},                          // just above a fifth: straight to the slider's reading
      {1.0f, 0, 1, 100},    {0.5f, 90, 1, 50},    // down as well as up
      {0.2f, 50, 1, 49.9f},                       // a fifth exactly is low: 0.1 a frame
      {0.2f, 50, 10, 49},   {0.0f, 0.25f, 5, 0},  // runs down to 0 and stops there
      {0.1f, 0, 3, 0},
  };
  for (const Case& c : cases) {
    PilotController& p = Plane();
    p.SetEnabled(true);
    p.Accselaration->SetValue(c.slider);
    p.throttle = c.throttleBefore;
    Frames(c.frames);
    EXPECT_NEAR(p.throttle, c.throttleAfter, 1e-3f) << "slider " << c.slider << " from " << c.throttleBefore;
    world.Destroy(p.gameObject());
    Frames(1);
  }
}

TEST_F(PilotControllerTest, PropellersTurnByTheThrottleInDegreesAFrameAboutTheirAxisAndStandStillAtZero) {
  struct Case {
    FanRotate axis;
    float slider;
    Vector3 turnPerFrame;
  } cases[] = {
      {FanRotate::X, 0.5f, {50, 0, 0}},
      {FanRotate::Y, 0.3f, {0, 30, 0}},
      {FanRotate::Z, 1.0f, {0, 0, 100}},
      {FanRotate::Z, 0.0f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    PilotController& p = Plane();
    p.RotateFanDirection = c.axis;
    p.SetEnabled(true);
    p.Accselaration->SetValue(c.slider);
    // The first frame brings the throttle to the slider's reading; only the second is measured, so
    // a slider at 0.5 gives a full turn of 50°.
    Frames(1);
    const Quaternion before = p.Rotor1->transform().localRotation();
    Frames(1);
    // Multiplied on the right, so the turn is about the propeller's own axis.
    const Quaternion expected = before * Quaternion::Euler(c.turnPerFrame);
    EXPECT_GT(std::fabs(Quaternion::Dot(p.Rotor1->transform().localRotation(), expected)), 0.99999f)
        << "slider " << c.slider << " axis " << static_cast<int>(c.axis);
    if (c.slider == 0) {
      EXPECT_EQ(p.Rotor1->transform().localRotation(), Quaternion::Identity());
      EXPECT_EQ(p.EngineSound->volume, 0) << "a still engine is silent";
    }
    world.Destroy(p.gameObject());
    Frames(1);
  }
}

// The volume is the smaller of the throttle's share and the saved value: 0.5 against 0.8 gives
// 0.5, and 1.0 against 0.8 gives 0.8. A negative or NaN save has to end as silence.
TEST_F(PilotControllerTest, TheEngineGrowsWithTheThrottleAndIsNeverLouderThanTheSavedEffectsVolume) {
  struct Case {
    float effectVol, slider, volume;
  } cases[] = {
      {0.8f, 0.5f, 0.5f},
      {0.8f, 1.0f, 0.8f},
      {0.3f, 0.9f, 0.3f},
      {1.0f, 1.0f, 1.0f},
      {0.0f, 1.0f, 0.0f},
      // A damaged save: whatever it holds, the engine stays within 0 and the throttle's own share.
      {5.0f, 0.7f, 0.7f},
      {-0.5f, 1.0f, 0.0f},
      {std::nanf(""), 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    game::DATA::SetFloat("EffectVol", c.effectVol);
    PilotController& p = Plane();  // reads the volume when it is created
    p.SetEnabled(true);
    p.Accselaration->SetValue(c.slider);
    Frames(2);
    EXPECT_FLOAT_EQ(p.EngineSound->volume, c.volume) << "EffectVol " << c.effectVol << " slider " << c.slider;
    world.Destroy(p.gameObject());
    Frames(1);
  }
}

TEST_F(PilotControllerTest, EnablingShowsTheFlamesAndDisablingHidesThemAndStopsTheEngine) {
  PilotController& p = Plane();
  // Switched off first, so that the later enabling is a real change that happens with the flames
  // already assigned.
  p.SetEnabled(false);
  for (Ref<GameObject>* f : {&p.Borner1, &p.Borner2}) {
    *f = &world.CreateObject("flame", &p.transform());
    (*f)->SetActive(false);
  }
  p.Borner2 = Ref<GameObject>();  // either may be missing
  p.SetEnabled(true);
  EXPECT_TRUE(p.Borner1->activeSelf());
  p.SetEnabled(false);
  EXPECT_FALSE(p.Borner1->activeSelf());
  EXPECT_FALSE(p.EngineSound->isPlaying());
}

TEST_F(PilotControllerTest, SpeedLiftsThePlaneOnlyBelowTheCeiling) {
  struct Case {
    float height;
    bool lifted;
  } cases[] = {{100, true}, {149, true}, {151, false}, {300, false}};
  for (const Case& c : cases) {
    PilotController& p = Plane({0, c.height, 0});
    p.SetEnabled(true);
    // Level at 60 m/s with the engine idle: 60 × 135 N of lift is more than the weight of 650 kg.
    p.rb->SetVelocity({0, 0, 60});
    // The weight is about 6377 N and the lift 8100 N, which leaves about 2.65 m/s² upward, or
    // 0.053 m/s after one frame: just over the 0.05 asked for. Without lift the frame gives
    // -0.196.
    Frames(1);
    const float vy = p.rb->velocity().y;
    if (c.lifted)
      EXPECT_GT(vy, 0.05f) << "at " << c.height;
    else
      EXPECT_NEAR(vy, -9.81f * 0.02f, 0.02f) << "at " << c.height << ": it falls as a stone would";
    world.Destroy(p.gameObject());
    Frames(1);
  }
}

TEST_F(PilotControllerTest, ReleasingTheRollStickLevelsTheWingsSlowlyAndPitchAloneDoesNotStopIt) {
  struct Case {
    const char* name;
    float rollAxis, pitchAxis;
    bool levels;
  } cases[] = {
      {"sticks centred", 0, 0, true},
      {"pitch held", 0, 1, true},
      {"roll held", 0.4f, 0, false},
      {"roll held the other way", -0.4f, 0, false},
  };
  for (const Case& c : cases) {
    PilotController& p = Plane();
    p.rb->SetUseGravity(false);
    p.Pitch_Force = 500;  // no roll torque, so only the levelling can change the bank
    p.transform().SetRotation(Quaternion::Euler(0, 30, 30));
    p.SetEnabled(true);
    Input::State().SetAxisOverride("PilotRoll", c.rollAxis);
    Input::State().SetAxisOverride("PilotPitch", c.pitchAxis);
    const float start = Bank(p);
    // Each step keeps 0.99 of the bank, and 0.99 to the 50th is about 0.61: 30° becomes some 18°,
    // between the limits of 15° and 21°.
    Frames(50);
    const float after = Bank(p);
    if (c.levels) {
      // 0.5 × 0.02 of the way each step: about 40 % of the bank gone after a second, not all of it.
      EXPECT_LT(std::fabs(after), std::fabs(start) * 0.7f) << c.name;
      EXPECT_GT(std::fabs(after), std::fabs(start) * 0.5f) << c.name << ": slowly";
    } else {
      EXPECT_NEAR(after, start, 0.01f) << c.name;
    }
    // A tolerance of 0 asks for exact equality.
    EXPECT_NEAR(p.yaw, p.roll, 0) << c.name << ": the rudder follows the roll stick";
    world.Destroy(p.gameObject());
    Frames(1);
  }
}

// A roll command is expected to change the heading as well, because the rudder follows the roll
// stick; a pitch command must leave both bank and heading alone.
TEST_F(PilotControllerTest, TheStickTurnsThePlaneInItsOwnAxes) {
  struct Case {
    const char* name;
    float rollAxis, pitchAxis;
    int bankSign, noseSign, headingSign;  // +1: banks right / nose up / turns right
  } cases[] = {
      {"roll right", 1, 0, 1, 0, 1},
      {"roll left", -1, 0, -1, 0, -1},
      {"stick back", 0, -1, 0, 1, 0},
      {"stick forward", 0, 1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    PilotController& p = Plane();
    p.rb->SetUseGravity(false);
    p.Roll_Force = p.Pitch_Force = p.Yaw_Force = 3000;
    p.SetEnabled(true);
    Input::State().SetAxisOverride("PilotRoll", c.rollAxis);
    Input::State().SetAxisOverride("PilotPitch", c.pitchAxis);
    Frames(25);
    const Transform& t = p.transform();
    const float bank = std::asin(t.right().y) * kRad2Deg * -1;  // right wing down is a right bank
    const float nose = std::asin(t.forward().y) * kRad2Deg;
    // Zero along +z and positive towards +x, so a right turn comes out positive.
    const float heading = std::atan2(t.forward().x, t.forward().z) * kRad2Deg;
    // Anything under half a degree counts as no movement, so small spill-over between the axes
    // does not fail a row that expects 0.
    auto sign = [](float v) { return std::fabs(v) < 0.5f ? 0 : (v > 0 ? 1 : -1); };
    EXPECT_EQ(sign(bank), c.bankSign) << c.name << " bank " << bank;
    EXPECT_EQ(sign(nose), c.noseSign) << c.name << " nose " << nose;
    EXPECT_EQ(sign(heading), c.headingSign) << c.name << " heading " << heading;
    world.Destroy(p.gameObject());
    Frames(1);
  }
}

TEST_F(PilotControllerTest, ThePanelPublishesItsStickAndKeysAsTheAxesAndMovesTheSliderWithTheThrottleKeys) {
  GameObject& canvas = ui::CreateCanvas(world, "panel canvas");
  GameObject& root = world.CreateObject("Pilot_Ui", &canvas.transform());
  auto& panel = root.AddComponent<game::PilotInput>();
  panel.throttleSlider = &ui::CreateSlider(root, "Accselaration", 0, 1, 0);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("PilotRoll"), 0);

  Input::State().SetKey("D", true);  // right: roll right
  Input::State().SetKey("R", true);  // throttle up
  // Thirty frames of a sixtieth make half a second, and at 0.6 a second the slider should stand
  // near 0.3.
  Step(30, 1.0f / 60.0f);
  EXPECT_NEAR(Input::GetAxis("PilotRoll"), 1, 1e-4f);
  EXPECT_NEAR(panel.throttleSlider->value(), 0.6f * 0.5f, 0.02f) << "half a second of the throttle key";
  Input::State().SetKey("R", false);
  Input::State().SetKey("V", true);
  // A full second at the same rate would take off 0.6, twice what is there, so the slider has to
  // stop at 0 exactly.
  Step(60, 1.0f / 60.0f);
  EXPECT_EQ(panel.throttleSlider->value(), 0) << "and back down to the stop";

  // D is still held and no frame runs before the axis is read, so the zero has to come from the
  // hiding itself.
  root.SetActive(false);
  EXPECT_EQ(Input::GetAxis("PilotRoll"), 0) << "a hidden panel steers nothing";
}

}  // namespace
}  // namespace velorand::testing
