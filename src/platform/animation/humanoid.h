// A humanoid skeleton built in code: a tree of bone objects under a character's root, each at rest with
// no rotation, the limbs hanging straight down. Clips and inverse kinematics turn the bones; meshes
// hung under a bone move with it (rigid parts), so no skinning is needed.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace velorand::anim {

enum class HumanBone : int {
  kHips,
  kSpine,
  kChest,
  kUpperChest,
  kNeck,
  kHead,
  kLeftUpperArm,
  kLeftLowerArm,
  kLeftHand,
  kRightUpperArm,
  kRightLowerArm,
  kRightHand,
  kLeftUpperLeg,
  kLeftLowerLeg,
  kLeftFoot,
  kRightUpperLeg,
  kRightLowerLeg,
  kRightFoot,
  kCount
};
inline constexpr int kBoneCount = static_cast<int>(HumanBone::kCount);
inline constexpr int Index(HumanBone b) {
  return static_cast<int>(b);
}

std::string_view BoneName(HumanBone bone);
// The bone a bone hangs from; the hips' parent is the skeleton's root (kCount).
HumanBone BoneParent(HumanBone bone);
// True for the bones of the upper body (spine and above, arms), which an upper-body layer drives.
bool IsUpperBody(HumanBone bone);

// Sizes of a figure in its own units, feet at the origin.
struct HumanoidProportions {
  float hipsHeight = 0.80f;
  float spine = 0.09f, chest = 0.13f, upperChest = 0.12f, neck = 0.12f;
  float shoulderWidth = 0.16f;  // from the middle to a shoulder joint
  float upperArm = 0.25f, lowerArm = 0.23f;
  float hipWidth = 0.085f;  // from the middle to a hip joint
  float upperLeg = 0.37f, lowerLeg = 0.36f;
};

// The bones of one figure. Put it on the character's root; BuildHumanoidSkeleton fills it.
class Skeleton : public Component {
 public:
  std::array<Ref<Transform>, kBoneCount> bones;
  std::array<Vector3, kBoneCount> restPosition{};  // local, from the proportions
  HumanoidProportions proportions;

  Transform* bone(HumanBone b) const { return bones[Index(b)].get(); }
  // Puts every bone back at rest.
  void ResetPose();
};

// Creates the bone objects under `root` (named after the bones) and a Skeleton on `root`.
Skeleton& BuildHumanoidSkeleton(GameObject& root, const HumanoidProportions& proportions = {});

}  // namespace velorand::anim
