#include "platform/packages/car/car_player_input.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/car/car_settings.h"

namespace velorand::car {

void CarPlayerInput::Update() {
  CarController* target = car ? car.get() : world().System<CarSceneManager>().activePlayerVehicle();
  if (!target) return;
  float vertical = Input::GetAxis("Vertical");
  target->throttleInput = std::max(0.0f, vertical);
  target->brakeInput = std::max(0.0f, -vertical);
  target->steerInput = Input::GetAxis("Horizontal");
  target->handbrakeInput = Input::GetKey("Space") || Input::GetKey("Gamepad A") ? 1.0f : 0.0f;
  target->boostInput = Input::GetKey("Left Shift") || Input::GetKey("Gamepad B") ? boostMultiplier : 1.0f;
  if (!world().System<CarSettings>().useAutomaticGear) {
    if (Input::GetKeyDown("E")) target->GearShiftUp();
    if (Input::GetKeyDown("Q")) target->GearShiftDown();
  }
  if (Input::GetKeyDown("L")) target->ToggleHeadLights();
  if (Input::GetKeyDown("I")) {
    if (target->engineRunning) {
      target->KillEngine();
    } else {
      target->StartEngine();
    }
  }
}

}  // namespace velorand::car
