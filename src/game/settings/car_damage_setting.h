// The damage model of the settings on the player's car: on or off, and the strength, reach and
// smoothing of a dent, taken when the car starts in any scene but the garage (where a car on show is
// never driven into anything).
#pragma once

#include "platform/engine/component.h"

namespace velorand::game {

class CarDamageSetting : public Component {
 public:
  void Start() override;

  // 0.3, 0.9 or 1.2 for a stored 0, 1 or 2; any other value keeps `current`.
  static float DamageLevel(int stored, float current);
};

}  // namespace velorand::game
