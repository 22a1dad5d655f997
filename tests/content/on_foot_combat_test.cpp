// Fists, weapons, ammunition and bullets of the walking character, on the real prefab.
#include <gtest/gtest.h>

#include <functional>

#include "content/prefabs/character_prefab.h"
#include "game/character/ammo_box.h"
#include "game/character/bullet.h"
#include "game/character/destructible_object.h"
#include "game/character/rig_helpers.h"
#include "game/character/third_person_controller.h"
#include "game/character/touch_controls.h"
#include "platform/input/input.h"
#include "platform/packages/tps/hit_receiver.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/packages/tps/weapon.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// Plays the walking character's combat through simulated frames and checks weapons, fists,
// ammunition, bullets, breakable props and on-screen controls. The fixture lays down the ground
// and the input object, builds the character and lets it settle for 0.3 s, so a test begins with
// `c` pointing at a live controller. Tests set the shared input state or call the controller
// directly, then advance time with Run or Tap before reading most results. The input state
// outlives the fixture, so it is reset on both sides of a test to keep held keys from leaking into
// the next one.
class CombatTest : public testing::WorldTest {
 protected:
  CombatTest() {
    Input::State().Reset();
    GameObject& ground = world.CreateObject("Ground");
    // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {200, 1, 200};
    world.CreateObject("Input").AddComponent<tps::TpsInput>();
    pc = BuildPlayerCharacter(world, {0, 0.02f, 0}, Quaternion::Identity());
    c = pc.controller.get();
    Run(0.3f);
  }
  ~CombatTest() override { Input::State().Reset(); }

  // The 1e-4 slack absorbs float error, so Run(1.0f / 60) is one tick and not two. BeginFrame
  // follows the tick, so a key set before Run still counts as newly pressed during that tick.
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) {
      world.Tick(1.0f / 60);
      Input::State().BeginFrame(1.0f / 60);
    }
  }
  // The second frame, with the key up, lets the release register, so a following Tap is a fresh
  // press.
  void Tap(const char* key) {
    Input::State().SetKey(key, true);
    Run(1.0f / 60);
    Input::State().SetKey(key, false);
    Run(1.0f / 60);
  }
  std::string InHand() const { return c->WeaponInUse ? c->WeaponInUse->WeaponName : "fists"; }
  // A standing target with a hit receiver, `ahead` metres in front of the character.
  tps::HitReceiver& Target(tps::HitKind kind, float ahead) {
    GameObject& o = world.CreateObject("Target");
    // Centred at 0.9 with a height of 1.8, the box stands on the ground; its near face is 0.25 m
    // closer than `ahead`.
    o.transform().SetPosition({0, 0.9f, ahead});
    o.AddComponent<BoxCollider>().size = {0.5f, 1.8f, 0.5f};
    auto& r = o.AddComponent<tps::HitReceiver>();
    r.kind = kind;
    return r;
  }

  prefs::PreferenceStore store;
  PlayerCharacter pc;
  game::ThirdPersonController* c = nullptr;
};

TEST_F(CombatTest, SwitchingSkipsLockedWeaponsAndEndsUnarmedPastEitherEnd) {
  // Pistol, rifle, shotgun, sniper rifle; the shotgun locked.
  c->Weapons[2]->Unlocked = false;
  struct Step {
    const char* action;  // "next", "back", "wheel N", "null"
    const char* expected;
  };
  // The rows form one sequence: each starts from the weapon the row before it left, so they cannot
  // be reordered. Wheel numbers count from 1, with 0 for fists. From the rifle, "next" passes the
  // locked shotgun at index 2 and takes the sniper rifle; one more "next" runs off the end to
  // fists. Choosing the locked slot 3 also gives the sniper rifle.
  const Step steps[] = {
      {"back", "fists"},       {"next", "تپانچه"},
      {"next", "تفنگ تهاجمی"}, {"next", "تک‌تیرانداز"},
      {"next", "fists"},       {"wheel 3", "تک‌تیرانداز"},
      {"back", "تفنگ تهاجمی"}, {"wheel 1", "تپانچه"},
      {"back", "fists"},       {"wheel 4", "تک‌تیرانداز"},
      {"null", "fists"},       {"wheel 0", "fists"},
  };
  for (const Step& s : steps) {
    std::string a = s.action;
    if (a == "next") c->_NextWeapon1();
    if (a == "back") c->_PreviousWeapon();
    if (a == "null") c->SetNullWeapon();
    // Searching back from position 0 can match only at the start, so this is a prefix test;
    // substr(6) drops "wheel " with its space and leaves the number.
    if (a.rfind("wheel", 0) == 0) c->ChangeWeaponFromWheel(std::stoi(a.substr(6)));
    Run(1.0f / 60);
    EXPECT_EQ(InHand(), s.expected) << a;
    EXPECT_EQ(c->IsArmed, std::string(s.expected) != "fists") << a;
    // Counting visible weapon objects catches a previous weapon left showing after a switch, which
    // WeaponInUse alone would not reveal.
    int shown = 0;
    for (auto& w : c->Weapons)
      shown += w->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c->WeaponInUse ? 1 : 0) << a;
  }
}

TEST_F(CombatTest, AnEmptyMagazineReloadsOnceFromTheReserveAndNotWithout) {
  c->ChangeWeaponFromWheel(2);  // the rifle
  Run(0.5f);
  tps::Weapon& rifle = *c->WeaponInUse;
  struct Case {
    int reserve;
    bool reloads;
    int magazineAfter, reserveAfter;
  };
  // With nothing in reserve no reload starts and both counts stay 0. With 45 in reserve the
  // magazine takes 30 and leaves 15.
  for (Case k : {Case{0, false, 0, 0}, Case{45, true, 30, 15}}) {
    rifle.BulletsAmounts = 0;
    rifle.TotalBullets = k.reserve;
    Input::State().SetKey("Left Ctrl", true);
    Run(0.3f);
    EXPECT_EQ(c->IsReloading, k.reloads) << k.reserve;
    c->reload();  // the reload clip's event, however far the clip has played
    // Fire is released before more frames run; if it stayed down, the refilled magazine could be
    // spent and the expected 30 would not hold.
    Input::State().SetKey("Left Ctrl", false);
    Run(0.1f);
    EXPECT_EQ(rifle.BulletsAmounts, k.magazineAfter) << k.reserve;
    EXPECT_EQ(rifle.TotalBullets, k.reserveAfter) << k.reserve;
    EXPECT_FALSE(c->IsReloading);
  }
}

TEST_F(CombatTest, AmmunitionBoxesFillTheWeaponInHandOnly) {
  struct Case {
    int boxId;  // -1 fits any weapon
    bool armed;
    int gained;  // per visit
    bool boxStays;
  };
  // A box for any weapon gives the pistol 32 and stays, one matching its ID gives 32 and
  // disappears, and one for ID 3 gives nothing. Unarmed, even the box for any weapon gives
  // nothing.
  const Case cases[] = {{-1, true, 32, true}, {1, true, 32, false}, {3, true, 0, true}, {-1, false, 0, true}};
  for (const Case& k : cases) {
    if (k.armed)
      c->ChangeWeaponFromWheel(1);  // the pistol, switch ID 1
    else
      c->SetNullWeapon();
    Run(0.1f);
    GameObject& box = world.CreateObject("AmmoBox");
    // The box appears where the character already stands, so the 2 m trigger overlaps it without
    // any walking.
    box.transform().SetPosition({0, 0, 0});
    auto& trigger = box.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {2, 2, 2};
    auto& ammo = box.AddComponent<game::AmmoBox>();
    ammo.WeaponSwitchID = k.boxId;
    // The pistol's reserve is read in the unarmed case too, which shows that ammunition does not
    // go to a weapon that is put away.
    int before = c->Weapons[0]->TotalBullets;
    Ref<GameObject> held = &box;  // a used-up box is removed: hold it weakly
    Run(0.2f);
    EXPECT_EQ(c->Weapons[0]->TotalBullets - before, k.gained) << k.boxId << " " << k.armed;
    // A box counts as used up whether it is already gone or still waiting in the destroy queue.
    EXPECT_EQ(held && !held->destroyQueued(), k.boxStays) << k.boxId << " " << k.armed;
    if (held && !held->destroyQueued()) world.Destroy(*held);
    Run(0.1f);
  }
}

TEST_F(CombatTest, PunchesStartOnlyOnTheGroundAndFistsKnockDownPeopleOnly) {
  // Lifted 3 m so that the first press comes in mid-air; the later 1.5 s wait covers the fall
  // before the punch on the ground is tried.
  pc.root->transform().SetPosition({0, 3, 0});
  Run(0.1f);
  Tap("Left Ctrl");
  EXPECT_FALSE(c->IsAttacking) << "no punch in the air";
  Run(1.5f);
  ASSERT_TRUE(c->IsGrounded);
  tps::HitReceiver& person = Target(tps::HitKind::kPedestrian, 0.75f);
  tps::HitReceiver& crate = Target(tps::HitKind::kBreakable, 0.75f);
  // Moved sideways so the two boxes do not overlap: the person ends at x = 0.25 and the crate
  // begins at 0.35, both at the same distance ahead.
  crate.transform().SetPosition({0.6f, 0.9f, 0.75f});
  Tap("Left Ctrl");
  EXPECT_TRUE(c->IsAttacking);
  Run(0.3f);
  float timer = c->currenttimetodisable_isattacking;
  Tap("Left Ctrl");
  EXPECT_LT(c->currenttimetodisable_isattacking, timer) << "a second press restarts the blow";
  Run(1.0f);
  // Two blows were started, so more than one hit is allowed.
  EXPECT_GE(person.hits, 1) << "the fist reached the person";
  EXPECT_EQ(crate.hits, 0) << "fists hurt nobody else";
}

TEST_F(CombatTest, BulletsHitWhatTheAimRayFoundAndPassOtherBullets) {
  tps::HitReceiver& person = Target(tps::HitKind::kPedestrian, 12);
  GameObject& flying = world.CreateObject("OtherBullet");
  flying.tag = "Bullet";
  // This sphere sits on the bullet's straight path at z = 5, so a bullet that stopped for it would
  // never reach the person at 12.
  flying.transform().SetPosition({0, 0.9f, 5});
  flying.AddComponent<SphereCollider>().radius = 0.3f;
  Ref<GameObject> b = &world.Instantiate(*BulletPrefab(), {0, 0.9f, 0}, Quaternion::Identity());
  // The target point lies on the person's near face, 12 - 0.25 = 11.75, with the normal pointing
  // back at the shooter. Reaching it within the 0.3 s run takes about 40 m/s.
  b->GetComponent<game::Bullet>()->SetTarget({0, 0.9f, 11.75f}, {0, 0, -1});
  Run(0.3f);
  EXPECT_EQ(person.hits, 1);
  EXPECT_FALSE(b) << "removed on contact";

  // Without a target point a bullet flies straight and its impact is where it struck.
  GameObject& wall = world.CreateObject("Wall");
  // The wall is 0.2 m thick, so the face towards the bullet is at -6 + 0.1 = -5.9, where the
  // sparks are expected.
  wall.transform().SetPosition({0, 1, -6});
  wall.AddComponent<BoxCollider>().size = {4, 4, 0.2f};
  Ref<GameObject> b2 = &world.Instantiate(*BulletPrefab(), {0, 1, 0}, Quaternion::Euler(0, 180, 0));
  Run(0.2f);
  EXPECT_FALSE(b2);
  GameObject* sparks = nullptr;  // the second impact's (the first one's still shows at the person)
  for (auto& o : world.objects())
    if (o->name == "ImpactSparks(Clone)" && o->transform().position().z < 0) sparks = o.get();
  ASSERT_NE(sparks, nullptr);
  EXPECT_NEAR(sparks->transform().position().z, -5.9f, 0.05f) << "the impact shows where it struck";
}

TEST_F(CombatTest, BreakablesBreakOnceAndSayWhenTheyHaveNoBrokenVersion) {
  GameObject& prop = world.CreateObject("Crate");
  prop.AddComponent<BoxCollider>();
  auto& d = prop.AddComponent<game::DestructibleObject>();
  // With no broken version linked, both calls log the message and neither marks the prop as
  // broken, so the later Break with a template still works.
  d.Break();
  d.Break();
  Run(0.05f);
  EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "There is no 'Fractured Object' linked in Crate"),
            2);
  d.FracturedObject = MakeTemplate("Broken", [](GameObject&) {});
  Ref<GameObject> intact = &prop;
  d.Break();
  EXPECT_TRUE(d.IsFractured);
  // No frame has run since the first successful Break, so this call meets the prop before its
  // removal is checked; it must not spawn a second broken copy.
  d.Break();
  Run(0.05f);
  EXPECT_FALSE(intact) << "the intact prop is removed";
  int broken = 0;
  for (auto& o : world.objects())
    broken += o->name == "Broken(Clone)" ? 1 : 0;
  EXPECT_EQ(broken, 1);
}

TEST_F(CombatTest, AClickOnAnInterfaceButtonIsNotAShot) {
  c->ChangeWeaponFromWheel(1);  // the pistol
  Run(1);
  GameObject& canvas = ui::CreateCanvas(world, "Hud");
  ui::Button& button = ui::CreateButton(canvas, "Pause", "توقف");
  // The layout has to be computed before screenRect() is used to find the button's centre.
  world.System<ui::UiSystem>().LayoutAll();
  world.System<ui::EventSystem>();
  int loaded = c->WeaponInUse->BulletsAmounts;
  struct Case {
    bool overButton;
    int shots;
  };
  for (Case k : {Case{true, 0}, Case{false, 1}}) {
    Vector2 at = k.overButton ? button.gameObject().GetComponent<ui::RectTransform>()->screenRect().center()
                              : Vector2{5, 5};
    // The pointer moves a frame before the mouse button goes down, so the press is judged at the
    // new position.
    Input::State().SetMousePosition(at);
    Run(1.0f / 60);
    Input::State().SetMouseButton(0, true);
    Run(1.0f / 60);
    Input::State().SetMouseButton(0, false);
    Run(0.3f);
    EXPECT_EQ(loaded - c->WeaponInUse->BulletsAmounts, k.shots) << k.overButton;
    // The baseline is read again so the second case counts its own shot alone.
    loaded = c->WeaponInUse->BulletsAmounts;
  }
}

TEST_F(CombatTest, TouchButtonsAndLookFieldsReportAsTheyShould) {
  GameObject& o = world.CreateObject("Button");
  auto& button = o.AddComponent<game::ButtonVirtual>();
  auto& field = o.AddComponent<game::NewTochfield>();
  ui::PointerEventData e;
  // Pressed and released within one frame: down and up that frame, never held.
  button.OnPointerDown(e);
  button.OnPointerUp(e);
  EXPECT_FALSE(button.held());
  EXPECT_TRUE(button.releasedThisFrame());
  Run(1.0f / 60);
  EXPECT_FALSE(button.releasedThisFrame());
  EXPECT_FALSE(button.pressedThisFrame());

  field.OnBeginDrag(e);
  e.delta = {2, -1};
  field.OnDrag(e);
  // A drag of 2 gives 2 * 3 * 0.08 = 0.48, below the clamp at 1.
  EXPECT_FLOAT_EQ(field.horizontal, 2 * 3 * 0.08f);
  Run(0.1f);
  EXPECT_NEAR(field.horizontal, 0, 1e-5f) << "a resting finger stops the look within a tenth of a second";
  // By the same factors a drag of 100 would give 24, far past the limit. Ending the drag freezes
  // the clamped value, whereas an open drag with a resting finger falls back to 0.
  e.delta = {100, 80};
  field.OnDrag(e);
  field.OnEndDrag(e);
  Run(0.5f);
  EXPECT_FLOAT_EQ(field.horizontal, 1) << "clamped, and kept after the drag ends";
  EXPECT_FLOAT_EQ(field.verticalInput, 1);
}

TEST_F(CombatTest, TheWeaponWheelsSlowMotionEndsWithAChoiceOrWithTheCharacter) {
  const std::pair<const char*, std::function<void(game::ThirdPersonController&)>> ends[] = {
      {"a weapon chosen from the wheel", [](game::ThirdPersonController& w) { w.ChangeWeaponFromWheel(0); }},
      // Getting into a vehicle disables the character with the wheel still open.
      {"the character disabled", [](game::ThirdPersonController& w) { w.SetEnabled(false); }},
      {"the character hidden", [](game::ThirdPersonController& w) { w.gameObject().SetActive(false); }},
  };
  for (auto& [how, end] : ends) {
    SCOPED_TRACE(how);
    c->SetSlowMotion();
    Run(0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // The fixed step shrinks with the time scale, 0.02 * 0.2 = 0.004, so physics keeps the same
    // number of steps per real second.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
    end(*c);
    Run(1.0f / 60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // Two of the endings leave the character hidden or disabled, and the next pass needs it live
    // to open the wheel again.
    c->gameObject().SetActive(true);
    c->SetEnabled(true);
    Run(0.1f);
  }
}

}  // namespace
}  // namespace velorand::content
