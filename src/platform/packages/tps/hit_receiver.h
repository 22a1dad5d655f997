// What bullets and fists can hurt: a pedestrian, a vehicle or a breakable object marks itself with a
// HitReceiver (on its object or above its colliders) and says what a hit does through `onHit`.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace velorand::tps {

enum class HitKind { kPedestrian, kVehicle, kBreakable };

class HitReceiver : public Component {
 public:
  HitKind kind = HitKind::kBreakable;
  Event<> onHit;
  int hits = 0;  // how many hits it has taken

  void Hit() {
    ++hits;
    onHit.Invoke();
  }
};

}  // namespace velorand::tps
