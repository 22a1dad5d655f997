// The walking character in a small physics world: the real prefab on a ground box, driven through the
// input layer as a player would.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/prefabs/character_prefab.h"
#include "game/character/character_layers.h"
#include "game/character/rig_helpers.h"
#include "game/character/third_person_controller.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/packages/tps/ragdoll.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// Walks the real character over small obstacle courses by key presses and checks movement,
// stamina, falls, death, the camera, the car probe and getting in and out of a car. The fixture
// supplies just the ground and input; a test calls Character, which stores the build in `pc`, and
// Position reads from there, so Character has to come first. Tests that build a character per case
// destroy it, along with the case's obstacle, before the next one. The input state is shared
// beyond the fixture and is therefore reset before and after a test.
class OnFootTest : public testing::WorldTest {
 protected:
  OnFootTest() {
    Input::State().Reset();
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    world.CreateObject("Input").AddComponent<tps::TpsInput>();
  }
  ~OnFootTest() override { Input::State().Reset(); }

  // `at` is the centre of the box and the rotation turns about it, so the top of an unrotated box
  // is at.y + size.y / 2; for the ground that is -0.5 + 0.5 = 0.
  GameObject& Box(const char* name, Vector3 at, Vector3 size, Vector3 euler = {}) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles(euler);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  // `pc` holds the latest build alone, so a test making several characters must destroy the old
  // one before calling this again.
  game::ThirdPersonController& Character(Vector3 at) {
    pc = BuildPlayerCharacter(world, at, Quaternion::Identity());
    return *pc.controller;
  }
  void Key(const char* key, bool down) { Input::State().SetKey(key, down); }
  // Frames as the game runs them; the input's frame edges end after each frame, so a key set
  // between two runs counts as pressed in the next frame.
  void Run(float seconds) {
    // Durations round up to whole frames: Run(0.02f) makes two, since 0.0167 is still below the
    // limit. The 1e-4 slack stops float error from adding a frame to exact multiples.
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) {
      world.Tick(1.0f / 60);
      Input::State().BeginFrame(1.0f / 60);
    }
  }
  Vector3 Position() const { return pc.root->transform().position(); }

  prefs::PreferenceStore store;
  PlayerCharacter pc;
};

TEST_F(OnFootTest, WalksForwardAndAWallStopsIt) {
  auto& c = Character({0, 0.02f, 0});
  Box("Wall", {0, 2, 4}, {10, 4, 0.4f});
  Run(0.5f);
  Key("W", true);
  Run(6);
  EXPECT_GT(Position().z, 2.5f) << "it walked";
  // The wall's near face is at 4 - 0.2 = 3.8; the character's centre must stop a further 0.29
  // short of it, below 3.51, so that the body is not inside the wall.
  EXPECT_LT(Position().z, 4 - 0.2f - 0.29f) << "the wall held it";
  EXPECT_TRUE(c.WallInFront);
  EXPECT_NEAR(Position().y, 0, 0.05f);
}

// A kerb or a low step ahead is walked (or run) up without a jump, rising smoothly; a higher edge is
// a wall and holds the character at its foot.
TEST_F(OnFootTest, WalksAndRunsUpKerbsAndLowStepsButNotUpAWall) {
  struct Case {
    float height;
    bool run;
    bool climbs;
  };
  const Case cases[] = {{0.15f, false, true}, {0.15f, true, true},  {0.3f, false, true},
                        {0.3f, true, true},   {0.6f, false, false}, {0.6f, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.height << " m, run " << k.run);
    // The edge faces the character 3 m ahead; the raised ground goes on for 20 m beyond it.
    GameObject& step = Box("Step", {0, k.height / 2, 13}, {10, k.height, 20});
    auto& c = Character({0, 0.02f, 0});
    Run(0.3f);
    Key("W", true);
    if (k.run) Key("Left Shift", true);
    float lastY = Position().y, biggestRise = 0;
    // Time advances one frame per pass so that the largest rise within a single frame can be
    // measured. Lifting the character onto the 0.3 m step in one frame would record 0.3 and fail
    // the 0.12 limit, so that climb has to spread over at least three frames.
    for (int i = 0; i < 4 * 60; ++i) {
      Run(1.0f / 60);
      biggestRise = std::max(biggestRise, Position().y - lastY);
      lastY = Position().y;
    }
    Key("W", false);
    Key("Left Shift", false);
    if (k.climbs) {
      EXPECT_GT(Position().z, 5) << "went on over the edge";
      EXPECT_NEAR(Position().y, k.height, 0.06f) << "stands on top";
      EXPECT_LT(biggestRise, 0.12f) << "rose over several frames, not in one hop";
      EXPECT_FALSE(c.IsJumping);
    } else {
      // The edge is at z = 3, so the centre of a character held there stays short of it.
      EXPECT_LT(Position().z, 3) << "held at the foot of the wall";
      EXPECT_LT(Position().y, 0.06f) << "did not climb it";
    }
    // The keys are already up, and the frame run after these removals lets them take effect before
    // the next case puts a new step and character in the same place.
    world.Destroy(*pc.root);
    world.Destroy(step);
    Run(1.0f / 60);
  }
}

TEST_F(OnFootTest, StandsOnAGentleSlopeAndSlidesDownASteepOne) {
  struct Case {
    float degrees;
    bool slides;
  };
  for (Case k : {Case{25, false}, Case{55, true}}) {
    world.Tick(0);
    // A slope rising towards +z through the origin; the character stands on it at z = 2.
    float rise = std::tan(k.degrees * kDeg2Rad) * 2;
    // The top face must pass through the origin. Half the 1 m thickness, measured vertically on a
    // tilted box, is 0.5 / cos(angle): about 0.55 at 25 degrees and 0.87 at 55. The negative x
    // rotation raises the +z end, so the surface at z = 2 is at `rise`, about 0.93 or 2.86.
    GameObject& slope =
        Box("Slope", {0, -0.5f / std::cos(k.degrees * kDeg2Rad), 0}, {6, 1, 40}, {-k.degrees, 0, 0});
    auto& c = Character({0, rise + 0.05f, 2});
    bool slid = false;
    for (int i = 0; i < 150; ++i) {
      Run(1.0f / 60);
      // Sliding is remembered across all 150 frames because a character that has reached the flat
      // ground may no longer be sliding when the loop ends.
      slid = slid || c.IsSliding;
    }
    // Positive when the character has ended below the surface height it started at; on the steep
    // slope it can reach about 2.86, the full way to the ground.
    float drop = rise - Position().y;
    if (k.slides) {
      EXPECT_GT(drop, 1.0f) << k.degrees;
      EXPECT_TRUE(slid) << k.degrees;
    } else {
      EXPECT_LT(std::fabs(drop), 0.25f) << k.degrees;
      EXPECT_FALSE(c.IsSliding) << k.degrees;
      EXPECT_NEAR(c.GroundAngle, k.degrees, 2) << k.degrees;
    }
    world.Destroy(*pc.root);
    world.Destroy(slope);
    Run(0.02f);
  }
}

TEST_F(OnFootTest, RunningDrainsStaminaInTwelveAndAHalfSecondsAndRestRefillsIt) {
  auto& c = Character({0, 0.02f, 0});
  Run(0.2f);
  Key("Left Shift", true);  // with the stick centred, running goes straight ahead
  // The two runs straddle the limit of 12.5 s: 12.3 s is just short of it, and the further 0.4 s
  // makes 12.7, just past it.
  Run(12.3f);
  EXPECT_TRUE(c.IsRunning);
  EXPECT_GT(Position().z, 30) << "ran ahead";
  Run(0.4f);
  EXPECT_FALSE(c.IsRunning) << "out of breath while Run stays held";
  EXPECT_LE(c.RuningStamina, 0.0f);
  Run(1);
  EXPECT_LE(c.RuningStamina, 0.0f) << "no recovery while Run is held";
  Key("Left Shift", false);
  Run(1);
  // Stamina starts this second at about 0, so the reading is also the recovery rate, about 8 a
  // second. The margin allows for a start slightly below zero and for frame rounding.
  EXPECT_NEAR(c.RuningStamina, 8, 0.5f);
}

TEST_F(OnFootTest, FallsHurtOnlyPastSevenMetresASecond) {
  struct Case {
    float height;
    bool parachute;
    float minDamage, maxDamage;
  };
  // Under normal gravity a 1.5 m drop lands at about 5.4 m/s, under the threshold of seven, and a
  // 12 m drop at about 15 m/s, well over it. The last row repeats the high drop with the parachute
  // open and expects no harm.
  const Case cases[] = {{1.5f, false, 0, 0}, {12, false, 25, 45}, {12, true, 0, 0}};
  for (const Case& k : cases) {
    auto& c = Character({0, k.height, 0});
    c.OpenChatr = k.parachute;
    Run(3);
    float damage = 100 - c.Health;
    EXPECT_GE(damage, k.minDamage) << k.height << " " << k.parachute;
    EXPECT_LE(damage, k.maxDamage) << k.height << " " << k.parachute;
    EXPECT_FALSE(c.Falling);
    // The fall's damage must be cleared after landing, or it could carry over into a later one.
    EXPECT_EQ(c.DecarseHelthWithFalling, 0);
    world.Destroy(*pc.root);
    Run(1.0f / 60);
  }
}

TEST_F(OnFootTest, JumpsOnlyFromTheGroundAndNotAgainBeforeTheCooldown) {
  auto& c = Character({0, 0.02f, 0});
  Run(0.5f);
  Key("Space", true);
  Run(1.0f / 60);
  Key("Space", false);
  Run(0.25f);
  float apexSoFar = Position().y;
  EXPECT_GT(apexSoFar, 0.3f);
  Key("Space", true);  // in the air: nothing
  Step();
  Key("Space", false);
  // Together with the earlier runs this puts more than 1.4 s between the first jump and the
  // checks, enough both to land and to outlast the 1 s cool-down.
  Run(1.2f);
  EXPECT_LT(Position().y, 0.05f) << "came down without a second push";
  EXPECT_FALSE(c.Jumpp) << "cool-down over after 1 s";
  Key("Space", true);
  Run(1.0f / 60);
  Key("Space", false);
  Run(0.25f);
  EXPECT_GT(Position().y, 0.3f) << "jumps again once landed";
}

TEST_F(OnFootTest, ADeadZoneKillsForGoodAndTheBodyFallsAsARagdoll) {
  auto& c = Character({0, 0.02f, 0});
  GameObject& zone = world.CreateObject("Lava");
  zone.tag = "DeadZone";
  zone.transform().SetPosition({0, 0.5f, 3});
  auto& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  // The zone reaches from z = 2.5 to 3.5 and is a trigger, so the character walks into it instead
  // of being stopped at its edge.
  box.size = {4, 1, 1};
  Run(0.3f);
  Key("W", true);
  Run(3);
  EXPECT_TRUE(c.IsDead);
  EXPECT_EQ(c.Health, 0);
  EXPECT_NE(std::find(logLines.begin(), logLines.end(), "Killed by Dead Zone"), logLines.end());
  auto* ragdoll = pc.root->GetComponent<tps::Ragdoll>();
  EXPECT_EQ(ragdoll->state(), tps::RagdollState::kRagdolled);
  c.Health = 50;  // nothing brings the dead back
  Run(1);
  EXPECT_TRUE(c.IsDead);
  EXPECT_EQ(c.Health, 0);
  // W is still held at this point, so the character stays put because it is dead and not for lack
  // of input.
  EXPECT_FALSE(c.IsRunning || c.IsGrounded || c.CanMove);
  EXPECT_GT(ragdoll->hipsPosition().y, -0.05f) << "the body lies on the ground, not under it";
  EXPECT_LT(ragdoll->hipsPosition().y, 0.6f) << "and has fallen";
}

TEST_F(OnFootTest, TheCameraStaysOnTheCharactersSideOfAWallBehindIt) {
  Character({0, 0.02f, 0});
  GameObject& cam = world.CreateObject("Camera");
  auto& rig = cam.AddComponent<tps::CameraRig>();
  rig.target = &pc.root->transform();
  rig.collisionMask = game::kGroundMask;
  Run(0.5f);
  // The pitch tilts the camera's arm, so its horizontal share is distance * cos(pitch); z is
  // negative because the camera sits behind a character facing +z.
  EXPECT_NEAR(cam.transform().position().z, -rig.distance * std::cos(rig.pitch * kDeg2Rad), 0.3f)
      << "free: full distance";
  // Added after the free distance was measured. Its face towards the character is at -1.2 + 0.1 =
  // -1.1, and the camera must stay in front of that by at least half its collision radius.
  Box("Wall", {0, 2, -1.2f}, {10, 4, 0.2f});
  Run(0.5f);
  EXPECT_GT(cam.transform().position().z, -1.1f + rig.collisionRadius * 0.5f)
      << "pulled in front of the wall";
  EXPECT_LT(cam.transform().position().z, 0.0f);
}

TEST_F(OnFootTest, ATallVehiclesZoneRaisesTheCarProbeWhileTheCharacterIsInIt) {
  Character({0, 0.02f, 0});
  GameObject& zone = world.CreateObject("MonsterTruckZone");
  zone.transform().SetPosition({0, 1, 5});
  auto& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  // The zone covers z from 3 to 7. The character has to be inside after 3 s of walking and past
  // 7.5 after 7 s, so the timings hold for a pace of roughly 1.1 to 2.3 m/s; a change of walking
  // speed can break this test.
  box.size = {4, 2, 4};
  zone.AddComponent<game::TriggerMonsterRay>();
  Run(0.3f);
  EXPECT_FLOAT_EQ(pc.probe->rayHeight, 1);
  Key("W", true);
  Run(3);
  EXPECT_FLOAT_EQ(pc.probe->rayHeight, 3) << "inside the zone";
  Run(4);
  Key("W", false);
  EXPECT_GT(Position().z, 7.5f);
  EXPECT_FLOAT_EQ(pc.probe->rayHeight, 1) << "walked out of it";
}

TEST_F(OnFootTest, GetsIntoTheCarInReachAndOutOnTheDriversSide) {
  auto& c = Character({0, 0.02f, 0});
  static TemplateRef sedan = car::MakeCarTemplate("Sedan", car::CarDefinition{});
  car::CarController* carPtr = car::SpawnCar(*sedan, {3, 0.6f, 0}, Quaternion::Identity(), true, true, true);
  GameObject& m = world.CreateObject("Manager");
  auto& manager = m.AddComponent<car::CarEnterExitManager>();
  manager.player = pc.root;
  manager.probe = pc.probe;
  // These parts are switched off on getting in and on again on getting out, which the checks of
  // c.enabled() below confirm for the controller.
  manager.onFootComponents = {Ref<Component>(pc.controller), Ref<Component>(pc.capsule)};
  manager.inCarComponents = {Ref<Component>(pc.driveIK)};
  Run(1);
  // The car stands at x = 3, so this is 9 m away, while the later position at 1.2 is 1.8 m from
  // its centre.
  pc.root->transform().SetPosition({-6, 0.02f, 0});
  Run(0.2f);
  EXPECT_FALSE(manager.GetIn()) << "too far from the car";
  pc.root->transform().SetPosition({1.2f, 0.02f, 0});
  Run(0.2f);
  c.IsReloading = true;
  pc.probe->blocked = true;
  EXPECT_FALSE(manager.GetIn()) << "refused while reloading";
  // Both flags must be cleared before the next call, which is expected to succeed.
  pc.probe->blocked = false;
  c.IsReloading = false;
  ASSERT_TRUE(manager.GetIn());
  EXPECT_TRUE(manager.inCar);
  EXPECT_FALSE(c.enabled());
  EXPECT_TRUE(pc.root->GetComponent<Rigidbody>()->isKinematic());
  // As a child of the car with a kinematic body, the character is carried along by it and not
  // moved by physics.
  EXPECT_EQ(pc.root->transform().parent(), &carPtr->transform());
  Run(1);
  ASSERT_TRUE(manager.GetOut());
  EXPECT_TRUE(c.enabled());
  EXPECT_EQ(pc.root->transform().parent(), nullptr);
  Vector3 p = Position();
  // The car was spawned facing +z, so its left is towards -x.
  EXPECT_LT(p.x, carPtr->transform().position().x - 1) << "the driver's side is the car's left";
  // Only the car's heading is kept on leaving, so the character stands upright even if the car is
  // tilted.
  EXPECT_NEAR(Quaternion::Angle(pc.root->transform().rotation(),
                                Quaternion::Euler(0, carPtr->transform().eulerAngles().y, 0)),
              0, 1);
  // Being attached to the car and detached again must not change the character's own scale.
  EXPECT_NEAR(pc.root->transform().localScale().x, kCharacterScale, 1e-4f);
  EXPECT_FALSE(carPtr->canControl);
}

}  // namespace
}  // namespace velorand::content
