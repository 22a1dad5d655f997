// The car package's scene manager: which car is the player's (the active player vehicle) and which
// cars exist. One per world; the player vehicle reads empty once its car is destroyed, so a scene
// change leaves none until the new scene's car registers.
#pragma once

#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace velorand::car {

class CarController;

class CarSceneManager : public WorldSystem {
 public:
  explicit CarSceneManager(World&) {}
  static CarSceneManager& Instance();

  CarController* activePlayerVehicle() const { return active_.get(); }
  void RegisterPlayerVehicle(CarController& car);
  // Registers and sets its control flag and engine at once.
  void RegisterPlayerVehicle(CarController& car, bool isControllable, bool isEngineRunning);
  void DeRegisterPlayerVehicle();

  // Every enabled car, in the order they were enabled.
  std::vector<CarController*> allVehicles() const;

  void EndFrame(World& world) override;

 private:
  friend class CarController;
  void Add(CarController& car);
  void Remove(CarController& car);

  Ref<CarController> active_;
  std::vector<Ref<CarController>> vehicles_;
};

}  // namespace velorand::car
