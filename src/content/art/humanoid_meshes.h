// The walking character's look: low-poly rigid parts hung on the bones of a humanoid skeleton (head
// with hair and eyes, shirt, trousers, shoes), and the icons of the on-foot HUD.
#pragma once

#include "platform/animation/humanoid.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace velorand::content {

struct HumanoidLook {
  Color skin{0.85f, 0.66f, 0.52f, 1};
  Color hair{0.12f, 0.08f, 0.06f, 1};
  Color shirt{0.15f, 0.35f, 0.7f, 1};
  Color trousers{0.2f, 0.2f, 0.24f, 1};
  Color shoes{0.1f, 0.1f, 0.1f, 1};
};

// The materials the shirt, trousers and shoes are drawn with when their colours change in play: the
// clothes are then white in the mesh and take their colour from these.
struct ClothesMaterials {
  render::MaterialPtr shirt, trousers, shoes;
};

// Adds one mesh under each bone (parts of a bone merged into it, coloured by vertex), so the figure
// draws in one call per bone. With `clothes`, the clothes of a bone are a second mesh drawn with the
// matching material (one more call for the few bones that hold both skin and clothes).
void DressHumanoid(anim::Skeleton& skeleton, const HumanoidLook& look = {},
                   const ClothesMaterials* clothes = nullptr);
// The clothes materials of a figure whose outfit can change, white until the outfit is applied.
ClothesMaterials NewClothesMaterials();

// A soft dark disc lying flat, for the blob shadow under the character.
render::TexturePtr BlobShadowTexture();
// 128-pixel icons for the HUD: a fist, a bullet, and a weapon's side view by switch ID (1..4).
render::TexturePtr FistIconTexture();
render::TexturePtr BulletIconTexture();
render::TexturePtr WeaponIconTexture(int switchId);

}  // namespace velorand::content
