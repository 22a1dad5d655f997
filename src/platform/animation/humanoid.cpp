/*
 * Builds a figure's bone objects from one constant table of names, parents and body halves, plus
 * rest offsets worked out from the proportions. A bone's HumanBone value is its row in the table
 * and its slot in both Skeleton arrays, so the three must keep the same order.
 * BuildHumanoidSkeleton stores the offsets it places the bones with, and ResetPose later reads
 * them back.
 */
#include "platform/animation/humanoid.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace velorand::anim {

namespace {

struct BoneInfo {
  std::string_view name;
  HumanBone parent;
  bool upper;
};

// Rows follow the order of HumanBone, because lookups index by enum value and nothing compares the
// names. A missing last row would still compile and give that bone an empty name and the hips as
// parent.
constexpr std::array<BoneInfo, kBoneCount> kBones = {{
    {"Hips", HumanBone::kCount, false},
    {"Spine", HumanBone::kHips, true},
    {"Chest", HumanBone::kSpine, true},
    {"UpperChest", HumanBone::kChest, true},
    {"Neck", HumanBone::kUpperChest, true},
    {"Head", HumanBone::kNeck, true},
    {"LeftUpperArm", HumanBone::kUpperChest, true},
    {"LeftLowerArm", HumanBone::kLeftUpperArm, true},
    {"LeftHand", HumanBone::kLeftLowerArm, true},
    {"RightUpperArm", HumanBone::kUpperChest, true},
    {"RightLowerArm", HumanBone::kRightUpperArm, true},
    {"RightHand", HumanBone::kRightLowerArm, true},
    {"LeftUpperLeg", HumanBone::kHips, false},
    {"LeftLowerLeg", HumanBone::kLeftUpperLeg, false},
    {"LeftFoot", HumanBone::kLeftLowerLeg, false},
    {"RightUpperLeg", HumanBone::kHips, false},
    {"RightLowerLeg", HumanBone::kRightUpperLeg, false},
    {"RightFoot", HumanBone::kRightLowerLeg, false},
}};

// Each offset is local to the parent bone, so a joint's drop is the length of the bone above it.
// With the default sizes a foot rests at 0.80 - 0.03 - 0.37 - 0.36 = 0.04 above the root.
std::array<Vector3, kBoneCount> RestOffsets(const HumanoidProportions& p) {
  std::array<Vector3, kBoneCount> o{};
  o[Index(HumanBone::kHips)] = {0, p.hipsHeight, 0};
  o[Index(HumanBone::kSpine)] = {0, p.spine, 0};
  o[Index(HumanBone::kChest)] = {0, p.chest, 0};
  o[Index(HumanBone::kUpperChest)] = {0, p.upperChest, 0};
  o[Index(HumanBone::kNeck)] = {0, p.neck, 0};
  o[Index(HumanBone::kHead)] = {0, 0.07f, 0};
  for (float side : {-1.0f, 1.0f}) {
    bool left = side < 0;
    o[Index(left ? HumanBone::kLeftUpperArm : HumanBone::kRightUpperArm)] = {side * p.shoulderWidth, 0.08f,
                                                                             0};
    o[Index(left ? HumanBone::kLeftLowerArm : HumanBone::kRightLowerArm)] = {0, -p.upperArm, 0};
    o[Index(left ? HumanBone::kLeftHand : HumanBone::kRightHand)] = {0, -p.lowerArm, 0};
    o[Index(left ? HumanBone::kLeftUpperLeg : HumanBone::kRightUpperLeg)] = {side * p.hipWidth, -0.03f, 0};
    o[Index(left ? HumanBone::kLeftLowerLeg : HumanBone::kRightLowerLeg)] = {0, -p.upperLeg, 0};
    o[Index(left ? HumanBone::kLeftFoot : HumanBone::kRightFoot)] = {0, -p.lowerLeg, 0};
  }
  return o;
}

}  // namespace

std::string_view BoneName(HumanBone bone) {
  return kBones[Index(bone)].name;
}

// A walk up the tree must stop at kCount: it has no row, so passing it back in would read past the
// table.
HumanBone BoneParent(HumanBone bone) {
  return kBones[Index(bone)].parent;
}

bool IsUpperBody(HumanBone bone) {
  return kBones[Index(bone)].upper;
}

void Skeleton::ResetPose() {
  for (int i = 0; i < kBoneCount; ++i)
    if (Transform* t = bones[i].get()) {
      // A bone whose reference gives null is skipped, and the others still reset.
      t->SetLocalPosition(restPosition[i]);
      t->SetLocalRotation(Quaternion::Identity());
    }
}

Skeleton& BuildHumanoidSkeleton(GameObject& root, const HumanoidProportions& proportions) {
  auto& skeleton = root.AddComponent<Skeleton>();
  skeleton.proportions = proportions;
  skeleton.restPosition = RestOffsets(proportions);
  // The table lists every parent before its children.
  for (int i = 0; i < kBoneCount; ++i) {
    HumanBone parent = kBones[i].parent;
    // kCount marks the hips, which hang from the root itself. Any other parent already has its
    // slot filled by an earlier pass.
    Transform* parentTransform =
        parent == HumanBone::kCount ? &root.transform() : skeleton.bones[Index(parent)].get();
    GameObject& bone = root.world().CreateObject(std::string(kBones[i].name), parentTransform);
    bone.transform().SetLocalPosition(skeleton.restPosition[i]);
    skeleton.bones[i] = &bone.transform();
  }
  return skeleton;
}

}  // namespace velorand::anim
