// The weapon pivot's hold points: where each kind of weapon sits in the hands. Recoil kicks a hold
// point back; it springs back to its rest placement over the next frames.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::tps {

class WeaponHoldPoints : public Component {
 public:
  std::vector<Ref<Transform>> Points;
  float returnRate = 12;  // per second

  Transform* point(int index) const {
    return index >= 0 && index < static_cast<int>(Points.size()) ? Points[index].get() : nullptr;
  }

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<Vector3> restPosition_;
  std::vector<Quaternion> restRotation_;
};

}  // namespace velorand::tps
