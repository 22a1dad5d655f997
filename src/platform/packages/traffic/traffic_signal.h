// The lamps of a traffic light: shows green, amber (the last seconds of green) or red for the traffic
// coming along one axis into a signal junction of the road graph.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::traffic {

class TrafficRegistry;

class TrafficSignal : public Component {
 public:
  static constexpr float kAmberSeconds = 3;

  int junction = -1;
  bool alongX = true;
  Ref<GameObject> Red, Amber, Green;

  void Update() override;

 private:
  TrafficRegistry& Registry() const;
  mutable TrafficRegistry* registry_ = nullptr;  // found on first use
};

}  // namespace velorand::traffic
