/*
 * Picks a handling preset from saved values in Start and writes it into the shared car settings.
 * If both components are in one scene, the one that starts later decides.
 */
#include "game/city/driving_mode.h"

#include "game/shell/data.h"
#include "platform/packages/car/car_settings.h"

namespace velorand::game {

using car::BehaviorType;

void ChangeRacingMod::Start() {
  if (!settings_) settings_ = &car::CarSettings::Instance();
  const std::string& scene = world().scenes().activeSceneName();
  BehaviorType type = BehaviorType::kSimulator;
  if (scene == "City") {
    // Only exactly 1 selects the simulator; 0 or 2, for example, gives drift.
    type = DATA::GetInt("RaceMode") == 1 ? BehaviorType::kSimulator : BehaviorType::kDrift;
  } else if (scene == "Airport") {
    type = BehaviorType::kDrift;
  }
  settings_->behaviorType = type;
}

void ChalosChangeRacingMod::Start() {
  if (!settings_) settings_ = &car::CarSettings::Instance();
  settings_->behaviorType =
      DATA::GetInt("ChalosRaceMode") != 0 ? BehaviorType::kDrift : BehaviorType::kSimulator;
}

}  // namespace velorand::game
