// Foot placement: in the animator's IK pass each foot is lifted onto the ground under it (steps,
// kerbs, slopes) keeping the clip's own lift, and the body is lowered as far as the lower foot needs.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::anim {
class Animator;
}

namespace velorand::tps {

class FootPlacer : public Component {
 public:
  Ref<anim::Animator> animator;    // found on the object when not set
  bool smoothIKTransition = true;  // blend the feet in and out instead of snapping
  bool blockBodyPositioning = false;
  bool dynamicBodyPlacing = true;  // lower the hips when a foot stands lower than the other
  float maxAdjust = 0.45f;         // the most a foot is lifted or the body lowered, m
  std::uint32_t groundMask = 0xFFFFFFFFu;

  void Start() override;
  void OnDisable() override;

 private:
  void Place();
  float weight_ = 0;
  float bodyDrop_ = 0;
  bool bound_ = false;
};

}  // namespace velorand::tps
