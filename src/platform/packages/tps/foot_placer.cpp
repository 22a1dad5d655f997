/*
 * Fits the feet to uneven ground during the animator's layer 0 IK pass. Start hooks Place to that
 * event; Place casts a ray at each foot, hands the animator a goal for it and sets the body
 * offset. The weight and the body drop carry over from pass to pass until OnDisable clears them.
 */
#include "platform/packages/tps/foot_placer.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"

namespace velorand::tps {

void FootPlacer::Start() {
  if (!animator) animator = gameObject().GetComponent<anim::Animator>();
  if (animator && !bound_) {
    bound_ = true;
    // The listener is not removed here, so it tests its own Ref before using the component.
    animator->onAnimatorIK.AddListener([self = Ref<FootPlacer>(this)](int layer) {
      if (self && layer == 0 && self->isActiveAndEnabled()) self->Place();
    });
  }
}

void FootPlacer::OnDisable() {
  weight_ = 0;
  bodyDrop_ = 0;
  if (animator) animator->bodyOffset = {};
}

void FootPlacer::Place() {
  anim::Animator& a = *animator;
  float dt = Time::deltaTime();
  float wanted = 1;
  weight_ = smoothIKTransition ? mathf::Lerp(weight_, wanted, 8 * dt) : wanted;
  Vector3 up = transform().up();
  float rootY = transform().position().y;
  float lowest = 0;
  const anim::HumanBone feet[2] = {anim::HumanBone::kLeftFoot, anim::HumanBone::kRightFoot};
  const anim::IKGoal goals[2] = {anim::IKGoal::kLeftFoot, anim::IKGoal::kRightFoot};
  for (int i = 0; i < 2; ++i) {
    Transform* foot = a.GetBoneTransform(feet[i]);
    if (!foot) continue;
    Vector3 p = foot->position();
    RaycastHit hit;
    // On an upright object with maxAdjust 0.45 the ray runs from 0.45 m above the root to 0.45 m
    // below it.
    Vector3 from{p.x, rootY + maxAdjust, p.z};
    if (!Physics::Raycast(from, up * -1, hit, maxAdjust * 2, groundMask, QueryTriggers::kIgnore)) continue;
    float ground = mathf::Clamp(hit.point.y - rootY, -maxAdjust, maxAdjust);
    lowest = std::min(lowest, ground);
    a.SetIKPosition(goals[i], p + Vector3{0, ground + bodyDrop_, 0});
    a.SetIKPositionWeight(goals[i], weight_);
  }
  // lowest starts at 0, so the body sinks but is not raised: grounds of 0.1 and -0.2 aim bodyDrop_
  // at 0.2.
  float drop = (dynamicBodyPlacing && !blockBodyPositioning) ? lowest : 0;
  bodyDrop_ = smoothIKTransition ? mathf::Lerp(bodyDrop_, -drop, 6 * dt) : -drop;
  a.bodyOffset = {0, -bodyDrop_ / std::max(0.01f, transform().lossyScale().y), 0};
}

}  // namespace velorand::tps
