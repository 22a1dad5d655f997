// A pedestrian that can be run over or shot: it falls as a ragdoll, screams, and everyone near it
// runs. Reused pedestrians come back on their feet.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand {
class Rigidbody;
class Collider;
}  // namespace velorand

namespace velorand::game {

class Npc_Functions : public Component {
 public:
  static constexpr float kKillSpeed = 5;     // m/s the player's body must exceed to knock one down
  static constexpr float kPanicRadius = 50;  // m
  static constexpr float kPanicMultiplier = 5, kCalmMultiplier = 1.5f;
  static constexpr float kScreamDelay = 0.5f, kDeathDelay = 4;
  static constexpr float kToppleSpin = 4;  // rad/s the fallen figure starts to tip over at

  Ref<Transform> Hips;
  bool Woman = false;
  std::vector<audio::AudioClipPtr> ScreamSoundsMan;
  std::vector<audio::AudioClipPtr> ScreamSoundsWoman;
  std::vector<Ref<Rigidbody>> rigidbodies;  // of Hips and below, collected when created
  std::vector<Ref<Collider>> colliders;
  bool isDead = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

  // Knocks the pedestrian down whatever hit it.
  void DeadWithBulletTank();
  void Ragdoll(bool on);

 private:
  void CollectBones();
  void Die();
  void Scream();
  Routine DeathRoutine();
  void Panic();
  Collider* OwnCollider() const;
  int wakeSteps_ = 0;
  Vector3 push_{0, 1, 0};  // the bones' first motion as they fall
  Vector3 spin_;           // and their first turn, which tips the figure over
};

}  // namespace velorand::game
