// Every traffic car and pedestrian that is out in the world, and the road graph they share. Cars look
// here for what is ahead of them, pedestrians for cars near a crossing, and the game for whom a panic
// reaches. One per world.
//
// Questions about what is near go through two indexes, so that each car and person looks only at its
// neighbours however many there are: cars by the lane they drive on (kept up to date as they change
// lanes) and cars and people by cell of the ground. The cells are sorted again whenever something
// asks in a new frame phase or physics step, or after a car or person came, went or was placed: cars
// move only in the physics step and people only in their own frame update, so within one phase the
// cells hold where everything is.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/packages/traffic/cell_grid.h"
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
  explicit TrafficRegistry(World& world) : world_(&world) {}
  static TrafficRegistry& Instance();

  std::shared_ptr<const RoadGraph> graph;

  const std::vector<TrafficCar*>& cars() const { return cars_; }
  const std::vector<PedestrianAI*>& pedestrians() const { return pedestrians_; }

  // By the components' OnEnable and OnDisable.
  void Add(TrafficCar& car);
  void Remove(TrafficCar& car);
  void Add(PedestrianAI& pedestrian);
  void Remove(PedestrianAI& pedestrian);
  // By a car whenever its lane changes (placed, on into the next lane, reset).
  void LaneChanged(TrafficCar& car, int from, int to);
  // By whatever puts a car or person somewhere outside the physics step (placing one on a lane): the
  // cells are sorted again before the next question.
  void Moved() { stale_ = true; }

  // The cars that drive on a lane now, in no particular order.
  const std::vector<TrafficCar*>& CarsOnLane(int lane) const;

  // Every car (person) that may stand inside the rectangle [min, max] of the ground (x and z of the
  // two corners): all that do, and some near it. Callers test each with their own rule.
  template <class F>
  void ForEachCarIn(Vector3 min, Vector3 max, F&& f) {
    Refresh();
    carCells_.ForEachIn(min.x, min.z, max.x, max.z, f);
  }
  template <class F>
  void ForEachPedestrianIn(Vector3 min, Vector3 max, F&& f) {
    Refresh();
    pedestrianCells_.ForEachIn(min.x, min.z, max.x, max.z, f);
  }
  // The most a car's box reaches from its centre along any way on the ground (half length plus half
  // width), over every car out now.
  float largestCarReach() {
    Refresh();
    return largestReach_;
  }

 private:
  struct Stamp {
    long frame = -1;
    double fixedTime = -1;
    bool inFixedStep = false;
    bool operator==(const Stamp&) const = default;
  };
  void Refresh();

  World* world_;
  // Raw pointers are safe here: each component removes itself in OnDisable, which runs before it
  // can be destroyed.
  std::vector<TrafficCar*> cars_;
  std::vector<PedestrianAI*> pedestrians_;
  std::vector<std::vector<TrafficCar*>> byLane_;
  CellGrid<TrafficCar> carCells_;
  CellGrid<PedestrianAI> pedestrianCells_;
  float largestReach_ = 0;
  Stamp sorted_;
  bool stale_ = true;
};

}  // namespace velorand::traffic
