// The pictures a car's look is made of: licence plate glyphs (Persian digits and letters drawn from
// the font) and plate designs, body decals, rear-window stickers, dashboard emoji faces, carbon weave
// and the two environments the paint reflects. Each list is drawn once and shared by every car.
#pragma once

#include <vector>

#include "platform/render/texture.h"

namespace velorand::content {

struct CarLookTextures {
  std::vector<render::TexturePtr> plateDigits;   // 10: ۰ to ۹, white on clear (tinted by the slot)
  std::vector<render::TexturePtr> plateLetters;  // 15 plate letters, white on clear
  std::vector<render::TexturePtr> plateDesigns;  // 4: civil white, public yellow, government red, military
  // 24; decal 0 is clear. The lower half of a decal covers the body's sides (u along the car, v up),
  // the upper half its top (u along the car, v across it).
  std::vector<render::TexturePtr> decals;
  std::vector<render::TexturePtr> stickers;     // 20; sticker 0 is clear
  std::vector<render::TexturePtr> emoji;        // 11 faces
  render::TexturePtr carbon;                    // carbon-fibre weave
  render::TexturePtr glow;                      // white, fading from the middle to clear at the rim
  std::vector<render::CubeMapPtr> reflections;  // 2: the showroom, an evening city
};

const CarLookTextures& LookTextures();

}  // namespace velorand::content
