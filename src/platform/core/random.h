// The game's one seedable random source. Integer ranges say in their name whether the upper end is
// included, because the game's rules are written both ways.
#pragma once

#include <cstdint>
#include <random>

namespace velorand {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform integer in [lo, hi], both ends included.
  static int RangeInclusive(int lo, int hi);
  // Uniform integer in [lo, hi); returns lo when hi <= lo.
  static int RangeExclusive(int lo, int hi);
  // Uniform float in [lo, hi].
  static float Range(float lo, float hi);
  // Uniform float in [0, 1].
  static float Value();
  static bool Chance(float probability) { return Value() < probability; }

 private:
  static std::mt19937_64& Engine();
};

}  // namespace velorand
