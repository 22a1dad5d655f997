// The game's one seedable random source. Integer ranges say in their name whether the upper end is
// included, because the game's rules are written both ways.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace velorand {

namespace random_detail {
// The top 24 bits of a draw as a float in [0, 1): 1 itself is never reached, so a chance of 1 always
// happens and a chance of 0 never does.
constexpr float UnitBelowOne(uint64_t draw) {
  return static_cast<float>(draw >> 40) / static_cast<float>(1u << 24);
}
}  // namespace random_detail

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform integer in [lo, hi], both ends included.
  static int RangeInclusive(int lo, int hi);
  // The same from a stream of its own, named for the draw and seeded from the game's seed and that
  // name: its draws do not shift the main stream's numbers, nor do others' draws shift its own.
  static int RangeInclusive(std::string_view stream, int lo, int hi);
  // Uniform integer in [lo, hi); returns lo when hi <= lo.
  static int RangeExclusive(int lo, int hi);
  static int RangeExclusive(std::string_view stream, int lo, int hi);
  // Uniform float in [lo, hi].
  static float Range(float lo, float hi);
  static float Range(std::string_view stream, float lo, float hi);
  // Uniform float in [0, 1].
  static float Value();
  static float Value(std::string_view stream);
  // True with the given probability (at most 0: never; at least 1: always).
  static bool Chance(float probability) { return random_detail::UnitBelowOne(Engine()()) < probability; }
  static bool Chance(std::string_view stream, float probability) {
    return random_detail::UnitBelowOne(Stream(stream)()) < probability;
  }

 private:
  static std::mt19937_64& Engine();
  static std::mt19937_64& Stream(std::string_view name);
  static int RangeExclusive(std::mt19937_64& engine, int lo, int hi);
  static float Range(std::mt19937_64& engine, float lo, float hi);
  static float Value(std::mt19937_64& engine);
};

}  // namespace velorand
