/*
 * Removes the start-up cover after a timed routine, and shows a hint panel until a saved
 * preference entry records that the player has confirmed it.
 */
#include "game/city/city_start.h"

#include "platform/prefs/preference_store.h"

namespace velorand::game {

namespace {

Routine DestroyAfter(GameObject& object, float seconds) {
  // The Ref is tested again after the wait, since the object may be gone by then.
  Ref<GameObject> target = &object;
  co_await Seconds(seconds);
  if (target) World::Current().Destroy(*target);
}

}  // namespace

void FirstInitCity::Start() {
  StartRoutine(DestroyAfter(gameObject(), 2));
}

void FirstInitCity::LateUpdate() {
  transform().SetAsLastSibling();
}

void HintForVehicleLoaction::Start() {
  if (HintPanel) HintPanel->SetActive(prefs::PlayerPrefs::GetInt("HintVehicleLocationFirst") != 1);
}

void HintForVehicleLoaction::OkIAgree() {
  prefs::PlayerPrefs::SetInt("HintVehicleLocationFirst", 1);
  if (HintPanel) HintPanel->SetActive(false);
}

}  // namespace velorand::game
