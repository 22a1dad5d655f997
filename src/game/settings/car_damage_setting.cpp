/*
 * Copies the stored damage choices onto the car's controller once, at Start. It acts only with a
 * save open, outside the "Garage" scene, and on an object tagged "Player" that has a
 * CarController; otherwise the car keeps its own values.
 */
#include "game/settings/car_damage_setting.h"

#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/prefs/preference_store.h"

namespace velorand::game {

float CarDamageSetting::DamageLevel(int stored, float current) {
  switch (stored) {
    case 0:
      return 0.3f;
    case 1:
      return 0.9f;
    case 2:
      return 1.2f;
    default:
      return current;
  }
}

void CarDamageSetting::Start() {
  if (!prefs::PreferenceStore::FindCurrent()) return;  // a car built by a tool, with no save open
  if (world().scenes().activeSceneName() == "Garage" || gameObject().tag != "Player") return;
  auto* car = gameObject().GetComponent<car::CarController>();
  if (!car) return;
  // The stored switch is inverted: 0 turns damage on and 1 turns it off. Any other number leaves
  // the car's own flag alone, just as DamageLevel keeps the current value for a number outside
  // 0-2.
  const int state = DATA::GetInt("DamageState");
  if (state == 0) car->useDamage = true;
  if (state == 1) car->useDamage = false;
  car->damageStrength = DamageLevel(DATA::GetInt("DamagePower"), car->damageStrength);
  car->damageReach = DamageLevel(DATA::GetInt("DamageProxy"), car->damageReach);
  car->damageSmoothing = DamageLevel(DATA::GetInt("DamageInterplate"), car->damageSmoothing);
}

}  // namespace velorand::game
