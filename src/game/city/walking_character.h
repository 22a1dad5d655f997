// What the city's services need of the walking character: where it stands and its health. The
// walking character's controller implements it; a blast near it finds it by type. With no walking
// character in the scene, nothing is hurt.
#pragma once

#include "platform/core/math.h"

namespace velorand::game {

class WalkingCharacter {
 public:
  virtual ~WalkingCharacter() = default;
  virtual Vector3 CharacterPosition() const = 0;
  virtual float& CharacterHealth() = 0;
};

}  // namespace velorand::game
