/*
 * Keeps the list of cars and the one the player drives. Both are held through references that can
 * become empty, so readers check them, and EndFrame drops the empty entries. CarController adds
 * and removes itself as a friend.
 */
#include "platform/packages/car/car_scene_manager.h"

#include <algorithm>

#include "platform/packages/car/car_controller.h"

namespace velorand::car {

CarSceneManager& CarSceneManager::Instance() {
  return World::Current().System<CarSceneManager>();
}

void CarSceneManager::RegisterPlayerVehicle(CarController& car) {
  active_ = &car;
}

void CarSceneManager::RegisterPlayerVehicle(CarController& car, bool isControllable, bool isEngineRunning) {
  // Made active first, then given its control flag and engine state.
  active_ = &car;
  car.canControl = isControllable;
  if (isEngineRunning) {
    car.StartEngine();
  } else {
    car.KillEngine();
  }
}

void CarSceneManager::DeRegisterPlayerVehicle() {
  active_.reset();
}

std::vector<CarController*> CarSceneManager::allVehicles() const {
  std::vector<CarController*> out;
  for (const auto& v : vehicles_)
    if (v) out.push_back(v.get());
  return out;
}

void CarSceneManager::Add(CarController& car) {
  // Adding a car twice keeps its first place in the order.
  if (std::find(vehicles_.begin(), vehicles_.end(), &car) == vehicles_.end()) vehicles_.emplace_back(car);
}

void CarSceneManager::Remove(CarController& car) {
  std::erase_if(vehicles_, [&](const Ref<CarController>& v) { return !v || v.get() == &car; });
}

void CarSceneManager::EndFrame(World&) {
  std::erase_if(vehicles_, [](const Ref<CarController>& v) { return !v; });
}

}  // namespace velorand::car
