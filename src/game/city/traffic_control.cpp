#include "game/city/traffic_control.h"

#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/packages/traffic/traffic_car.h"
#include "platform/packages/traffic/traffic_spawner.h"
#include "platform/physics/collider.h"

namespace velorand::game {

void TrafficController::Start() {
  respawnTraffic();
}

void TrafficController::respawnTraffic() {
  if (!TrafficSpawner) return;
  if (DATA::GetInt("TrafficState") == 0) {
    TrafficSpawner->SetOn(false);
    return;
  }
  TrafficSpawner->SetOn(true);
  TrafficSpawner->numberOfCars = DATA::GetInt("TrafficMuch");
  TrafficSpawner->maxDistance = static_cast<float>(DATA::GetInt("TrafficDis"));
}

void TrafficFocusFollower::Update() {
  if (!Player) return;
  Vector3 p = Player->position();
  transform().SetPosition({p.x, 0, p.z});
}

namespace {

traffic::TrafficCar* CarOf(Collider& collider) {
  return collider.gameObject().GetComponentInParent<traffic::TrafficCar>();
}

}  // namespace

void TrafficBrakeZone::OnTriggerEnter(Collider& other) {
  if (auto* car = CarOf(other)) car->SetEngineTorque(TrafficController::kBrakeTorque);
}

void TrafficBrakeZone::OnTriggerExit(Collider& other) {
  if (auto* car = CarOf(other)) car->SetEngineTorque(TrafficController::kOpenRoadTorque);
}

}  // namespace velorand::game
