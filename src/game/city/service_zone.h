// Pieces the city's service places share: binding a scene button, and a trigger volume that shows
// an object (a place's button) while the player's car is inside it.
#pragma once

#include <functional>

#include "platform/engine/world.h"

namespace velorand {
class Collider;
}

namespace velorand::car {
class CarController;
}

namespace velorand::game {

// Adds `action` to the click of the button on `holder`, if it carries one.
void BindButton(const Ref<GameObject>& holder, std::function<void()> action);

// Whether `collider` is the body of the car the package calls the player's (tag "BodyCollider" on a
// collider whose body carries that car). Traffic cars have bodies too; they must not open the
// player's panels.
bool IsPlayerCarBody(const Collider& collider);

// On a trigger volume: `Shown` is shown while the player's car is inside, hidden otherwise.
class ServiceZone : public Component {
 public:
  Ref<GameObject> Shown;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDisable() override;

 private:
  int inside_ = 0;  // player body colliders inside
};

}  // namespace velorand::game
