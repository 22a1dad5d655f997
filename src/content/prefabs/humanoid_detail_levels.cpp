#include "content/prefabs/humanoid_detail_levels.h"

#include <algorithm>

#include "content/art/humanoid_meshes.h"
#include "platform/render/camera.h"

namespace velorand::content {

int HumanoidDetailLevels::Choose(int current, float distance) {
  const float edges[2] = {HumanoidLods::kSimpleFrom, HumanoidLods::kFarFrom};
  int level = current < 0 ? 0 : current > 2 ? 2 : current;
  while (level < 2 && distance > edges[level] + kBand)
    ++level;
  while (level > 0 && distance < edges[level - 1] - kBand)
    --level;
  return level;
}

void HumanoidDetailLevels::Show(int level) {
  for (int k = 0; k < 3; ++k)
    for (const Ref<GameObject>& o : levels[k])
      if (o) o->SetActive(k == level);
  shown_ = level;
}

// A person taken again from the pool starts in full, and the next frame picks their level.
void HumanoidDetailLevels::OnEnable() {
  Show(0);
}

void HumanoidDetailLevels::LateUpdate() {
  if (forced >= 0) {
    if (forced != shown_) Show(std::min(forced, 2));
    return;
  }
  const render::Camera* camera = render::Camera::main();
  if (!camera) return;
  const float distance = (camera->transform().position() - transform().position()).Magnitude();
  const int level = Choose(shown_, distance);
  if (level != shown_) Show(level);
}

}  // namespace velorand::content
