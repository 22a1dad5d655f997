#include "platform/core/random.h"

namespace velorand {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine{0x5eed5eedULL};
  return engine;
}

void Random::Seed(uint64_t seed) {
  Engine().seed(seed);
}

int Random::RangeInclusive(int lo, int hi) {
  if (hi < lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(Engine());
}

int Random::RangeExclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(Engine());
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return lo + (hi - lo) * Value();
}

float Random::Value() {
  // 24 random bits give every float in [0, 1] the same spacing; 1 itself is reachable.
  return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

}  // namespace velorand
