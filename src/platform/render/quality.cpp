/*
 * Holds the fixed table of quality levels and forwards the static settings calls to the current
 * Graphics, which keeps the actual state. Nothing is stored here, so every getter reads Graphics
 * afresh.
 */
#include "platform/render/quality.h"

#include <algorithm>

#include "platform/render/graphics.h"

namespace velorand::render {

namespace {

// name, shadow map, shadow distance, soft shadows, particles, draw distance, lights, adaptive floor,
// anisotropy, render scale, anti-aliasing.
const QualityLevel kLevels[kQualityLevelCount] = {
    {"Very Low", 0, 0, false, 0.25f, 0.45f, 2, 0.5f, 1, 0.7f, 0},
    {"Low", 0, 0, false, 0.4f, 0.6f, 4, 0.55f, 1, 0.8f, 0},
    {"Medium", 512, 45, false, 0.6f, 0.75f, 4, 0.6f, 1, 0.9f, 0},
    {"High", 1024, 60, false, 0.8f, 0.9f, 6, 0.65f, 1, 1, 0},
    {"Very High", 2048, 80, true, 1.0f, 1.0f, 8, 1, 8, 1, 2},
    {"Ultra", 2048, 110, true, 1.0f, 1.0f, 8, 1, 16, 1, 4},
};

}  // namespace

const QualityLevel& QualityLevelInfo(int level) {
  return kLevels[std::clamp(level, 0, kQualityLevelCount - 1)];
}

int QualitySettings::GetQualityLevel() {
  return Graphics::Current().qualityLevel();
}

// The level goes first because the render scale and anti-aliasing are then read back from
// `g.quality()`. Both overwrite earlier choices, so a caller wanting its own sample count must
// call SetAntiAliasing afterwards.
void QualitySettings::SetQualityLevel(int level, bool) {
  Graphics& g = Graphics::Current();
  g.SetQualityLevel(level);
  g.SetRenderScale(g.quality().renderScale);
  g.SetAntiAliasing(g.quality().antiAliasing);
}

// Changes the sample count alone; the next SetQualityLevel replaces it with the level's own.
void QualitySettings::SetAntiAliasing(int samples) {
  Graphics::Current().SetAntiAliasing(samples);
}
int QualitySettings::antiAliasing() {
  return Graphics::Current().antiAliasing();
}
void QualitySettings::SetVSyncCount(int count) {
  Graphics::Current().SetVSyncCount(count);
}
int QualitySettings::vSyncCount() {
  return Graphics::Current().vSyncCount();
}

}  // namespace velorand::render
