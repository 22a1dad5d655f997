/*
 * Checks which driving preset two components choose, one from the scene name and the saved
 * "RaceMode", the other from "ChalosRaceMode" alone. Each case loads a scene holding the first
 * component, then adds the second to the same world and reads the shared car settings after each.
 */
#include <gtest/gtest.h>

#include "game/city/driving_mode.h"
#include "game/shell/data.h"
#include "platform/packages/car/car_settings.h"
#include "platform/prefs/preference_store.h"

namespace velorand::game {
namespace {

using car::BehaviorType;

TEST(DrivingModeTest, ScenePresetFollowsSceneNameAndSavedModes) {
  struct Case {
    const char* scene;
    int raceMode;  // < 0: absent
    int chalosMode;
    BehaviorType byScene, byChalos;
  };
  // In "City" a RaceMode of 1 gives the simulator, while 0, 2 or no saved value gives drift;
  // "Airport" drifts even at 1. For the second component 0 or an absent value means simulator, and
  // 1 or 3 drift.
  const Case cases[] = {
      {"City", 1, 0, BehaviorType::kSimulator, BehaviorType::kSimulator},
      {"City", 0, 3, BehaviorType::kDrift, BehaviorType::kDrift},
      {"City", 2, -1, BehaviorType::kDrift, BehaviorType::kSimulator},
      {"City", -1, -1, BehaviorType::kDrift, BehaviorType::kSimulator},
      {"Airport", 1, 1, BehaviorType::kDrift, BehaviorType::kDrift},
      {"City_v2", 0, 0, BehaviorType::kSimulator, BehaviorType::kSimulator},
      {"Garage", 2, 0, BehaviorType::kSimulator, BehaviorType::kSimulator},
  };
  for (const Case& c : cases) {
    World w;
    // Must exist before the values are saved; a fresh one for each case keeps an absent mode truly
    // absent.
    prefs::PreferenceStore store;  // in memory, the current store while it lives
    if (c.raceMode >= 0) DATA::SetInt("RaceMode", c.raceMode);
    if (c.chalosMode >= 0) DATA::SetInt("ChalosRaceMode", c.chalosMode);
    auto& settings = w.System<car::CarSettings>();
    w.scenes().RegisterScene(
        c.scene, [](World& world) { world.CreateObject("Mode").AddComponent<ChangeRacingMod>(); });
    w.scenes().LoadScene(c.scene);
    // Start from the other preset so the test sees the component choose.
    settings.behaviorType =
        c.byScene == BehaviorType::kDrift ? BehaviorType::kSimulator : BehaviorType::kDrift;
    w.Tick(0);
    w.Tick(0);
    EXPECT_EQ(settings.behaviorType, c.byScene) << c.scene << " RaceMode " << c.raceMode;

    w.CreateObject("Chalos").AddComponent<ChalosChangeRacingMod>();
    w.Tick(0);
    EXPECT_EQ(settings.behaviorType, c.byChalos) << "ChalosRaceMode " << c.chalosMode;
  }
}

}  // namespace
}  // namespace velorand::game
