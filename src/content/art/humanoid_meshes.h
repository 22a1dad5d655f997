// The walking character's look: low-poly rigid parts hung on the bones of a humanoid skeleton (head
// with hair and eyes, shirt, trousers, shoes), and the icons of the on-foot HUD.
#pragma once

#include "platform/animation/humanoid.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace velorand::content {

struct HumanoidLook {
  Color skin{0.85f, 0.66f, 0.52f, 1};
  Color hair{0.12f, 0.08f, 0.06f, 1};
  Color shirt{0.15f, 0.35f, 0.7f, 1};
  Color trousers{0.2f, 0.2f, 0.24f, 1};
  Color shoes{0.1f, 0.1f, 0.1f, 1};
};

// Adds one mesh under each bone (parts of a bone merged into it, coloured by vertex), so the figure
// draws in one call per bone.
void DressHumanoid(anim::Skeleton& skeleton, const HumanoidLook& look = {});

// A soft dark disc lying flat, for the blob shadow under the character.
render::TexturePtr BlobShadowTexture();
// 128-pixel icons for the HUD: a fist, a bullet, and a weapon's side view by switch ID (1..4).
render::TexturePtr FistIconTexture();
render::TexturePtr BulletIconTexture();
render::TexturePtr WeaponIconTexture(int switchId);

}  // namespace velorand::content
