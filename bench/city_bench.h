// What the city benchmarks share: the busiest traffic the settings offer, and the player's car
// driving laps of the streets round the four middle blocks.
#pragma once

#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car/car_ai_controller.h"
#include "platform/packages/car/car_player_input.h"

namespace velorand::bench {

// 25 traffic cars within 200 m, in the save the scene reads as it loads.
inline void UseBusiestTraffic() {
  game::DATA::SetInt("TrafficState", 1);
  game::DATA::SetInt("TrafficMuch", 25);
  game::DATA::SetInt("TrafficDis", 200);
}

// Takes the player's car from the keys and hands it to the car package's AI driver, at 55 km/h on
// the right through the junctions round the four middle blocks, so that traffic is met, placed ahead
// and taken back behind all the time.
inline void DriveLaps(GameObject& player) {
  if (auto* keys = player.GetComponent<car::CarPlayerInput>()) keys->SetEnabled(false);
  player.transform().SetPositionAndRotation({-86.5f, 0.6f, -60}, Quaternion::Identity());
  auto& driver = player.AddComponent<car::CarAIController>();
  driver.waypoints = {{-86.5f, 0, 86.5f}, {86.5f, 0, 86.5f}, {86.5f, 0, -86.5f}, {-86.5f, 0, -86.5f}};
  driver.targetSpeed = 55;
}

}  // namespace velorand::bench
