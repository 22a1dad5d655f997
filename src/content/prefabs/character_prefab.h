// The player's walking character: the humanoid with its animator, foot placement and ragdoll, its
// physics body and capsule, the controller with its fists and four weapons, the seated pose for
// driving, the car probe and the blob shadow.
#pragma once

#include "content/art/humanoid_meshes.h"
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
class Player_Customize;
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
  Ref<game::Player_Customize> outfit;
};

// The character's scale on foot (its figure is built 1.5 m tall).
inline constexpr float kCharacterScale = 1.2f;

PlayerCharacter BuildPlayerCharacter(World& world, Vector3 at, Quaternion rotation);

// Puts the seven hats and eight masks on the head (under "HATs" and "MASKs") and the outfit
// component that wears the stored choices, on a figure dressed with `clothes`.
game::Player_Customize& AddOutfit(World& world, anim::Skeleton& skeleton, const ClothesMaterials& clothes);

// The character as the garage shows it: the dressed humanoid standing idle, with its outfit, and no
// body or controls.
Ref<game::Player_Customize> BuildOutfitFigure(World& world, Vector3 at, Quaternion rotation);

// What the character's bullets, impacts and punches spawn.
TemplateRef BulletPrefab();
TemplateRef ImpactSparksPrefab();

}  // namespace velorand::content
