#include "platform/packages/traffic/traffic_registry.h"

#include <algorithm>

#include "platform/packages/traffic/pedestrian.h"
#include "platform/packages/traffic/traffic_car.h"

namespace velorand::traffic {

namespace {

// About a car's length and a half: a car asks about a few cells round it, each holding a few cars.
constexpr float kCellSize = 16;

}  // namespace

TrafficRegistry& TrafficRegistry::Instance() {
  return World::Current().System<TrafficRegistry>();
}

void TrafficRegistry::Add(TrafficCar& car) {
  if (std::find(cars_.begin(), cars_.end(), &car) != cars_.end()) return;
  cars_.push_back(&car);
  LaneChanged(car, -1, car.lane());
  stale_ = true;
}
void TrafficRegistry::Remove(TrafficCar& car) {
  if (std::find(cars_.begin(), cars_.end(), &car) == cars_.end()) return;
  std::erase(cars_, &car);
  if (car.lane() >= 0 && car.lane() < static_cast<int>(byLane_.size())) std::erase(byLane_[car.lane()], &car);
  stale_ = true;
}
void TrafficRegistry::Add(PedestrianAI& p) {
  if (std::find(pedestrians_.begin(), pedestrians_.end(), &p) != pedestrians_.end()) return;
  pedestrians_.push_back(&p);
  stale_ = true;
}
void TrafficRegistry::Remove(PedestrianAI& p) {
  std::erase(pedestrians_, &p);
  stale_ = true;
}

void TrafficRegistry::LaneChanged(TrafficCar& car, int from, int to) {
  if (from == to) return;
  // Only cars out in the world are kept by lane; one being set up before it is added comes in by Add.
  if (std::find(cars_.begin(), cars_.end(), &car) == cars_.end()) return;
  if (from >= 0 && from < static_cast<int>(byLane_.size())) std::erase(byLane_[from], &car);
  if (to < 0) return;
  if (to >= static_cast<int>(byLane_.size())) byLane_.resize(to + 1);
  byLane_[to].push_back(&car);
}

const std::vector<TrafficCar*>& TrafficRegistry::CarsOnLane(int lane) const {
  static const std::vector<TrafficCar*> none;
  return lane >= 0 && lane < static_cast<int>(byLane_.size()) ? byLane_[lane] : none;
}

void TrafficRegistry::Refresh() {
  const Clock& clock = world_->clock();
  Stamp now{clock.frameCount, clock.fixedTime, clock.inFixedStep};
  if (!stale_ && now == sorted_) return;
  sorted_ = now;
  stale_ = false;
  carCells_.Build(cars_, kCellSize, [](TrafficCar& c) { return c.transform().position(); });
  pedestrianCells_.Build(pedestrians_, kCellSize, [](PedestrianAI& p) { return p.transform().position(); });
  largestReach_ = 0;
  for (TrafficCar* c : cars_)
    largestReach_ = std::max(largestReach_, c->halfLength() + c->halfWidth());
}

}  // namespace velorand::traffic
