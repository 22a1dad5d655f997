#include "platform/packages/flight/flight_sounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/core/math.h"

namespace velorand::flight {

namespace {

using audio::synth::kSynthRate;
using audio::synth::Noise;

}  // namespace

audio::AudioClipPtr TurbineLoop() {
  // A six-cylinder hum at 6000 rpm fires at 300 Hz: high and even enough to read as a turbine.
  static const audio::AudioClipPtr clip = audio::synth::EngineHum(6000, 1.0f, 6, 0.3f);
  return clip;
}

audio::AudioClipPtr RotorChopLoop(int bladePassHz) {
  if (bladePassHz < 1) bladePassHz = 1;
  std::vector<float> s(kSynthRate);
  Noise noise{0x9e3779b9u};
  const int period = kSynthRate / bladePassHz;
  float low = 0;
  for (int i = 0; i < kSynthRate; ++i) {
    // Low-passed noise under a fast-decaying envelope at every blade pass, over a soft 40 Hz drone.
    const float phase = static_cast<float>(i % period) / kSynthRate;
    low += 0.08f * (noise.Next() - low);
    const float t = static_cast<float>(i) / kSynthRate;
    s[i] = 0.9f * low * std::exp(-phase * 45) * 4 + 0.12f * std::sin(2 * kPi * 40 * t);
  }
  return audio::AudioClip::FromFloat("rotor_chop", s, kSynthRate);
}

audio::AudioClipPtr JetRoarLoop() {
  static const audio::AudioClipPtr clip = [] {
    std::vector<float> s(kSynthRate);
    Noise noise{0x2545f491u};
    float low = 0, band = 0;
    for (int i = 0; i < kSynthRate; ++i) {
      const float n = noise.Next();
      low += 0.02f * (n - low);
      band += 0.3f * (n - band);
      const float t = static_cast<float>(i) / kSynthRate;
      s[i] = 0.35f * band + 1.5f * low + 0.1f * std::sin(2 * kPi * 55 * t);
    }
    // Fade the last and first few milliseconds into each other so the noise loop has no step.
    const int fade = kSynthRate / 100;
    for (int i = 0; i < fade; ++i) {
      const float a = static_cast<float>(i) / fade;
      s[i] = s[i] * a + s[kSynthRate - fade + i] * (1 - a);
    }
    s.resize(kSynthRate - fade);
    return audio::AudioClipPtr(audio::AudioClip::FromFloat("jet_roar", s, kSynthRate));
  }();
  return clip;
}

}  // namespace velorand::flight
