/*
 * Gives a person a three-level LodGroup, from full figure to silhouette, and starts it on the full
 * one.
 */
#include "content/prefabs/humanoid_detail_levels.h"

namespace velorand::content {

render::LodGroup& AddHumanoidDetailLevels(GameObject& root, const HumanoidLods& lods, float height) {
  auto& group = root.AddComponent<render::LodGroup>();
  group.size = height;
  group.band = kHumanoidLevelBand;
  group.levels.resize(3);
  // Worked out from this person's own height, so tall and short people change level at the same
  // distance.
  group.levels[0].minScreenHeight = render::LodGroup::HeightAt(height, HumanoidLods::kSimpleFrom);
  group.levels[1].minScreenHeight = render::LodGroup::HeightAt(height, HumanoidLods::kFarFrom);
  group.levels[2].minScreenHeight = 0;  // the silhouette stays until the person's draw distance
  for (int k = 0; k < 3; ++k)
    group.levels[k].objects = lods.levels[k];
  group.Show(0);
  return group;
}

}  // namespace velorand::content
