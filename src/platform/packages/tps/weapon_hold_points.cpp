/*
 * Start records each point's local placement as its rest, and LateUpdate eases the points back by
 * a share of the remaining offset: at 60 frames a second, 12 / 60 = 0.2 of it per frame.
 */
#include "platform/packages/tps/weapon_hold_points.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace velorand::tps {

void WeaponHoldPoints::Start() {
  restPosition_.clear();
  restRotation_.clear();
  for (auto& p : Points) {
    // An empty entry still stores a placeholder, so the indices of the three lists stay matched.
    restPosition_.push_back(p ? p->localPosition() : Vector3{});
    restRotation_.push_back(p ? p->localRotation() : Quaternion{});
  }
}

void WeaponHoldPoints::LateUpdate() {
  float t = returnRate * Time::deltaTime();
  for (size_t i = 0; i < Points.size() && i < restPosition_.size(); ++i)
    if (Transform* p = Points[i].get()) {
      p->SetLocalPosition(Vector3::Lerp(p->localPosition(), restPosition_[i], t));
      p->SetLocalRotation(Quaternion::Lerp(p->localRotation(), restRotation_[i], t));
    }
}

}  // namespace velorand::tps
