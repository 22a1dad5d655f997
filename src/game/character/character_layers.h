// The physics layers the walking character's queries care about. Everything in the city is on the
// default layer; the character's own colliders sit on their own layer so its ground, wall and aim
// rays never find the character itself.
#pragma once

#include <cstdint>

namespace velorand::game {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kPlayerLayer = 8;
inline constexpr int kWeaponLayer = 10;
inline constexpr int kBulletLayer = 11;

// Ground and walls: everything but the character, its weapons and bullets.
inline constexpr std::uint32_t kGroundMask =
    ~((1u << kPlayerLayer) | (1u << kWeaponLayer) | (1u << kBulletLayer) | (1u << 2));

}  // namespace velorand::game
