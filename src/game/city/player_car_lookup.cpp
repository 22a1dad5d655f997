/*
 * Sleeps first and then reads the scene manager a single time, so the slot stays null when no
 * vehicle is active.
 */
#include "game/city/player_car_lookup.h"

#include "platform/packages/car/car_scene_manager.h"

namespace velorand::game {

Routine LookUpPlayerCar(Ref<car::CarController>& slot) {
  co_await Seconds(kPlayerCarLookupDelay);
  slot = car::CarSceneManager::Instance().activePlayerVehicle();
}

}  // namespace velorand::game
