/*
 * Draws pseudo-random integers and floats from 64-bit Mersenne Twister engines: one main engine,
 * plus named ones created at first use. The public overloads choose an engine; the exclusive and
 * float forms then hand it to a private overload that does the arithmetic. Reseeding restarts the
 * main engine and discards the named ones, so the same calls after the same seed repeat the same
 * numbers.
 */
#include "platform/core/random.h"

#include <map>
#include <string>

namespace velorand {

namespace {

constexpr uint64_t kDefaultSeed = 0x5eed5eedULL;

uint64_t& CurrentSeed() {
  static uint64_t seed = kDefaultSeed;
  return seed;
}

// Named streams in a sorted map, so nothing depends on hash order.
std::map<std::string, std::mt19937_64, std::less<>>& Streams() {
  static std::map<std::string, std::mt19937_64, std::less<>> streams;
  return streams;
}

}  // namespace

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine{kDefaultSeed};
  return engine;
}

void Random::Seed(uint64_t seed) {
  // Kept apart from the engine because streams created later mix this value into their own seeds.
  CurrentSeed() = seed;
  Engine().seed(seed);
  // Each stream is rebuilt from the new seed at its next use; references obtained from Stream
  // before this no longer hold.
  Streams().clear();
}

std::mt19937_64& Random::Stream(std::string_view name) {
  auto& streams = Streams();
  auto it = streams.find(name);
  if (it == streams.end()) {
    uint64_t h = 14695981039346656037ULL;  // FNV-1a of the name
    for (unsigned char c : name)
      h = (h ^ c) * 1099511628211ULL;
    // The sequence depends only on seed and name, not on which stream was used first. Map nodes
    // stay put, so the returned reference survives later insertions.
    it = streams.emplace(std::string(name), std::mt19937_64(CurrentSeed() ^ h)).first;
  }
  return it->second;
}

int Random::RangeInclusive(std::string_view stream, int lo, int hi) {
  if (hi < lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(Stream(stream));
}

int Random::RangeInclusive(int lo, int hi) {
  if (hi < lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(Engine());
}

int Random::RangeExclusive(std::mt19937_64& engine, int lo, int hi) {
  // An empty range returns before any draw, so the engine does not advance, and hi - 1 below is
  // never less than lo: 0 and 3 give 0, 1 or 2.
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(engine);
}
int Random::RangeExclusive(int lo, int hi) {
  return RangeExclusive(Engine(), lo, hi);
}
int Random::RangeExclusive(std::string_view stream, int lo, int hi) {
  return RangeExclusive(Stream(stream), lo, hi);
}

float Random::Range(std::mt19937_64& engine, float lo, float hi) {
  if (hi <= lo) return lo;
  return lo + (hi - lo) * Value(engine);
}
float Random::Range(float lo, float hi) {
  return Range(Engine(), lo, hi);
}
float Random::Range(std::string_view stream, float lo, float hi) {
  return Range(Stream(stream), lo, hi);
}

float Random::Value(std::mt19937_64& engine) {
  // 24 random bits give every float in [0, 1] the same spacing; 1 itself is reachable.
  return static_cast<float>(engine() >> 40) / static_cast<float>((1u << 24) - 1);
}
float Random::Value() {
  return Value(Engine());
}
float Random::Value(std::string_view stream) {
  return Value(Stream(stream));
}

}  // namespace velorand
