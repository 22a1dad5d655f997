#include "platform/packages/traffic/traffic_registry.h"

#include <algorithm>

namespace velorand::traffic {

TrafficRegistry& TrafficRegistry::Instance() {
  return World::Current().System<TrafficRegistry>();
}

void TrafficRegistry::Add(TrafficCar& car) {
  if (std::find(cars_.begin(), cars_.end(), &car) == cars_.end()) cars_.push_back(&car);
}
void TrafficRegistry::Remove(TrafficCar& car) {
  std::erase(cars_, &car);
}
void TrafficRegistry::Add(PedestrianAI& p) {
  if (std::find(pedestrians_.begin(), pedestrians_.end(), &p) == pedestrians_.end())
    pedestrians_.push_back(&p);
}
void TrafficRegistry::Remove(PedestrianAI& p) {
  std::erase(pedestrians_, &p);
}

}  // namespace velorand::traffic
