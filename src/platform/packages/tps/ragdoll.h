// The ragdoll: when switched on, the figure's joints become point masses held at bone length by
// stiff links (a Verlet ragdoll), falling under gravity onto whatever the ray casts find below them,
// and the bones are turned to follow the points. After the get-up time it waits until the body lies
// still, then blends back into the animation where the body came to rest.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/animation/humanoid.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::anim {
class Animator;
}

namespace velorand::tps {

enum class RagdollState { kAnimated, kWaitForStable, kRagdolled, kBlendToAnim };

class Ragdoll : public Component {
 public:
  Ref<anim::Skeleton> skeleton;  // found on the object when not set
  Ref<anim::Animator> animator;
  float getUpTime = 3;  // seconds ragdolled before it tries to stand up
  float blendTime = 0.5f;
  std::uint32_t collisionMask = 0xFFFFFFFFu;

  RagdollState state() const { return state_; }
  // Switches to the ragdoll (kRagdolled) or straight back to the animation (kAnimated).
  void SetState(RagdollState state);
  // Switches to the ragdoll with a push: `velocity` (m/s) for every point, `kick` more for the
  // point nearest `at`.
  void Ragdolize(Vector3 velocity = {}, Vector3 at = {}, Vector3 kick = {});
  // Where the hips lie now (world).
  Vector3 hipsPosition() const;

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  struct Point {
    anim::HumanBone bone;
    Vector3 position, previous;
  };
  struct Link {
    int a, b;
    float length;
  };
  void Build();
  void Simulate(float dt);
  void PoseBones();
  int PointOf(anim::HumanBone bone) const;

  RagdollState state_ = RagdollState::kAnimated;
  std::vector<Point> points_;
  std::vector<Link> links_;
  float timer_ = 0;
  float stillFor_ = 0;
  std::array<Quaternion, anim::kBoneCount> blendFrom_{};
  std::array<Vector3, anim::kBoneCount> blendFromPosition_{};
};

}  // namespace velorand::tps
