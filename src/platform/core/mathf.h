// Scalar helpers for interpolation and rounding, matching the game's tuning formulas exactly.
#pragma once

#include <algorithm>
#include <cmath>

namespace velorand::mathf {

inline float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}

// `v` when finite and within [lo, hi], otherwise `fallback`: a tuning value read from a scene or a
// store, with its default standing in for a damaged one.
inline float ValidOr(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) && v >= lo && v <= hi ? v : fallback;
}

// A control axis held to -1..1; a value that is not a number reads as centred.
inline float ControlAxis(float v) {
  return std::isfinite(v) ? Clamp(v, -1.0f, 1.0f) : 0.0f;
}

// Linear interpolation with the factor clamped to 0..1.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// Where v lies between a and b, clamped to 0..1 (0 when a == b).
inline float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

// t wrapped into 0..length (never negative).
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bouncing between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest difference between two angles in degrees (-180..180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// Interpolates angles in degrees along the shorter way round; the factor is clamped to 0..1.
inline float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float RoundHalfEven(float v) {
  return std::nearbyint(v);
}
inline int RoundToIntHalfEven(float v) {
  return static_cast<int>(std::nearbyint(v));
}

inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754943e-38f * 8.0f);
}

inline float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

// Critically damped approach of `current` to `target`; keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

}  // namespace velorand::mathf
