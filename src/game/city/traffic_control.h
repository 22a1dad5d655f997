// The city's hold on the traffic package: the settings that switch traffic on and set how much of it
// there is and how far it reaches, the focus object that keeps traffic around the player, and the
// brake zones that slow traffic cars down.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::traffic {
class TrafficSpawner;
}

namespace velorand::game {

class TrafficController : public Component {
 public:
  static constexpr float kBrakeTorque = 100, kOpenRoadTorque = 500;

  Ref<traffic::TrafficSpawner> TrafficSpawner;

  void Start() override;
  // Reads "TrafficState", "TrafficMuch" and "TrafficDis" again and applies them to the spawner.
  void respawnTraffic();
};

class TrafficFocusFollower : public Component {
 public:
  Ref<Transform> Player;

  void Update() override;
};

// A trigger volume on a road: traffic cars crawl through it.
class TrafficBrakeZone : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace velorand::game
