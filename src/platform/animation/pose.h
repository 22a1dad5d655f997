// A pose: each bone's rotation relative to its rest, and how far the hips are moved from theirs.
#pragma once

#include <array>
#include <bitset>

#include "platform/animation/humanoid.h"

namespace velorand::anim {

using BoneMask = std::bitset<kBoneCount>;

struct Pose {
  std::array<Quaternion, kBoneCount> rotation{};
  Vector3 hipsOffset;

  Quaternion& operator[](HumanBone b) { return rotation[Index(b)]; }
  const Quaternion& operator[](HumanBone b) const { return rotation[Index(b)]; }
  // Sets a bone's rotation from Euler angles in degrees (x pitch, y yaw, z roll, in its parent's frame).
  void Set(HumanBone b, float x, float y = 0, float z = 0) {
    rotation[Index(b)] = Quaternion::Euler(x, y, z);
  }
};

// `into` moves towards `other` by `weight` (0..1) on the bones of `mask`.
void BlendPose(Pose& into, const Pose& other, float weight, const BoneMask& mask);
// Every bone.
BoneMask FullBody();
// The spine, neck, head and arms.
BoneMask UpperBody();

}  // namespace velorand::anim
