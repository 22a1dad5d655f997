/*
 * Mixes one pose into another, bone by bone, and builds the masks that choose which bones take
 * part.
 */
#include "platform/animation/pose.h"

namespace velorand::anim {

void BlendPose(Pose& into, const Pose& other, float weight, const BoneMask& mask) {
  if (weight <= 0) return;
  // Copies outright, so weights above 1 do not overshoot.
  if (weight >= 1) {
    for (int i = 0; i < kBoneCount; ++i)
      if (mask[i]) into.rotation[i] = other.rotation[i];
    // The offset follows the hips' bit, which UpperBody() leaves clear, so an upper-body layer
    // keeps the underlying hip height.
    if (mask[Index(HumanBone::kHips)]) into.hipsOffset = other.hipsOffset;
    return;
  }
  for (int i = 0; i < kBoneCount; ++i)
    if (mask[i]) into.rotation[i] = Quaternion::Lerp(into.rotation[i], other.rotation[i], weight);
  if (mask[Index(HumanBone::kHips)])
    into.hipsOffset = Vector3::Lerp(into.hipsOffset, other.hipsOffset, weight);
}

BoneMask FullBody() {
  BoneMask m;
  m.set();
  return m;
}

BoneMask UpperBody() {
  BoneMask m;
  for (int i = 0; i < kBoneCount; ++i)
    m[i] = IsUpperBody(static_cast<HumanBone>(i));
  return m;
}

}  // namespace velorand::anim
