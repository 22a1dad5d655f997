/*
 * Checks the in-game phone: opening and closing it, its clock, the hand that holds it, the
 * vehicles it calls and its selfie mode. Each test builds only the objects it needs in an empty
 * world, links them through the components' public fields, calls the method a button would call
 * and steps frames where the effect needs time. The weapon and hand test uses the full player
 * character, while the others make do with bare objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/prefabs/character_prefab.h"
#include "game/character/third_person_controller.h"
#include "game/media/mobile_screen.h"
#include "game/media/req_from_mobile.h"
#include "game/media/take_selfie.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_factory.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

class PhoneTest : public testing::WorldTest {
 protected:
  // Input state is static and would outlive the test, so axis overrides set by one test could
  // steer the next.
  ~PhoneTest() override { Input::State().Reset(); }
  // Builds a phone that starts shut, with its clock as a child of the hidden screen. Player and
  // PhoneIK stay unset, and the clock test opens the phone that way, so EqueMobile has to cope
  // without them.
  MobileScreen& Phone() {
    canvas = &ui::CreateCanvas(world, "HUD");
    auto& phone = world.CreateObject("Phone").AddComponent<MobileScreen>();
    phone.IphoneScreen = &ui::CreatePanel(*canvas, "IphoneScreen").gameObject();
    phone.IphoneScreen->SetActive(false);
    phone.Clock = &ui::CreateLabel(*phone.IphoneScreen, "Clock", "");
    return phone;
  }
  void Ground() {
    GameObject& g = world.CreateObject("Ground");
    // The box is 1 m high and centred at -0.5, which puts its top at y = 0.
    g.transform().SetPosition({0, -0.5f, 0});
    g.AddComponent<BoxCollider>().size = {40, 1, 40};
  }

  prefs::PreferenceStore store;
  GameObject* canvas = nullptr;
};

TEST_F(PhoneTest, TheClockShowsHoursAndMinutesWithTwoDigitsEach) {
  MobileScreen& phone = Phone();
  struct Case {
    ClockTime at;
    const char* shown;
  };
  for (Case c :
       {Case{{9, 5}, "09:05"}, Case{{0, 0}, "00:00"}, Case{{23, 59}, "23:59"}, Case{{12, 30}, "12:30"}}) {
    // A fixed time replaces the real clock. EqueMobile toggles, so IsMobile is set back to false
    // to make each call an opening one, which is when the clock text is checked.
    phone.Now = [c] { return c.at; };
    phone.IsMobile = false;
    phone.EqueMobile();
    EXPECT_EQ(phone.Clock->text, c.shown);
  }
}

// The real character: the phone puts its weapon away, a reload keeps the phone shut, and while the
// phone is open the right hand holds it up to the face.
TEST_F(PhoneTest, OpeningPutsTheWeaponAwayAReloadKeepsItShutAndTheHandHoldsThePhone) {
  Ground();
  content::PlayerCharacter pc = content::BuildPlayerCharacter(world, {0, 0.02f, 0}, Quaternion::Identity());
  MobileScreen& phone = Phone();
  phone.Player = pc.controller;
  auto& ik = pc.root->AddComponent<PlayerPhoneIK>();
  ik.SetEnabled(false);
  phone.PhoneIK = &ik;
  // Lets the character, placed 2 cm above the ground, settle before its bones are measured.
  Step(30);
  Transform* shoulder = pc.animator->GetBoneTransform(anim::HumanBone::kRightUpperArm);
  Transform* hand = pc.animator->GetBoneTransform(anim::HumanBone::kRightHand);
  ASSERT_TRUE(shoulder && hand);
  GameObject& handTarget = world.CreateObject("PhoneHand", &pc.root->transform());
  // Placed from the shoulder, about 0.30 m away, so that the arm can reach it. As a child of the
  // character it also moves along with it.
  handTarget.transform().SetPosition(shoulder->position() + Vector3{0, 0.05f, 0.3f});
  GameObject& head = world.CreateObject("PhoneHead", &pc.root->transform());
  head.transform().SetPosition(shoulder->position() + Vector3{0, 0.3f, 0.6f});
  ik.IKPoints.rightHand = &handTarget.transform();
  ik.IKPoints.HeadTarget = &head.transform();
  // Measured while the IK is still off, to prove later that the hand really moved.
  float apart = Vector3::Distance(hand->position(), handTarget.transform().position());

  struct Case {
    bool reloading, opens;
  };
  // The refused case comes first, so the loop ends with the phone open for the hand check below.
  // Each pass draws the pistol again, because EqueMobile puts it away even when a reload keeps the
  // phone shut.
  for (Case c : {Case{true, false}, Case{false, true}}) {
    pc.controller->ChangeWeaponFromWheel(1);
    Step(2);
    ASSERT_TRUE(pc.controller->WeaponInUse) << "the pistol is out";
    pc.controller->IsReloading = c.reloading;
    phone.IsMobile = false;
    phone.EqueMobile();
    EXPECT_EQ(phone.IsMobile, c.opens);
    EXPECT_EQ(phone.IphoneScreen->activeSelf(), c.opens);
    EXPECT_EQ(ik.enabled(), c.opens);
    pc.controller->IsReloading = false;
    Step(2);
    EXPECT_FALSE(pc.controller->WeaponInUse) << "put away in every case (reloading " << c.reloading << ")";
  }
  // Gives the hand time to reach its target; after closing, the same number of frames lets it
  // leave again.
  Step(20);
  EXPECT_LT(Vector3::Distance(hand->position(), handTarget.transform().position()), 0.05f);
  EXPECT_GT(apart, 0.15f) << "the hand was elsewhere before";

  phone.EqueMobile();  // closes
  EXPECT_FALSE(phone.IsMobile);
  EXPECT_FALSE(phone.IphoneScreen->activeSelf());
  EXPECT_FALSE(ik.enabled());
  Step(20);
  EXPECT_GT(Vector3::Distance(hand->position(), handTarget.transform().position()), 0.15f);
}

TEST_F(PhoneTest, AVehicleWithinTwentyMetresStaysAndOneFartherLandsAheadOfThePlayer) {
  GameObject& player = world.CreateObject("Player");
  player.transform().SetPositionAndRotation({5, 0, 5}, Quaternion::Euler({0, 90, 0}));  // facing +x
  auto& req = world.CreateObject("Mobile").AddComponent<ReqFromMobile>();
  req.Player = &player.transform();
  struct Case {
    Vector3 at;
    bool moves;
  };
  // The distances from the player at (5, 0, 5) are 10, 20, 20.5 and about 94 m. Exactly 20 still
  // counts as near, so the vehicle stays.
  for (Case c : {Case{{5, 0, 15}, false}, Case{{25, 0, 5}, false}, Case{{25.5f, 0, 5}, true},
                 Case{{5, 40, -80}, true}}) {
    GameObject& bike = world.CreateObject("Motobike");
    bike.transform().SetPositionAndRotation(c.at, Quaternion::Euler({10, 30, 0}));
    req.Motobike = &bike;
    req.Req_Motobike();
    // A called vehicle lands 10 m ahead of the player, here along +x, and 3 m up: (5 + 10, 0 + 3,
    // 5). Its tilt and heading are cleared too, while one that stays keeps its rotation.
    Vector3 expected = c.moves ? Vector3{15, 3, 5} : c.at;
    EXPECT_LT(Vector3::Distance(bike.transform().position(), expected), 1e-4f) << c.at.x << "," << c.at.z;
    EXPECT_EQ(bike.transform().localRotation() == Quaternion::Identity(), c.moves);
    world.Destroy(bike);
    Step(1);
  }
  // With no helicopter set, the call must show a message containing the Persian word for "soon".
  req.Req_Helicopter();  // not in the scene
  Step(1);
  EXPECT_NE(ui::Toast::Showing().find("به‌زودی"), std::string::npos) << ui::Toast::Showing();
}

TEST_F(PhoneTest, APlayerSeatedInAVehicleBringsNothing) {
  GameObject& seat = world.CreateObject("Helicopter");
  seat.transform().SetPosition({0, 60, 0});
  // Being a child of the vehicle is what makes the player seated here. The jetpack is 200 m away,
  // so distance alone would let it come.
  GameObject& player = world.CreateObject("Player", &seat.transform());
  GameObject& jetpack = world.CreateObject("Jetpack");
  jetpack.transform().SetPosition({200, 0, 0});
  auto& req = world.CreateObject("Mobile").AddComponent<ReqFromMobile>();
  req.Player = &player.transform();
  req.Jetpack = &jetpack;
  req.Req_Jetpack();
  EXPECT_EQ(jetpack.transform().position(), (Vector3{200, 0, 0}));
  // Detaching with true keeps the player's world position, so only the parent changes between the
  // two calls.
  player.transform().SetParent(nullptr, true);
  req.Req_Jetpack();
  EXPECT_LT(jetpack.transform().position().x, 50) << "on foot again, it comes";
}

// Counts the calls to the two overridden methods; the flags themselves belong to the base class.
class BigCheats : public CheatFlags {
 public:
  int headCalls = 0, armCalls = 0;
  void ShowBigHead() override { ++headCalls; }
  void ShowBigArmWeapon() override { ++armCalls; }
};

TEST_F(PhoneTest, SelfieModeSwapsTheScreenMovesItsTargetWithTheSticksAndLeavesTheCheatsOn) {
  auto& selfie = world.CreateObject("Selfie").AddComponent<TakeSelfie>();
  auto& cheats = world.CreateObject("Cheats").AddComponent<BigCheats>();
  selfie.Cheats = &cheats;
  auto object = [&](const char* name, bool active) {
    GameObject& o = world.CreateObject(name);
    o.SetActive(active);
    return Ref<GameObject>(&o);
  };
  // The two groups start in opposite states, so entering and leaving selfie mode each have to
  // switch all six objects.
  selfie.TPS_BUTTONS = object("TPS_BUTTONS", true);
  selfie.TPS_CAMERA = object("TPS_CAMERA", true);
  selfie.MINIMAP = object("MINIMAP", true);
  selfie.PAUSE = object("PAUSE", true);
  selfie.SELFIE_UI = object("SELFIE_UI", false);
  selfie.SELFIE_CAMERA = object("SELFIE_CAMERA", false);
  GameObject& target = world.CreateObject("SELFIE_IK");
  target.transform().SetPosition({0, 1.5f, 0.5f});
  GameObject& normal = world.CreateObject("NORMAL_IK");
  normal.transform().SetPosition({0.2f, 1.4f, 0.3f});
  selfie.SELFIE_IK = &target.transform();
  selfie.NORMAL_IK = &normal.transform();
  selfie.movementSpeed = 2;
  selfie.rotationSpeed = 90;
  // The target must have its place before this step, in which the component records it as
  // POS_DEFAULT.
  Step(1);
  EXPECT_EQ(selfie.POS_DEFAULT, (Vector3{0, 1.5f, 0.5f}));

  selfie.ReadyForSelfie();
  auto shown = [&] {
    return std::vector<bool>{selfie.TPS_BUTTONS->activeSelf(), selfie.TPS_CAMERA->activeSelf(),
                             selfie.MINIMAP->activeSelf(),     selfie.PAUSE->activeSelf(),
                             selfie.SELFIE_UI->activeSelf(),   selfie.SELFIE_CAMERA->activeSelf()};
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, true, true}));
  EXPECT_TRUE(cheats.BigHead && cheats.BigArmWeapon);
  EXPECT_EQ(cheats.headCalls + cheats.armCalls, 2);

  // Both sticks are held for one second: 1 * 2 m/s gives 2 m of path and 1 * 90 degrees/s a
  // quarter turn. Moving along fixed world axes would end 2.00 m away instead of 1.80, well
  // outside the tolerance.
  Input::State().SetAxisOverride("Vertical", 1);
  Input::State().SetAxisOverride("Mouse X", 1);
  RunFor(1);
  // The sticks are released before measuring, so the extra step adds no movement.
  Input::State().SetAxisOverride("Vertical", 0);
  Input::State().SetAxisOverride("Mouse X", 0);
  Step(1);
  Vector3 moved = target.transform().position() - Vector3{0, 1.5f, 0.5f};
  // Two metres along a quarter turn: an arc of radius 4/pi, whose chord is 1.80 m.
  EXPECT_NEAR(moved.Magnitude(), 2 * (4 / 3.14159265f) * std::sqrt(0.5f), 0.02f)
      << "moves in its own, turning frame";
  float yaw = target.transform().eulerAngles().y;
  EXPECT_NEAR(yaw, 90, 2);

  selfie.BackSelfie();
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, false, false}));
  // Leaving puts the target at NORMAL_IK, not back at the recorded POS_DEFAULT.
  EXPECT_EQ(target.transform().position(), normal.transform().position());
  EXPECT_TRUE(cheats.BigHead && cheats.BigArmWeapon) << "the cheats stay on";
}

}  // namespace
}  // namespace velorand::game
