/*
 * Handles the pause panel and city restart, places the chosen car, and helps the player find a
 * parked one. The pause code gathers its objects and binds its buttons at start, and later calls
 * work on those stored references. The car finder either brings a distant car to the player or
 * describes where a nearer one stands.
 */
#include "game/city/city_session.h"

#include "game/city/light_bar.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

namespace {

// The action belongs to `owner`: the button may outlive it.
void Bind(const Ref<GameObject>& holder, const Component& owner, std::function<void()> action) {
  // A missing holder, or one without a button, is skipped, so a scene may leave any of them out.
  if (!holder) return;
  if (auto* button = holder->GetComponent<ui::Button>())
    button->onClick.AddListener(owner, std::move(action));
}

}  // namespace

void StopGame::Start() {
  if (FirstInit) FirstInit->SetActive(true);
  // The lookup runs as a routine and may fill PlayerCar later, which is why the pause methods test
  // it first.
  StartRoutine(LookUpPlayerCar(PlayerCar));
  for (GameObject* o : world().FindGameObjectsWithTag("Destroy"))
    gameObjects.emplace_back(o);
  for (GameObject* o : world().FindGameObjectsWithTag("Player"))
    Player.emplace_back(o);
  Loading = FindObjectOfType<LoadingScript>();
  Bind(StopGameButton, *this, [this] { PauseGame(); });
  Bind(ContinueGameButton, *this, [this] { Continuee(); });
  Bind(RestartGameButton, *this, [this] { LoadCity(); });
}

void StopGame::PauseGame() {
  if (StopGamePanel) StopGamePanel->SetActive(true);
  if (PlayerCar) PlayerCar->canControl = false;
}

void StopGame::Continuee() {
  if (StopGamePanel) StopGamePanel->SetActive(false);
  if (PlayerCar) PlayerCar->canControl = true;
}

// Restarts by loading the active scene again, after switching off the tagged objects collected at
// start; objects spawned since then are not in those lists.
void StopGame::LoadCity() {
  for (auto& o : gameObjects)
    if (o) o->SetActive(false);
  for (auto& o : Player)
    if (o) o->SetActive(false);
  if (Loading) Loading->LoadLevel(world().scenes().activeSceneName());
}

void SpawnCar::Start() {
  // With no saved choice the index is 9, so a list of eight cars falls back to the first.
  int index = prefs::PlayerPrefs::GetInt("CarSelectedByMenu", 9);
  if (index < 0 || index >= static_cast<int>(CARS.size())) {
    log::Warning("CarSelectedByMenu " + std::to_string(index) + " names no city car; placing the first");
    index = 0;
  }
  // The fallback index 0 is still invalid for an empty list, so emptiness is tested before
  // indexing.
  if (CARS.empty() || !CARS[index]) return;
  world().Instantiate(*CARS[index], transform().position(), transform().rotation());
}

void FindMyCar::FindMyCarPlease() {
  auto* lights = gameObject().GetComponent<PolicyLightManager>();
  car::CarController* car = lights ? lights->PlayerCar.get() : nullptr;
  if (!car || !Player) return;
  Transform& carTransform = car->transform();
  float d = Vector3::Distance(Player->position(), carTransform.position());
  if (d > kFarAway) {
    // The car is set 10 units ahead and 3 above the player's position, with its local rotation
    // reset.
    carTransform.SetPosition(Player->position() + Player->forward() * 10 + Vector3{0, 3, 0});
    carTransform.SetLocalRotation(Quaternion::Identity());
    return;
  }
  if (WhereIsMyCarPanel) WhereIsMyCarPanel->SetActive(true);
  if (!WhereIS) return;
  // The distance is cut, not rounded: 12.9 shows as 12.
  WhereIS->text = Pish + " " + std::to_string(static_cast<long>(std::trunc(d))) + " " + Pas;
  if (d >= kBesideYou) WhereIS->text += "، " + RelativeDirectionText(*Player, carTransform.position());
}

std::string RelativeDirectionText(const Transform& from, Vector3 target) {
  const Vector3 local = from.InverseTransformDirection(target - from.position());
  // The larger horizontal axis decides and height is ignored: local x 3, z -4 reads as behind, x
  // 5, z 2 as right. Ties count as front or back.
  if (std::fabs(local.z) >= std::fabs(local.x)) return local.z >= 0 ? "جلوی شما" : "پشت سر شما";
  return local.x >= 0 ? "سمت راست شما" : "سمت چپ شما";
}

}  // namespace velorand::game
