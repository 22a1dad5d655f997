// The reset volume around a map: whatever leaves the playable area through it is put back at the
// start point, and the world's edge is never a fall into nothing.
#pragma once

#include "game/city/player_car_lookup.h"

namespace velorand {
class Collider;
}

namespace velorand::game {

// Where the reset puts a vehicle the player rides: on the start point, or 50 m above it for the
// ones that fly (they fall back into the air rather than onto whatever stands at the start), or
// not at all by this (the tank goes back through its marker).
enum class ResetPlacement { kOnStart, kAboveStart, kLeftAlone };

// A vehicle the reset knows how to put back: its object carries a component with this interface
// (the vehicles' enter/exit components do).
class OutMapResettable {
 public:
  virtual ~OutMapResettable() = default;
  virtual ResetPlacement resetPlacement() const = 0;
};

// Marks the tank's object beside its controller: the reset puts it on the start point.
class TankResetMarker : public Component {};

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
