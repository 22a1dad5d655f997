// Wind: feeds the direction its object faces to a set of materials as "_WindDirection", so that the
// foliage and flags drawn with them lean and sway that way. It writes only when the object has been
// turned since the last write (and always on its first frame), so a still wind costs nothing.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/render/material.h"

namespace velorand::game {

class Wind : public Component {
 public:
  std::vector<render::MaterialPtr> animatedMaterials;
  Quaternion prevRotation{0, 0, 0, 0};  // no rotation is this, so the first frame always writes
  int windDirectionPropertyID = 0;
  float Factor = 1;  // strength: the length of the vector written for a level forward

  void Awake() override;
  void Update() override;
};

}  // namespace velorand::game
