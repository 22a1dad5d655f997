/*
 * Flashing is a chain of short routines: each turn waits, checks the flag, swaps the flares and
 * starts the other turn, so a cleared flag ends the chain. The manager looks up the player's car
 * in a routine of its own, reads the stored options, and on a button press toggles the siren and
 * then the bars, which it reaches through the car's look component.
 */
#include "game/city/light_bar.h"

#include "game/city/player_car_lookup.h"
#include "game/customization/customizeation_v3.h"
#include "game/shell/data.h"

namespace velorand::game {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ------------------------------------------------------------------------------------ PolicyLight

void PolicyLight::ActiveAndDeactiveLight() {
  if (IsActive) {
    IsActive = false;
    Show(RedFlare, false);
    Show(BlueFlare, false);
    return;
  }
  IsActive = true;
  Show(RedFlare, true);
  Show(BlueFlare, true);
  // A hidden bar cannot run routines; it shows both flares and starts alternating once it is
  // switched on again while shown.
  if (gameObject().activeInHierarchy()) StartRoutine(RedTurn());
}

Routine PolicyLight::RedTurn() {
  co_await Seconds(kFlashSeconds);
  // The flag is checked after the wait, so a bar switched off meanwhile keeps its flares hidden.
  // Otherwise both flares show for the first 0.1 s, then red alone until 0.2 s, then blue alone.
  if (!IsActive) co_return;
  Show(RedFlare, true);
  Show(BlueFlare, false);
  StartRoutine(BlueTurn());
}

Routine PolicyLight::BlueTurn() {
  co_await Seconds(kFlashSeconds);
  if (!IsActive) co_return;
  Show(RedFlare, false);
  Show(BlueFlare, true);
  StartRoutine(RedTurn());
}

// ------------------------------------------------------------------------------ IgnorePolicyLight

void IgnorePolicyLight::Start() {
  constexpr int kIgnoreRaycastLayer = 2;
  gameObject().layer = kIgnoreRaycastLayer;
  if (world().scenes().activeSceneName() == "Garage") return;
  // The copy is found by name: a bar named X looks for X(Clone).
  if (GameObject* copy = world().Find(gameObject().name + "(Clone)")) copy->layer = kIgnoreRaycastLayer;
}

// ----------------------------------------------------------------------------- PolicyLightManager

void PolicyLightManager::Start() {
  StartRoutine(LookUpPlayerCar(PlayerCar));
  ReadOptions();
}

void PolicyLightManager::Call_From_TuningHandler() {
  ReadOptions();
}

void PolicyLightManager::ReadOptions() {
  // The options are stored per car, so both keys start with the same prefix and selected car.
  const std::string car = DATA::CAR + DATA::Car_Selected();
  PolicyActived = DATA::GetInt(car + DATA::Option_PolicyLight);
  const int siren = DATA::GetInt(car + DATA::Option_PolicySiren);
  if (AudioSourcePolicey) {
    // An index the siren list does not have is a content fault; it plays nothing rather than crash.
    AudioSourcePolicey->SetClip(
        siren >= 0 && siren < static_cast<int>(PolicySiren.size()) ? PolicySiren[siren] : nullptr);
    AudioSourcePolicey->volume = DATA::GetFloat("EffectVol");
  }
  if (policyButton) policyButton->SetActive(PolicyActived != 0);
}

void PolicyLightManager::PolicyCall() {
  if (isOn) {
    isOn = false;
    if (AudioSourcePolicey) AudioSourcePolicey->Pause();
  } else {
    isOn = true;
    if (AudioSourcePolicey) AudioSourcePolicey->Play();
  }
  // With no bar chosen, or before the car is found, the button works the siren alone.
  if (PolicyActived <= 0 || !PlayerCar) return;
  auto toggle = [this](int k) {
    if (PolicyLight* bar = BarOf(*PlayerCar, k)) bar->ActiveAndDeactiveLight();
  };
  // Option 3 toggles bar 3 alone, while option 5 toggles bars 1, 2 and 3.
  if (PolicyActived <= 4) {
    toggle(PolicyActived);
  } else {
    for (int k : {1, 2, 3})
      toggle(k);
  }
}

PolicyLight* PolicyLightManager::BarOf(const car::CarController& car, int k) {
  auto* look = car.gameObject().GetComponent<Customizeation_V3>();
  GameObject* bar = look ? look->PolicyChild(k) : nullptr;
  // Passing true includes inactive children, so a bar that is hidden at the moment is found too.
  return bar ? bar->GetComponentInChildren<PolicyLight>(true) : nullptr;
}

}  // namespace velorand::game
