#include "platform/packages/motorbike/motorbike_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/synth.h"

namespace velorand::motorbike {

namespace {

// Idle, town, pulling, fast and near the limiter.
constexpr std::array<float, 5> kBandRpm = {1400, 3200, 5200, 7200, 9200};

}  // namespace

int EngineBandCount() {
  return static_cast<int>(kBandRpm.size());
}

float EngineBandRpm(int band) {
  return kBandRpm[std::clamp(band, 0, EngineBandCount() - 1)];
}

int EngineBandOf(float rpm) {
  int best = 0;
  for (int i = 1; i < EngineBandCount(); ++i)
    if (std::fabs(rpm - kBandRpm[i]) < std::fabs(rpm - kBandRpm[best])) best = i;
  return best;
}

audio::AudioClipPtr EngineLoop(int band) {
  static const std::vector<audio::AudioClipPtr> clips = [] {
    std::vector<audio::AudioClipPtr> list;
    // Two cylinders fire once per crank turn between them: a slower, lumpier beat than a car's four.
    for (float rpm : kBandRpm)
      list.push_back(audio::synth::EngineHum(rpm, 1.0f, 2, 0.5f));
    return list;
  }();
  return clips[std::clamp(band, 0, EngineBandCount() - 1)];
}

}  // namespace velorand::motorbike
