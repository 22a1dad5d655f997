// What the city's services need of the walking character: where it stands, its health, and a way to
// put it back on its feet elsewhere. The walking character's controller implements it; a blast near it
// or the out-of-map reset finds it by type. With no walking character in the scene, nothing is hurt.
#pragma once

#include "platform/core/math.h"

namespace velorand::game {

class WalkingCharacter {
 public:
  virtual ~WalkingCharacter() = default;
  virtual Vector3 CharacterPosition() const = 0;
  virtual float& CharacterHealth() = 0;
  // Stands the character at `position`, upright and turned to `heading` (degrees about the vertical
  // axis), at rest and with no fall in progress: a fall that ended in a teleport hurts nobody.
  virtual void PlaceUpright(Vector3 position, float heading) = 0;
};

}  // namespace velorand::game
