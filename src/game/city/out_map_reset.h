// The reset volume around a map: whatever leaves the playable area through it is put back at the
// start point, and the world's edge is never a fall into nothing.
#pragma once

#include "game/city/player_car_lookup.h"

namespace velorand {
class Collider;
}

namespace velorand::game {

// Marks a drivable city car (not the player's own): the reset puts its root back at the start.
class Drivable_Customs : public Component {};

// On a trigger volume (one or more trigger colliders on its object) that covers the area outside the
// map. Only position and orientation change; a moving body keeps its speed.
class OutMapReset : public Component {
 public:
  Ref<Transform> StartPos;
  Ref<car::CarController> PlayerCar;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace velorand::game
