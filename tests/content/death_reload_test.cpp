// A death on foot reloads the scene the way every other scene change does: through the loading screen,
// at normal speed, with the selected car's head-light timer off.
#include <gtest/gtest.h>

#include "content/prefabs/character_prefab.h"
#include "game/character/rig_helpers.h"
#include "game/character/third_person_controller.h"
#include "game/shell/data.h"
#include "game/shell/scene_flow.h"
#include "platform/input/input.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// Replaces the game's scenes with two small ones: "Loading", which runs the loading script, and
// "Street", with just enough for a character to stand, die and have the scene reloaded.
class DeathReloadTest : public testing::WorldTest {
 protected:
  DeathReloadTest() {
    Input::State().Reset();
    world.scenes().RegisterScene(
        "Loading", [](World& w) { w.CreateObject("LoadingScreen").AddComponent<game::LoadingScript>(); });
    world.scenes().RegisterScene("Street", [](World& w) {
      GameObject& ground = w.CreateObject("Ground");
      // The slab is 1 thick and centred at -0.5, so its top lies at 0 and the character starts
      // 0.02 above it.
      ground.transform().SetPosition({0, -0.5f, 0});
      ground.AddComponent<BoxCollider>().size = {200, 1, 200};
      w.CreateObject("Input").AddComponent<tps::TpsInput>();
      PlayerCharacter pc = BuildPlayerCharacter(w, {0, 0.02f, 0}, Quaternion::Identity());
      auto& rig = w.CreateObject("TPS Camera").AddComponent<tps::CameraRig>();
      rig.target = &pc.root->transform();
      pc.controller->MyPivotCamera = &rig;
      pc.controller->SlowmotionWhenDie = true;  // 0.3 for 4 s of real time
      auto& scene = w.CreateObject("SceneController").AddComponent<game::SceneController>();
      scene.pl = pc.controller;
      // One second of game time at a scale of 0.3 takes about 3.3 s of real time, less than the 4
      // s of slow motion.
      scene.SecondsToReset = 1;  // the reload comes while the slow motion still runs
    });
    game::LoadingScript::developmentStartScene = "Street";
  }
  ~DeathReloadTest() override {
    // The start scene is static and outlives the fixture, so it is cleared lest a later test's
    // loading screen head for "Street".
    game::LoadingScript::developmentStartScene.clear();
    Input::State().Reset();
  }

  game::ThirdPersonController* Walker() { return FindObjectOfType<game::ThirdPersonController>(); }

  prefs::PreferenceStore store;
};

TEST_F(DeathReloadTest, ADeathInSlowMotionReloadsAtNormalSpeedWithTheHeadLightTimerOff) {
  world.scenes().LoadScene("Loading");
  RunFor(1);
  ASSERT_EQ(world.scenes().activeSceneName(), "Street");
  ASSERT_NE(Walker(), nullptr);
  game::DATA::SetInt("CAR_Selected", 2);
  game::DATA::SetInt("CAR_2_HeadLightTimerActive0", 1);

  Walker()->Health = 0;
  RunFor(0.5f);
  ASSERT_TRUE(Walker()->IsDead);
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.3f) << "dying slows the game down";
  // This reference turns false when the old character is destroyed, which ends the loop below; the
  // limit of 600 steps ends it if no reload comes.
  Ref<game::ThirdPersonController> before = Walker();
  // One second of game time at 0.3, then the reload.
  for (int i = 0; i < 600 && before; ++i)
    Step();
  RunFor(0.5f);
  ASSERT_FALSE(before);
  ASSERT_NE(Walker(), nullptr) << "the street was built again";
  EXPECT_FALSE(Walker()->IsDead);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(game::DATA::GetInt("CAR_2_HeadLightTimerActive0"), 0);
  // Outlasts the 4 s slow motion, so anything left over from it would show in the time scale.
  RunFor(5);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "and stays so";
}

}  // namespace
}  // namespace velorand::content
