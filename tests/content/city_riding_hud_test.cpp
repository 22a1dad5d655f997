/*
 * Gets out of the car in the city, then rides the helicopter and the jetpack in turn, checking
 * that the on-foot buttons are hidden during each ride and return after it. Vehicles are entered
 * and left by clicking their interface buttons, with time run after each click before the result
 * is read. Each ride must end before the next begins, because both use the same character and the
 * same set of buttons.
 */
#include <gtest/gtest.h>

#include "content/scenes/scene_registry.h"
#include "game/character/third_person_controller.h"
#include "game/vehicles/enter_exit.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/prefs/preference_store.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// The city, headless: the on-foot buttons while riding the vehicles that stand in it.
class CityRidingHudTest : public velorand::testing::WorldTest {
 protected:
  CityRidingHudTest() {
    RegisterScenes(world.scenes());
    Input::State().Reset();
    world.scenes().LoadScene("City_v2");
    Step(1, 0.0f);
    RunFor(2.3f);
  }
  ~CityRidingHudTest() override { Input::State().Reset(); }

  // Returns the first vehicle whose row carries this name, or null when there is none.
  game::EnterExitVehicle* Vehicle(const std::string& name) {
    for (auto& o : world.objects())
      if (auto* v = o->GetComponent<game::EnterExitVehicle>(); v && v->row().vehicle == name) return v;
    return nullptr;
  }
  // A missing object and an inactive one both give false, so a false result alone doesn't prove
  // that the button exists.
  bool Shown(const char* name) {
    GameObject* o = world.Find(name);
    return o && o->activeInHierarchy();
  }

  prefs::PreferenceStore store;
};

TEST_F(CityRidingHudTest, TheOnFootAndCarButtonsGoAwayWhileRidingAndComeBackOnFoot) {
  auto* manager = world.FindObjectOfType<car::CarEnterExitManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->GetOut());
  RunFor(0.5f);
  auto* walker = world.FindObjectOfType<game::ThirdPersonController>();
  ASSERT_NE(walker, nullptr);
  // The phone, camera and cheats, and the car's get-in and customise buttons.
  const char* onFootButtons[] = {"PhoneButton", "TakeShotIcon", "CheatButton", "GetInOutButton",
                                 "CustomizeButton"};
  // Seeing every button here first means that a later false comes from hiding and not from a
  // misspelt name.
  for (const char* b : onFootButtons)
    EXPECT_TRUE(Shown(b)) << b << " on foot";

  struct Case {
    const char* vehicle;
    const char* enter;
    const char* exit;
    float side;  // how far to its left the character stands, inside its approach zone
  };
  for (Case k : {Case{"helicopter", "ChoperEnterButton", "ChoperExitButton", 3},
                 Case{"jetpack", "JetpackEnterButton", "JetpackExitButton", 1.5f}}) {
    SCOPED_TRACE(k.vehicle);
    game::EnterExitVehicle* v = Vehicle(k.vehicle);
    ASSERT_NE(v, nullptr);
    // Walk up beside it: its enter button comes up.
    Transform& t = v->transform();
    // The offset runs against the vehicle's own right, so it stays on the left however the vehicle
    // is turned: 3 m for the helicopter, 1.5 m for the jetpack.
    walker->PlaceUpright(t.position() + t.right() * -k.side + Vector3{0, 0.3f, 0}, 0);
    RunFor(1);
    ASSERT_TRUE(Shown(k.enter));
    ASSERT_TRUE(testing::ClickObject(world, k.enter));
    RunFor(1);
    ASSERT_TRUE(v->occupied());
    for (const char* b : onFootButtons)
      EXPECT_FALSE(Shown(b)) << b << " while riding";
    ASSERT_TRUE(testing::ClickObject(world, k.exit));
    RunFor(1);
    // A failure here ends the whole test, so the next vehicle is not tried with the character
    // still aboard.
    ASSERT_FALSE(v->occupied());
    for (const char* b : onFootButtons)
      EXPECT_TRUE(Shown(b)) << b << " on foot again";
  }
}

}  // namespace
}  // namespace velorand::content
