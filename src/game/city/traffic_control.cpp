#include "game/city/traffic_control.h"

#include <algorithm>

#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/packages/traffic/traffic_spawner.h"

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
  // Held to what the settings panel offers: a damaged or edited save asks for no more than that.
  TrafficSpawner->numberOfCars = std::clamp(DATA::GetInt("TrafficMuch"), kFewestCars, kMostCars);
  TrafficSpawner->maxDistance =
      static_cast<float>(std::clamp(DATA::GetInt("TrafficDis"), kNearest, kFarthest));
}

void TrafficFocusFollower::Update() {
  if (!Player) return;
  Vector3 p = Player->position();
  transform().SetPosition({p.x, 0, p.z});
}

}  // namespace velorand::game
