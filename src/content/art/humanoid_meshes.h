// The walking character's look: low-poly rigid parts hung on the bones of a humanoid skeleton (a head
// with a face and hair, clothes of a few cuts, hands with a thumb, shoes), in three levels of detail,
// and the icons of the on-foot HUD.
#pragma once

#include <array>
#include <vector>

#include "platform/animation/humanoid.h"
#include "platform/core/math.h"
#include "platform/engine/ref.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace velorand {
class GameObject;
}

namespace velorand::content {

enum class HairStyle { kShort, kLong, kBun, kCap, kScarf, kShaved, kCount };
enum class TopKind { kTee, kLongSleeve, kJacket, kCoat, kCount };  // a coat reaches over the hips
enum class LegKind { kTrousers, kShorts, kSkirt, kCount };

struct HumanoidLook {
  Color skin{0.85f, 0.66f, 0.52f, 1};
  Color hair{0.12f, 0.08f, 0.06f, 1};
  Color shirt{0.15f, 0.35f, 0.7f, 1};
  Color trousers{0.2f, 0.2f, 0.24f, 1};
  Color shoes{0.1f, 0.1f, 0.1f, 1};
  Color accent{0.85f, 0.15f, 0.12f, 1};  // the cap or the scarf, a jacket's inner shirt
  Color eyes{0.25f, 0.16f, 0.08f, 1};
  HairStyle hairStyle = HairStyle::kShort;
  TopKind top = TopKind::kTee;
  LegKind legs = LegKind::kTrousers;
  float build = 1;  // girth of the body and limbs: about 0.85 slim to 1.25 heavy
  bool beard = false;
};

// The materials the shirt, trousers and shoes are drawn with when their colours change in play: the
// clothes are then white in the mesh and take their colour from these.
struct ClothesMaterials {
  render::MaterialPtr shirt, trousers, shoes;
};

// The levels of detail of a dressed figure: in full up close, past `kSimpleFrom` metres a figure of
// plain blocks, past `kFarFrom` a silhouette of a few boxes. Each level is a list of objects hung on
// the bones, shown together; the simpler ones start hidden.
struct HumanoidLods {
  static constexpr float kSimpleFrom = 25;
  static constexpr float kFarFrom = 55;
  static constexpr size_t kSimpleBudget = 300;  // triangles
  static constexpr size_t kFarBudget = 60;
  std::array<std::vector<Ref<GameObject>>, 3> levels;
  std::array<size_t, 3> triangles{};
};

// Adds the figure's meshes under its bones, each part of a bone merged into one mesh coloured by
// vertex. With `clothes`, the clothes of a bone are kept apart with the matching material. A batch on
// the figure's root merges the shown parts of all bones by material as they move, so the figure
// draws in one call, and one more for each clothes material. Limb lengths follow the skeleton's
// proportions.
HumanoidLods DressHumanoid(anim::Skeleton& skeleton, const HumanoidLook& look = {},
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
