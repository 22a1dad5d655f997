// The city's hold on the traffic package: the settings that switch traffic on and set how much of it
// there is and how far it reaches, and the focus object that keeps traffic around the player. The
// brake zones that slow traffic cars down are stretches of the road graph's lanes.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::traffic {
class TrafficSpawner;
}

namespace velorand::game {

class TrafficController : public Component {
 public:
  static constexpr float kBrakeTorque = 100;  // what a traffic car pulls with on a brake stretch
  // The range the settings offer: "TrafficMuch" 5, 15 or 25 cars; "TrafficDis" 100, 200 or 300 m.
  static constexpr int kFewestCars = 5, kMostCars = 25, kNearest = 100, kFarthest = 300;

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

}  // namespace velorand::game
