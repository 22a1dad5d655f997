// The cheat toggles on the real character: what each one scales or sets, switching back, the lamps,
// the selfie's use of the same flags, and suicide.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/prefabs/character_prefab.h"
#include "game/character/cheat_codes.h"
#include "game/character/third_person_controller.h"
#include "game/media/mobile_screen.h"
#include "game/media/take_selfie.h"
#include "platform/animation/animator.h"
#include "platform/animation/humanoid.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

using anim::HumanBone;

// Puts the real player character on a flat slab with the cheats attached and three lamps wired to
// them. Each test gets a fresh fixture, so every cheat starts switched off.
class CheatCodesTest : public testing::WorldTest {
 protected:
  CheatCodesTest() {
    GameObject& ground = world.CreateObject("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, just under the character's
    // starting height of 0.02.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {40, 1, 40};
    pc = content::BuildPlayerCharacter(world, {0, 0.02f, 0}, Quaternion::Identity());
    cheats = &pc.root->AddComponent<CheatCodes>();
    GameObject& canvas = ui::CreateCanvas(world, "HUD");
    cheats->BigHeadImg = &ui::CreateImage(canvas, "BigHeadLamp", Color::White());
    cheats->BigJumpImg = &ui::CreateImage(canvas, "BigJumpLamp", Color::White());
    cheats->BigArmWeaponImg = &ui::CreateImage(canvas, "BigArmLamp", Color::White());
    Step(2);
  }
  // Reads the local scale, so a bone's figure leaves out whatever its parents contribute.
  float Scale(HumanBone bone) { return pc.animator->GetBoneTransform(bone)->localScale().x; }

  prefs::PreferenceStore store;
  content::PlayerCharacter pc;
  // Points at the component on pc.root, so it is usable only while that object lives.
  CheatCodes* cheats = nullptr;
};

TEST_F(CheatCodesTest, BigJumpGivesForcesTenThreeTenAndNeverTheStartingForceAgain) {
  ThirdPersonController& walker = *pc.controller;
  ASSERT_EQ(walker.JumpForce, 2.5f);
  struct Press {
    float force;
    Color lamp;
  };
  // The off force is 3, not the 2.5 asserted above, so after the first press the starting force
  // does not come back. The second pair of presses shows that 10 and 3 keep alternating.
  for (Press p : {Press{10, CheatCodes::kOnColor}, Press{3, CheatCodes::kOffColor},
                  Press{10, CheatCodes::kOnColor}, Press{3, CheatCodes::kOffColor}}) {
    cheats->ActiveBigJump();
    EXPECT_EQ(walker.JumpForce, p.force);
    EXPECT_EQ(cheats->BigJump, p.force == 10);
    EXPECT_EQ(cheats->BigJumpImg->color, p.lamp);
  }
}

// Each body cheat scales its own bones and no others, and its second press puts them back.
TEST_F(CheatCodesTest, BigHeadAndBigArmsScaleTheirBonesAndSwitchBack) {
  struct Case {
    const char* name;
    std::function<void()> toggle;
    std::vector<HumanBone> bones;
    float big;
    // Bones that must stay at 1 while the cheat is on, chosen close to the scaled ones or
    // belonging to the other cheat.
    std::vector<HumanBone> untouched;
    std::function<bool()> flag;
    std::function<Color()> lamp;
  };
  CheatCodes& k = *cheats;
  const std::vector<Case> cases = {
      {"big head",
       [&] { k.ActiveBigHead(); },
       {HumanBone::kHead},
       3,
       {HumanBone::kLeftUpperArm, HumanBone::kRightUpperArm, HumanBone::kNeck},
       [&] { return k.BigHead; },
       [&] { return k.BigHeadImg->color; }},
      {"big arms",
       [&] { k.ActiveBigArmWeapon(); },
       {HumanBone::kLeftUpperArm, HumanBone::kRightUpperArm},
       2,
       {HumanBone::kHead, HumanBone::kUpperChest, HumanBone::kLeftUpperLeg},
       [&] { return k.BigArmWeapon; },
       [&] { return k.BigArmWeaponImg->color; }},
  };
  // Both cases run on the same character. Four presses leave the first cheat off again, which the
  // second case needs because it expects the head at 1.
  for (const Case& c : cases) {
    // Two rounds catch a scale that builds up or fails to return: the head must read 3, 1, 3, 1.
    for (bool on : {true, false, true, false}) {
      c.toggle();
      Step(1);  // an animated frame keeps the scale
      EXPECT_EQ(c.flag(), on) << c.name;
      for (HumanBone b : c.bones)
        EXPECT_EQ(Scale(b), on ? c.big : 1) << c.name << " " << anim::BoneName(b) << " " << on;
      for (HumanBone b : c.untouched)
        EXPECT_EQ(Scale(b), 1) << c.name << " " << anim::BoneName(b);
      EXPECT_EQ(c.lamp(), on ? CheatCodes::kOnColor : CheatCodes::kOffColor) << c.name;
    }
  }
}

// The selfie switches both on whatever they were, through the same cheats, and the menu's next press
// switches one back off.
TEST_F(CheatCodesTest, TheSelfieTurnsTheBigHeadAndArmsOnAndTheMenuTurnsThemOff) {
  cheats->ActiveBigArmWeapon();  // already on: the selfie keeps it on
  auto& selfie = world.CreateObject("Selfie").AddComponent<TakeSelfie>();
  selfie.Cheats = cheats;
  Step(1);
  selfie.ReadyForSelfie();
  // The arms were on and the head was off, so pressing both toggles blindly would have switched
  // the arms off here.
  EXPECT_TRUE(cheats->BigHead && cheats->BigArmWeapon);
  EXPECT_EQ(Scale(HumanBone::kHead), 3);
  EXPECT_EQ(Scale(HumanBone::kRightUpperArm), 2);
  EXPECT_EQ(cheats->BigHeadImg->color, CheatCodes::kOnColor);
  selfie.BackSelfie();
  // One press has to end with the head off, which also shows that BackSelfie left the cheat on;
  // had it been reset, this press would turn it on.
  cheats->ActiveBigHead();
  EXPECT_FALSE(cheats->BigHead);
  EXPECT_EQ(Scale(HumanBone::kHead), 1);
  EXPECT_EQ(cheats->BigHeadImg->color, CheatCodes::kOffColor);
}

TEST_F(CheatCodesTest, SuicidePutsThePhoneAwayFirstAndTheCharacterDiesOnItsNextFrame) {
  ThirdPersonController& walker = *pc.controller;
  auto& phone = world.CreateObject("Phone").AddComponent<MobileScreen>();
  GameObject& screen = world.CreateObject("Screen");
  // The screen starts hidden, so finding it hidden after Suicide means something only because
  // EqueMobile opened the phone in between.
  screen.SetActive(false);
  phone.IphoneScreen = &screen;
  phone.Player = &walker;
  auto& ik = pc.root->AddComponent<PlayerPhoneIK>();
  phone.PhoneIK = &ik;
  cheats->Phone = &phone;
  cheats->PhoneIK = &ik;
  Step(1);
  phone.EqueMobile();
  ASSERT_TRUE(phone.IsMobile);
  cheats->Suicide();
  EXPECT_FALSE(phone.IsMobile);
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_FALSE(ik.enabled());
  // Suicide only empties the health. The controller turns that into death when it next runs, so
  // IsDead is still false here and true after one Step.
  EXPECT_EQ(walker.Health, 0);
  EXPECT_FALSE(walker.IsDead) << "not before its frame";
  Step(1);
  EXPECT_TRUE(walker.IsDead);
}

}  // namespace
}  // namespace velorand::game
