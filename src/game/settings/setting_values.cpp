/*
 * Turns stored settings into usable numbers with pure range checks, and reads a few straight from
 * the store.
 */
#include "game/settings/setting_values.h"

#include <algorithm>
#include <cmath>

#include "game/shell/data.h"

namespace velorand::game {

int SaneQualityLevel(int stored, int current) {
  return stored == 0 || stored == 2 || stored == 5 ? stored : current;
}

float SaneViewDistance(float stored) {
  // An absent "CameraFar" reads as 0 and so also gives 500.
  if (!std::isfinite(stored) || stored < 10) return 500;
  return std::min(stored, 5000.0f);
}

float SaneVolume(float stored) {
  // Finiteness is tested first because clamp passes NaN through.
  return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
}

float SaneSensor(float stored) {
  return std::isfinite(stored) ? std::clamp(stored, 0.5f, 5.0f) : 2.0f;
}

float StoredViewDistance() {
  return SaneViewDistance(DATA::GetFloat("CameraFar"));
}

float StoredVolume(std::string_view key) {
  return SaneVolume(DATA::GetFloat(key));
}

}  // namespace velorand::game
