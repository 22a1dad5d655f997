#include "platform/packages/traffic/traffic_signal.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/traffic/traffic_registry.h"

namespace velorand::traffic {

TrafficRegistry& TrafficSignal::Registry() const {
  // World systems live as long as their world: the pointer stays good for the component's life.
  if (!registry_) registry_ = &world().System<TrafficRegistry>();
  return *registry_;
}

void TrafficSignal::Update() {
  const RoadGraph* graph = Registry().graph.get();
  if (!graph || junction < 0 || junction >= static_cast<int>(graph->junctions().size())) return;
  float left = graph->GreenLeft(junction, alongX, world().clock().time);
  bool green = left > kAmberSeconds, amber = left > 0 && !green;
  auto show = [](Ref<GameObject>& lamp, bool on) {
    if (lamp && lamp->activeSelf() != on) lamp->SetActive(on);
  };
  show(Green, green);
  show(Amber, amber);
  show(Red, !green && !amber);
}

}  // namespace velorand::traffic
