// Every traffic car and pedestrian that is out in the world, and the road graph they share. Cars look
// here for what is ahead of them, pedestrians for cars near a crossing, and the game for whom a panic
// reaches. One per world.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/packages/traffic/road_graph.h"

namespace velorand::traffic {

// The package's own random streams: traffic's draws never shift the numbers the rest of the game
// draws (a drag strip, a police spawn), and pedestrians' never shift the cars'.
inline constexpr std::string_view kTrafficStream = "Traffic";
inline constexpr std::string_view kPedestrianStream = "Pedestrians";

class TrafficCar;
class PedestrianAI;

class TrafficRegistry : public WorldSystem {
 public:
  explicit TrafficRegistry(World&) {}
  static TrafficRegistry& Instance();

  std::shared_ptr<const RoadGraph> graph;

  const std::vector<TrafficCar*>& cars() const { return cars_; }
  const std::vector<PedestrianAI*>& pedestrians() const { return pedestrians_; }

  // By the components' OnEnable and OnDisable.
  void Add(TrafficCar& car);
  void Remove(TrafficCar& car);
  void Add(PedestrianAI& pedestrian);
  void Remove(PedestrianAI& pedestrian);

 private:
  // Raw pointers are safe here: each component removes itself in OnDisable, which runs before it
  // can be destroyed.
  std::vector<TrafficCar*> cars_;
  std::vector<PedestrianAI*> pedestrians_;
};

}  // namespace velorand::traffic
