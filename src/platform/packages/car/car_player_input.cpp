#include "platform/packages/car/car_player_input.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/car/car_settings.h"
#include "platform/packages/car/car_touch_controls.h"
#include "platform/ui/modal.h"

namespace velorand::car {

void CarPlayerInput::Update() {
  CarController* target = car ? car.get() : world().System<CarSceneManager>().activePlayerVehicle();
  if (!target) return;
  if (ui::AnyModalOpen()) {
    // A panel has the screen: the keys are its, and the car coasts.
    target->throttleInput = target->brakeInput = target->steerInput = target->handbrakeInput = 0;
    target->boostInput = 1;
    return;
  }
  // The keyboard or gamepad and the on-screen controls drive together; the stronger input wins.
  const CarTouchControls* touch = CarTouchControls::Instance.get();
  float vertical = Input::GetAxis("Vertical");
  float steer = Input::GetAxis("Horizontal");
  if (touch && std::fabs(touch->steer()) > std::fabs(steer)) steer = touch->steer();
  target->throttleInput = std::max({0.0f, vertical, touch ? touch->throttle() : 0.0f});
  target->brakeInput = std::max({0.0f, -vertical, touch ? touch->brake() : 0.0f});
  target->steerInput = steer;
  const bool handbrake = Input::GetButton("Handbrake") || (touch && touch->handbrake());
  // With on-screen controls the boost keys draw on their nitro charge; without them they boost freely.
  const bool boost = touch ? touch->boosting() : Input::GetButton("Nitro");
  target->handbrakeInput = handbrake ? 1.0f : 0.0f;
  target->boostInput = boost ? boostMultiplier : 1.0f;
  if (!world().System<CarSettings>().useAutomaticGear) {
    if (Input::GetButtonDown("GearUp")) target->GearShiftUp();
    if (Input::GetButtonDown("GearDown")) target->GearShiftDown();
  }
  if (Input::GetButtonDown("HeadLights")) target->ToggleHeadLights();
  if (Input::GetButtonDown("Engine")) {
    if (target->engineRunning) {
      target->KillEngine();
    } else {
      target->StartEngine();
    }
  }
}

}  // namespace velorand::car
