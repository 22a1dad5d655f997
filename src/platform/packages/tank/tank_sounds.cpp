#include "platform/packages/tank/tank_sounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/core/math.h"

namespace velorand::tank {

namespace {

using audio::synth::kSynthRate;
using audio::synth::Noise;

}  // namespace

audio::AudioClipPtr EngineIdleLoop() {
  // A big twelve-cylinder diesel ticking over: 600 rpm fires at 60 Hz, deep and lumpy.
  static const audio::AudioClipPtr clip = audio::synth::EngineHum(600, 1.0f, 12, 0.45f);
  return clip;
}

audio::AudioClipPtr EngineWorkLoop() {
  static const audio::AudioClipPtr clip = audio::synth::EngineHum(1800, 1.0f, 12, 0.4f);
  return clip;
}

audio::AudioClipPtr TrackClatterLoop() {
  static const audio::AudioClipPtr clip = [] {
    // A metallic tick per track link passing the sprocket, 14 a second, each a short ring of bright
    // noise over a low squeal. One second holds exactly 14 links, so the loop has no seam.
    constexpr int kLinksPerSecond = 14;
    std::vector<float> s(kSynthRate);
    Noise noise{0x51ed270bu};
    const int period = kSynthRate / kLinksPerSecond;
    float band = 0;
    for (int i = 0; i < kSynthRate; ++i) {
      const float phase = static_cast<float>(i % period) / kSynthRate;
      band += 0.5f * (noise.Next() - band);
      const float t = static_cast<float>(i) / kSynthRate;
      s[i] = 0.8f * band * std::exp(-phase * 120) + 0.05f * std::sin(2 * kPi * 310 * t);
    }
    return audio::AudioClipPtr(audio::AudioClip::FromFloat("track_clatter", s, kSynthRate));
  }();
  return clip;
}

audio::AudioClipPtr CannonShot() {
  static const audio::AudioClipPtr clip = [] {
    // A sharp crack over a deep boom that rolls on for a second.
    const int n = kSynthRate * 3 / 2;
    std::vector<float> s(n);
    Noise noise{0x1b873593u};
    float low = 0;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kSynthRate;
      const float white = noise.Next();
      low += 0.03f * (white - low);
      const float crack = white * std::exp(-t * 40);
      const float boom = (low * 6 + 0.4f * std::sin(2 * kPi * 48 * t)) * std::exp(-t * 3.2f);
      s[i] = 0.5f * crack + 0.6f * boom;
    }
    for (int i = 0; i < 64; ++i)
      s[i] *= static_cast<float>(i) / 64;
    return audio::AudioClipPtr(audio::AudioClip::FromFloat("cannon_shot", s, kSynthRate));
  }();
  return clip;
}

audio::AudioClipPtr ShellBlast() {
  static const audio::AudioClipPtr clip = [] {
    // The blast: a dull thud falling in pitch with a long rumbling tail and debris crackle.
    const int n = kSynthRate * 2;
    std::vector<float> s(n);
    Noise noise{0x85ebca6bu};
    float low = 0, lower = 0;
    float phase = 0;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kSynthRate;
      const float white = noise.Next();
      low += 0.06f * (white - low);
      lower += 0.01f * (white - lower);
      phase += 2 * kPi * (30 + 50 * std::exp(-t * 6)) / kSynthRate;
      const float thud = std::sin(phase) * std::exp(-t * 2.5f);
      const float crackle = (white > 0.97f ? white : 0.0f) * std::exp(-t * 1.5f) * 0.5f;
      s[i] = 0.45f * thud + (2.2f * low + 8 * lower) * std::exp(-t * 1.8f) * 0.5f + crackle;
    }
    for (int i = 0; i < 64; ++i)
      s[i] *= static_cast<float>(i) / 64;
    return audio::AudioClipPtr(audio::AudioClip::FromFloat("shell_blast", s, kSynthRate));
  }();
  return clip;
}

}  // namespace velorand::tank
