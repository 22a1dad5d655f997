// A fingerprint of the world's state, for determinism checks: two runs of the same scripted input
// with the same seed must end with the same hash.
#pragma once

#include <cstdint>

namespace velorand {

class World;

// FNV-1a over every live object in creation order: its name, its active flag, and its world position
// and rotation (Euler angles) rounded to 1 mm and 0.01 degree, so that the hash speaks of what a
// player could see and not of the last bits of a float.
uint64_t StateHash(const World& world);

}  // namespace velorand
