#include "game/vehicles/wind.h"

#include "platform/engine/game_object.h"

namespace velorand::game {

void Wind::Awake() {
  windDirectionPropertyID = render::Material::PropertyToID("_WindDirection");
}

void Wind::Update() {
  if (animatedMaterials.empty()) return;
  const Quaternion now = transform().rotation();
  if (Quaternion::Dot(now, prevRotation) > 0.999999f) return;
  prevRotation = now;
  // Only the level share of the facing blows: a wind object pointed straight up or down is calm.
  const Vector3 forward = transform().forward();
  const Vector4 wind{forward.x * Factor, 0, forward.z * Factor, 0};
  for (const render::MaterialPtr& m : animatedMaterials)
    if (m) m->SetVector(windDirectionPropertyID, wind);
}

}  // namespace velorand::game
