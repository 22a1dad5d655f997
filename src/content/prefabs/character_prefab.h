// The player's walking character: the humanoid with its animator, foot placement and ragdoll, its
// physics body and capsule, the controller with its fists and four weapons, the seated pose for
// driving, the car probe and the blob shadow.
#pragma once

#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace velorand {
class CapsuleCollider;
namespace anim {
class Animator;
}
namespace car {
class CarEnterExitPlayer;
}
namespace game {
class ThirdPersonController;
class PlayerInDriveIK;
class PlayerBlobShadow;
}  // namespace game
}  // namespace velorand

namespace velorand::content {

struct PlayerCharacter {
  Ref<GameObject> root;
  Ref<game::ThirdPersonController> controller;
  Ref<anim::Animator> animator;
  Ref<game::PlayerInDriveIK> driveIK;
  Ref<game::PlayerBlobShadow> blob;
  Ref<car::CarEnterExitPlayer> probe;
  Ref<CapsuleCollider> capsule;
  Ref<Component> audio;
};

// The character's scale on foot (its figure is built 1.5 m tall).
inline constexpr float kCharacterScale = 1.2f;

PlayerCharacter BuildPlayerCharacter(World& world, Vector3 at, Quaternion rotation);

// What the character's bullets, impacts and punches spawn.
TemplateRef BulletPrefab();
TemplateRef ImpactSparksPrefab();

}  // namespace velorand::content
