#include "platform/render/lod_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/camera.h"

namespace velorand::render {

int LodGroup::Choose(const std::vector<float>& minHeights, int current, float screenHeight, float band) {
  const int count = static_cast<int>(minHeights.size());
  int level = std::clamp(current, 0, count);
  // Too small for the level shown: step to simpler ones until one holds it.
  while (level < count && screenHeight < minHeights[level] * (1 - band))
    ++level;
  // Clearly big enough for a more detailed one: step back.
  while (level > 0 && screenHeight > minHeights[level - 1] * (1 + band))
    --level;
  return level;
}

float LodGroup::ScreenHeight(const Camera& camera, Vector3 position, float size) {
  if (camera.orthographic) return size / std::max(1e-3f, 2 * camera.orthographicSize);
  const float distance = (camera.transform().position() - position).Magnitude();
  const float span = 2 * distance * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
  return span > 1e-4f ? size / span : 1e9f;
}

float LodGroup::HeightAt(float size, float distance, float fieldOfView) {
  return size / std::max(1e-4f, 2 * distance * std::tan(fieldOfView * 0.5f * kDeg2Rad));
}

void LodGroup::Show(int level) {
  const int count = static_cast<int>(levels.size());
  // An object may belong to several levels: it stays up while it belongs to the one shown.
  auto inShown = [&](const GameObject* o) {
    if (level < 0 || level >= count) return false;
    for (const Ref<GameObject>& s : levels[level].objects)
      if (s.get() == o) return true;
    return false;
  };
  for (int k = 0; k < count; ++k)
    for (const Ref<GameObject>& o : levels[k].objects)
      if (o && o->activeSelf() && !inShown(o.get())) o->SetActive(false);
  if (level >= 0 && level < count)
    for (const Ref<GameObject>& o : levels[level].objects)
      if (o && !o->activeSelf()) o->SetActive(true);
  // With no levels yet (filled after the group was added) the first choice still puts them right.
  shown_ = levels.empty() ? -1 : level;
}

// Taken again from a pool, an object comes back at full detail; the levels start from there.
void LodGroup::OnEnable() {
  if (!suspended) Show(0);
}

void LodGroup::LateUpdate() {
  if (suspended || levels.empty()) {
    shown_ = -1;  // whatever others showed meanwhile: the next choice puts every level right
    return;
  }
  const Camera* camera = Camera::main();
  if (!camera) return;
  heights_.resize(levels.size());
  for (size_t k = 0; k < levels.size(); ++k)
    heights_[k] = levels[k].minScreenHeight;
  const float height = ScreenHeight(*camera, transform().position(), size);
  const int level = Choose(heights_, shown_ < 0 ? 0 : shown_, height, band);
  if (level != shown_) Show(level);
}

}  // namespace velorand::render
