/*
 * Works out each frame which transform stands for the player and hands it on. Update refreshes the
 * seat flags first, because Current reads them, then brings the map markers up to date, and
 * rewires the followers only when the target differs from the last one linked. The car and the
 * driving state come from the enter-exit manager where there is one, and from the scene manager
 * otherwise.
 */
#include "game/city/player_focus.h"

#include "game/city/checkpoints.h"
#include "game/city/day_night.h"
#include "game/city/traffic_control.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/minimap/minimap.h"

namespace velorand::game {

namespace {

car::CarController* PlayerCar(const Ref<car::CarEnterExitManager>& enterExit) {
  if (enterExit && enterExit->car) return enterExit->car.get();
  return car::CarSceneManager::Instance().activePlayerVehicle();
}

}  // namespace

bool PlayerFocus::driving() const {
  // Requires a car as well as the seat flag, which is what lets Current dereference PlayerCar
  // without a test.
  if (EnterExit) return EnterExit->inCar && EnterExit->car;
  return car::CarSceneManager::Instance().activePlayerVehicle() != nullptr;
}

Transform* PlayerFocus::Current() const {
  if (driving()) return &PlayerCar(EnterExit)->transform();
  // Out of the car: the character, wherever it walks or rides.
  if (Character && leftCar_) return Character.get();
  // The scene's start: the car is placed and the character about to be seated in it.
  if (auto* car = car::CarSceneManager::Instance().activePlayerVehicle()) return &car->transform();
  return Fallback.get();
}

void PlayerFocus::Update() {
  // Latches on the first drive and is never cleared. At the start both flags are false and Current
  // picks the placed car; after getting out both are true and it picks the character.
  if (driving()) seated_ = true;
  leftCar_ = seated_ && !driving();
  Transform* now = Current();
  // Runs before the early return because the player's car can be replaced while the target stays
  // the character.
  MoveMarkers(now);
  if (now == linked_.get()) return;
  linked_ = now;
  if (Traffic) Traffic->Player = now;
  if (Map) Map->target = now;
  if (Arrow) {
    Arrow->follow = now;
    FitArrow(now && now == Character.get());
  }
  if (Lamps) Lamps->playerTransform = now;
}

void PlayerFocus::FitArrow(bool walking) {
  Transform& t = Arrow->transform();
  // The negative height means nothing has been kept yet. The arrow's own values must be read
  // before the first change, or the on-foot size would be taken for the original.
  if (arrowHeight_ < 0) {
    arrowHeight_ = Arrow->height;
    arrowScale_ = t.localScale();
  }
  Arrow->height = walking ? kOnFootArrowHeight : arrowHeight_;
  t.SetLocalScale(walking ? arrowScale_ * kOnFootArrowScale : arrowScale_);
}

void PlayerFocus::MoveMarkers(Transform* now) {
  if (!Map) return;  // a scene without a minimap draws no markers
  car::CarController* car = PlayerCar(EnterExit);
  if (car && &car->transform() != markedCar_.get()) {
    // A new player car (a car change): the old one's markers go with it.
    for (auto* old : {carArrow_.get(), parkedCar_.get()})
      if (old) world().Destroy(*old);
    markedCar_ = &car->transform();
    carArrow_ = &minimap::AddMarker(car->gameObject(), minimap::MarkerIcon::kPlayer);
    parkedCar_ = &minimap::AddMarker(car->gameObject(), minimap::MarkerIcon::kCar);
  }
  if (Character && !characterArrow_)
    characterArrow_ = &minimap::AddMarker(Character->gameObject(), minimap::MarkerIcon::kPlayer);
  // The car carries both markers and shows one at a time: the player arrow while it is the target,
  // the car marker otherwise.
  const bool inCar = car && now == &car->transform();
  if (carArrow_ && carArrow_->visible() != inCar) carArrow_->SetVisible(inCar);
  if (parkedCar_ && parkedCar_->visible() == inCar) parkedCar_->SetVisible(!inCar);
  const bool walking = Character && now == Character.get();
  if (characterArrow_ && characterArrow_->visible() != walking) characterArrow_->SetVisible(walking);
}

}  // namespace velorand::game
