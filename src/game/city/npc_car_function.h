// A traffic car under fire: it smokes after 15 bullets, burns after 40 and explodes at 50, hurting a
// walking character close by; a tank shell wrecks it at once. The wreck stays until the traffic
// package reuses the car, which brings it back intact.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"

namespace velorand::game {

class Npc_Car_Function : public Component {
 public:
  static constexpr int32_t kSmokeAt = 15, kFireAt = 40, kExplodeAt = 50;
  static constexpr float kBlastRadius = 8, kBlastDamage = 70;

  audio::AudioClipPtr ExplosionSound;
  TemplateRef ExplosionPrefab;
  Ref<GameObject> ExlosSmoke;
  Ref<GameObject> ExplosFlamor;
  Ref<GameObject> NightLights;
  std::vector<Ref<GameObject>> DestroyedObj;    // the wreck's parts
  std::vector<Ref<Transform>> DefaultPosition;  // where each wreck part rests
  std::vector<Ref<GameObject>> DefaultObj;      // the intact parts
  int32_t RecevedBullet = 0;
  bool isDestroyed = false;

  void Start() override;
  void OnEnable() override;
  // One bullet into the car.
  void ReceveBullet();
  // Wrecks the car at once.
  void DestroyWithBulletTank();
};

}  // namespace velorand::game
