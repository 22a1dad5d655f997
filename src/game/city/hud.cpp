/*
 * Components that poll once a frame. Two ask the scene manager for the active player vehicle
 * afresh each time, so a change of car needs no notification; the third turns a key press into one
 * action on the session.
 */
#include "game/city/hud.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/ui/modal.h"

namespace velorand::game {

void SpeedDisplay::Update() {
  car::CarController* car = car::CarSceneManager::Instance().activePlayerVehicle();
  const float speed = car ? car->speed : 0;
  if (SpeedText) SpeedText->text = std::to_string(static_cast<int>(std::lround(speed))) + " کیلومتر";
  // Without a positive top speed the bar keeps its last fill; 90 of 180 fills it to 0.5.
  if (SpeedBar && car && car->maxspeed > 0) SpeedBar->fillAmount = mathf::Clamp01(speed / car->maxspeed);
  if (EngineOff) EngineOff->SetActive(car && !car->engineRunning);
}

void TripMeter::Update() {
  car::CarController* car = car::CarSceneManager::Instance().activePlayerVehicle();
  if (!car) return;
  Vector3 now = car->transform().position();
  // Distance is added only while the same car stays active, so a switch of cars does not count the
  // gap between them.
  if (car_.get() == car) metres += Vector3::Distance(now, last_);
  car_ = car;
  last_ = now;
}

void TripMeter::OnDestroy() {
  log::Info("Player car drove " + std::to_string(static_cast<int>(metres)) + " m this session");
}

void PauseShortcut::Update() {
  if (!Session || !(Input::GetKeyDown("Escape") || Input::GetKeyDown("Gamepad Start"))) return;
  // Another panel has the screen (the welcome, a service): the pause panel does not open under it.
  GameObject* modal = ui::OpenModal();
  if (modal && modal != Session->StopGamePanel.get()) return;
  if (Session->StopGamePanel && Session->StopGamePanel->activeSelf()) {
    Session->Continuee();
    return;
  }
  // The first open panel in list order takes the press, so each press steps back once.
  for (const StepBack& step : StepsBack)
    if (step.panel && step.panel->activeInHierarchy() && step.back) {
      step.back();
      return;
    }
  Session->PauseGame();
}

}  // namespace velorand::game
