// The parachute on the real walking character in a small physics world: when its button shows, what
// opening does to the fall, the steering, and the landing that closes it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/prefabs/character_prefab.h"
#include "game/character/parachute.h"
#include "game/character/third_person_controller.h"
#include "game/media/mobile_screen.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

class ParachuteTest : public testing::WorldTest {
 protected:
  ParachuteTest() {
    Input::State().Reset();
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {400, 1, 400};
    world.CreateObject("Input").AddComponent<tps::TpsInput>();
  }
  ~ParachuteTest() override { Input::State().Reset(); }

  GameObject& Object(const char* name, bool active) {
    GameObject& o = world.CreateObject(name);
    o.SetActive(active);
    return o;
  }
  // The character with its parachute wired as the city wires it, standing at `at`.
  ChatrehNejat& Character(Vector3 at, float heading = 0) {
    pc = content::BuildPlayerCharacter(world, at, Quaternion::Euler(0, heading, 0));
    GameObject& camera = world.CreateObject("Camera");
    rig = &camera.AddComponent<tps::CameraRig>();
    rig->target = &pc.root->transform();
    rig->distance = 3.2f;
    pc.controller->MyPivotCamera = rig;
    auto& chute = pc.root->AddComponent<ChatrehNejat>();
    chute.TPSButtons = &Object("TPS_BUTTONS", true);
    chute.Chatr_UI = &Object("Chatr_UI", false);
    chute.OpenChatrBtn = &Object("OpenChatrButton", false);
    GameObject& canopy = world.CreateObject("Canopy", &pc.root->transform());
    canopy.transform().SetLocalPosition({0, 1.25f, 0});  // the harness, where the lift pulls
    canopy.transform().SetLocalScale(Vector3::One() * ChatrehNejat::kClosedScale);
    canopy.SetActive(false);
    chute.ChatrOBJ = &canopy;
    return chute;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) {
      world.Tick(1.0f / 60);
      Input::State().BeginFrame(1.0f / 60);
    }
  }
  Rigidbody& Body() { return *pc.controller->rb; }
  float Height() { return pc.root->transform().position().y; }

  prefs::PreferenceStore store;
  content::PlayerCharacter pc;
  tps::CameraRig* rig = nullptr;
};

TEST_F(ParachuteTest, TheOpenButtonShowsOnlyWhileFallingFasterThanTenMetresASecond) {
  ChatrehNejat& chute = Character({0, 80, 0});
  Run(0.1f);
  struct Case {
    float verticalSpeed;
    bool shown;
  };
  for (Case c : {Case{-12, true}, Case{-9, false}, Case{-10.6f, true}, Case{3, false}, Case{-20, true}}) {
    Body().SetVelocity({0, c.verticalSpeed, 0});
    Run(1.0f / 60);
    EXPECT_EQ(chute.OpenChatrBtn->activeSelf(), c.shown) << c.verticalSpeed;
  }
}

// From 150 m, the canopy opened at 100 m takes the character down unhurt, although the 50 m before
// it had gathered more than enough damage to kill; the same fall without it does kill.
TEST_F(ParachuteTest, OpenedAtAHundredMetresOfAHundredAndFiftyItLandsWithHealthUnchanged) {
  for (bool open : {true, false}) {
    ChatrehNejat& chute = Character({0, 150, 0}, 30);
    ThirdPersonController& walker = *pc.controller;
    int frames = 0;
    while (Height() > 100 && frames++ < 600)
      Run(1.0f / 60);
    ASSERT_LE(Height(), 100);
    EXPECT_TRUE(chute.OpenChatrBtn->activeSelf()) << "falling fast: the button is up";
    EXPECT_GT(walker.DecarseHelthWithFalling, 90) << "the free fall so far nearly kills";
    if (open) {
      chute.Open_Cahatr();
      EXPECT_EQ(walker.DecarseHelthWithFalling, 0);
      EXPECT_TRUE(walker.OpenChatr);
      EXPECT_FALSE(walker.enabled());
      EXPECT_FALSE(chute.TPSButtons->activeSelf());
      EXPECT_TRUE(chute.Chatr_UI->activeSelf());
      EXPECT_TRUE(chute.ChatrOBJ->activeSelf());
      EXPECT_EQ(rig->distance, ChatrehNejat::kGlideCameraDistance);
      Run(1);
      float unfolded = chute.ChatrOBJ->transform().localScale().x;
      EXPECT_GT(unfolded, 1.2f) << "unfolds in about a second";
      EXPECT_LT(unfolded, ChatrehNejat::kOpenScale);
      Run(3);
      EXPECT_GT(Body().velocity().y, -7) << "a glide, slower than the speed that hurts";
      EXPECT_LT(Body().velocity().y, -1) << "still coming down";
    }
    frames = 0;
    while ((chute.IsOpened || Height() > 0.2f) && frames++ < 60 * 60)
      Run(1.0f / 60);
    Run(0.5f);
    if (open) {
      EXPECT_EQ(walker.Health, 100) << "no fall damage under the canopy";
      EXPECT_FALSE(walker.IsDead);
    } else {
      EXPECT_TRUE(walker.IsDead) << "the free fall kills";
    }
    EXPECT_FALSE(chute.IsOpened);
    EXPECT_FALSE(walker.OpenChatr);
    world.Destroy(*pc.root);
    Run(1.0f / 60);
  }
}

TEST_F(ParachuteTest, TheFirstContactClosesItAndTheCharacterStandsUprightFacingItsGlide) {
  ChatrehNejat& chute = Character({0, 40, 0}, 70);
  ThirdPersonController& walker = *pc.controller;
  chute.Roll_Force = 400;
  Run(0.2f);
  const float footAngularDrag = Body().angularDrag();
  chute.Open_Cahatr();
  EXPECT_EQ(Body().angularDrag(), chute.GlideAngularDrag);
  // Held banked all the way down, so it lands leaning.
  VirtualAxis roll("PilotRoll");
  roll.Update(1);
  Run(1.5f);
  EXPECT_LT(Vector3::Dot(pc.root->transform().up(), Vector3::Up()), 0.98f) << "banked";
  float heading = 0;
  int frames = 0;
  while (chute.IsOpened && frames++ < 60 * 60) {
    heading = pc.root->transform().eulerAngles().y;
    Run(1.0f / 60);
  }
  ASSERT_FALSE(chute.IsOpened) << "landed";
  Transform& t = pc.root->transform();
  EXPECT_GT(Vector3::Dot(t.up(), Vector3::Up()), 0.9999f) << "upright";
  EXPECT_NEAR(mathf::DeltaAngle(t.eulerAngles().y, heading), 0, 2) << "facing the way it glided";
  EXPECT_TRUE(walker.enabled());
  EXPECT_FALSE(walker.OpenChatr);
  EXPECT_TRUE(chute.TPSButtons->activeSelf());
  EXPECT_FALSE(chute.Chatr_UI->activeSelf());
  EXPECT_FALSE(chute.ChatrOBJ->activeSelf());
  EXPECT_EQ(chute.ChatrOBJ->transform().localScale(), Vector3::One() * ChatrehNejat::kClosedScale);
  EXPECT_EQ(rig->distance, 3.2f);
  EXPECT_EQ(Body().drag(), 0);
  EXPECT_EQ(Body().angularDrag(), footAngularDrag) << "the walking body's own, which it walks with";
  EXPECT_EQ(Body().constraints(), RigidbodyConstraints::kFreezeRotation);
  EXPECT_EQ(walker.Health, 100);
}

// Opened in the frame its fall ends (the button is still up then), the canopy already touches the
// ground: it closes at once instead of dragging the character along the street.
TEST_F(ParachuteTest, OpenedWhileTouchingTheGroundItClosesAtOnce) {
  ChatrehNejat& chute = Character({0, 0.02f, 0});
  chute.throttle = 1;
  Run(0.5f);
  chute.Open_Cahatr();
  Run(0.2f);
  EXPECT_FALSE(chute.IsOpened);
  EXPECT_TRUE(pc.controller->enabled());
  Run(2);
  EXPECT_LT(std::fabs(pc.root->transform().position().z), 0.3f) << "not pulled along";
}

// The pilot axes turn the body: right banks it to the right, forward dips the nose; hanging under
// the canopy it holds a steady lean while the stick is held and comes level once it is let go. With
// the forward drive on, the glide follows the nose.
TEST_F(ParachuteTest, ThePilotAxesBankAndPitchItWhileHeldAndItLevelsWhenLetGo) {
  struct Case {
    const char* axis;
    float value;
    float rightY, forwardY;  // the signs wanted of the body's right and forward heights
  };
  auto sign = [](float v) { return std::fabs(v) < 0.1f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
  for (Case c : {Case{"PilotRoll", 1, -1, 0}, Case{"PilotRoll", -1, 1, 0}, Case{"PilotPitch", 1, 0, -1},
                 Case{"PilotPitch", -1, 0, 1}}) {
    ChatrehNejat& chute = Character({0, 120, 0});
    chute.Roll_Force = chute.Pitch_Force = 400;
    chute.throttle = 1;
    Run(0.1f);
    chute.Open_Cahatr();
    Run(1);
    Transform& t = pc.root->transform();
    {
      VirtualAxis axis(c.axis);
      axis.Update(c.value);
      Run(1.5f);
      EXPECT_EQ(sign(t.right().y), c.rightY) << c.axis << " " << c.value;
      EXPECT_EQ(sign(t.forward().y), c.forwardY) << c.axis << " " << c.value;
      Vector3 held = t.up();
      Run(1);
      EXPECT_GT(Vector3::Dot(held, t.up()), 0.99f) << "a steady lean, not a tumble " << c.axis;
    }
    Run(2);
    EXPECT_GT(Vector3::Dot(t.up(), Vector3::Up()), 0.995f) << "level again " << c.axis << " " << c.value;
    world.Destroy(*pc.root);
    Run(1.0f / 60);
  }
  // Level, with the drive on, it drifts the way it faces.
  ChatrehNejat& chute = Character({0, 120, 0}, 90);
  chute.throttle = 1;
  Run(0.1f);
  Body().SetVelocity({0, -12, 0});
  chute.Open_Cahatr();
  Run(3);
  Vector3 v = Body().velocity();
  EXPECT_GT(v.x, 0.5f) << "east, where it faces";
  EXPECT_LT(std::fabs(v.z), 0.2f);
}

// Opening needs both hands: the phone goes away first.
TEST_F(ParachuteTest, OpeningPutsThePhoneAway) {
  ChatrehNejat& chute = Character({0, 60, 0});
  auto& phone = world.CreateObject("Phone").AddComponent<MobileScreen>();
  phone.IphoneScreen = &Object("Screen", false);
  phone.Player = pc.controller;
  auto& ik = pc.root->AddComponent<PlayerPhoneIK>();
  phone.PhoneIK = &ik;
  Run(0.1f);
  phone.EqueMobile();
  ASSERT_TRUE(phone.IsMobile && ik.enabled());
  chute.Open_Cahatr();
  EXPECT_FALSE(phone.IsMobile);
  EXPECT_FALSE(phone.IphoneScreen->activeSelf());
  EXPECT_FALSE(ik.enabled());
}

// Hanging under the canopy the hands are on the risers: the phone (its key or its button) stays shut
// until the landing gives the hands back.
TEST_F(ParachuteTest, WhileItIsOpenThePhoneStaysShutAndOpensAgainOnceLanded) {
  ChatrehNejat& chute = Character({0, 8, 0});
  auto& phone = world.CreateObject("Phone").AddComponent<MobileScreen>();
  phone.IphoneScreen = &Object("Screen", false);
  phone.Player = pc.controller;
  auto& ik = pc.root->AddComponent<PlayerPhoneIK>();
  ik.SetEnabled(false);
  phone.PhoneIK = &ik;
  Run(0.1f);
  chute.Open_Cahatr();
  ASSERT_TRUE(chute.IsOpened);
  for (int i = 0; i < 3; ++i) {  // pressed again and again
    phone.EqueMobile();
    EXPECT_FALSE(phone.IsMobile);
    EXPECT_FALSE(phone.IphoneScreen->activeSelf());
    EXPECT_FALSE(ik.enabled()) << "no hand pose fighting the hanging one";
    Run(0.1f);
  }
  for (int i = 0; i < 60 * 20 && chute.IsOpened; ++i)
    Run(1.0f / 60);
  ASSERT_FALSE(chute.IsOpened) << "landed";
  phone.EqueMobile();
  EXPECT_TRUE(phone.IsMobile);
  EXPECT_TRUE(phone.IphoneScreen->activeSelf());
  EXPECT_TRUE(ik.enabled());
}

}  // namespace
}  // namespace velorand::game

namespace velorand::game {
namespace {

// Killed in the fall with the button still up, the body does not open a parachute.
TEST_F(ParachuteTest, ADeadCharacterDoesNotOpenIt) {
  ChatrehNejat& chute = Character({0, 60, 0});
  Run(0.1f);
  pc.controller->Health = 0;
  Run(1.0f / 60);
  ASSERT_TRUE(pc.controller->IsDead);
  chute.Open_Cahatr();
  EXPECT_FALSE(chute.IsOpened);
  EXPECT_TRUE(pc.controller->enabled());
  EXPECT_FALSE(chute.ChatrOBJ->activeSelf());
}

}  // namespace
}  // namespace velorand::game
