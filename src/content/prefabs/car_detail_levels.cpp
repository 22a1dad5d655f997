#include "content/prefabs/car_detail_levels.h"

#include "content/art/car_meshes.h"
#include "game/city/npc_car_function.h"
#include "platform/render/camera.h"

namespace velorand::content {

int CarDetailLevels::Choose(int current, float distance) {
  const float edges[2] = {CarBodyLods::kSimpleFrom, CarBodyLods::kFarFrom};
  int level = current < 0 ? 0 : current > 2 ? 2 : current;
  while (level < 2 && distance > edges[level] + kBand)
    ++level;
  while (level > 0 && distance < edges[level - 1] - kBand)
    --level;
  return level;
}

void CarDetailLevels::Show(int level) {
  if (full) full->SetActive(level == 0);
  for (const Ref<GameObject>& w : wheels)
    if (w) w->SetActive(level == 0);
  if (simple) simple->SetActive(level == 1);
  if (far) far->SetActive(level == 2);
  shown_ = level;
}

// A car taken again from the traffic's pool comes back with its body shown (the hit receiver shows
// it); the levels start from there.
void CarDetailLevels::OnEnable() {
  wrecked_ = false;
  Show(0);
}

void CarDetailLevels::LateUpdate() {
  // The wreck hides the body itself and brings it back when the car is put right; the levels
  // stand aside meanwhile and take over again from the full body.
  if (hits && hits->isDestroyed) {
    if (!wrecked_) {
      if (simple) simple->SetActive(false);
      if (far) far->SetActive(false);
      for (const Ref<GameObject>& w : wheels)
        if (w) w->SetActive(true);
      wrecked_ = true;
      shown_ = 0;
    }
    return;
  }
  wrecked_ = false;
  const render::Camera* camera = render::Camera::main();
  if (!camera) return;
  const float distance = (camera->transform().position() - transform().position()).Magnitude();
  const int level = Choose(shown_, distance);
  if (level != shown_) Show(level);
}

}  // namespace velorand::content
