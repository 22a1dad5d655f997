#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace velorand::audio::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kFadeSeconds = 0.005f;

size_t FrameCount(double seconds) {
  return static_cast<size_t>(std::max(0.0, std::round(seconds * kSynthRate)));
}

// One period of a waveform at phase 0..1.
float Wave(Waveform waveform, double phase) {
  phase -= std::floor(phase);
  switch (waveform) {
    case Waveform::kSine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Waveform::kSquare:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::kTriangle:
      return static_cast<float>(phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4);
    case Waveform::kSawtooth:
      return static_cast<float>(phase < 0.5 ? 2 * phase : 2 * phase - 2);
  }
  return 0;
}

// Short linear ramps at both ends: a sound that starts or stops mid-wave clicks.
void Fade(std::vector<float>& samples) {
  size_t ramp = std::min(samples.size() / 2, FrameCount(kFadeSeconds));
  for (size_t i = 0; i < ramp; ++i) {
    float gain = float(i) / ramp;
    samples[i] *= gain;
    samples[samples.size() - 1 - i] *= gain;
  }
}

// Odd harmonics falling off as 1/n² give a reedy buzz without the harshness of a square wave.
double Reed(double phase) {
  return (std::sin(kTwoPi * phase) + std::sin(3 * kTwoPi * phase) / 9 + std::sin(5 * kTwoPi * phase) / 25) /
         (1.0 + 1.0 / 9 + 1.0 / 25);
}

std::string Hz(float f) {
  return std::to_string(static_cast<int>(std::lround(f)));
}

}  // namespace

AudioClipPtr Tone(float frequency, float seconds, Waveform waveform, float amplitude) {
  std::vector<float> out(FrameCount(seconds));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = amplitude * Wave(waveform, double(frequency) * i / kSynthRate);
  Fade(out);
  return AudioClip::FromFloat("tone " + Hz(frequency), out, kSynthRate);
}

AudioClipPtr TwoToneHorn(float lowFrequency, float highFrequency, float seconds, float amplitude) {
  std::vector<float> out(FrameCount(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kSynthRate;
    double v = Reed(lowFrequency * t) + Reed(highFrequency * t);
    out[i] = static_cast<float>(amplitude * v / 2);
  }
  Fade(out);
  return AudioClip::FromFloat("horn " + Hz(lowFrequency) + "/" + Hz(highFrequency), out, kSynthRate);
}

AudioClipPtr SirenSweep(float low, float high, float sweepSeconds, float seconds, float amplitude) {
  // The phase gained over one sweep is mean frequency × sweep length; stretch the sweep so that is a
  // whole number of cycles, and the wave ends where it began.
  double mean = 0.5 * (low + high);
  double cycles = std::max(1.0, std::round(mean * sweepSeconds));
  double sweep = cycles / mean;
  int sweeps = std::max(1, static_cast<int>(std::lround(seconds / sweep)));
  size_t frames = FrameCount(sweeps * sweep);
  std::vector<float> out(frames);
  double phase = 0;
  for (size_t i = 0; i < frames; ++i) {
    double t = double(i) / kSynthRate;
    double f = low + (high - low) * (0.5 - 0.5 * std::cos(kTwoPi * t / sweep));
    out[i] = static_cast<float>(amplitude * std::sin(kTwoPi * phase));
    phase += f / kSynthRate;
  }
  return AudioClip::FromFloat("siren " + Hz(low) + "-" + Hz(high), out, kSynthRate);
}

AudioClipPtr HiLoSiren(float low, float high, float noteSeconds, float seconds, float amplitude) {
  noteSeconds = std::max(noteSeconds, 0.01f);
  int pairs = std::max(1, static_cast<int>(std::lround(seconds / (2 * noteSeconds))));
  size_t perNote = FrameCount(noteSeconds);
  std::vector<float> out(2 * pairs * perNote);
  // The phase runs on across note changes, so the switch does not click.
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double f = (i / perNote) % 2 == 0 ? high : low;
    out[i] = static_cast<float>(amplitude * Reed(phase));
    phase += f / kSynthRate;
  }
  return AudioClip::FromFloat("hi-lo " + Hz(high) + "/" + Hz(low), out, kSynthRate);
}

AudioClipPtr Whoop(float low, float high, float riseSeconds, float gapSeconds, float seconds,
                   float amplitude) {
  riseSeconds = std::max(riseSeconds, 0.01f);
  gapSeconds = std::max(gapSeconds, 0.0f);
  int whoops = std::max(1, static_cast<int>(std::lround(seconds / (riseSeconds + gapSeconds))));
  size_t rise = FrameCount(riseSeconds), gap = FrameCount(gapSeconds);
  std::vector<float> out;
  out.reserve(whoops * (rise + gap));
  std::vector<float> one(rise);
  double phase = 0;
  for (size_t i = 0; i < rise; ++i) {
    double x = double(i) / rise;
    one[i] = static_cast<float>(amplitude * std::sin(kTwoPi * phase));
    phase += (low + (high - low) * x * x) / kSynthRate;  // quick at the top, like a mechanical whoop
  }
  Fade(one);
  for (int w = 0; w < whoops; ++w) {
    out.insert(out.end(), one.begin(), one.end());
    out.insert(out.end(), gap, 0.0f);
  }
  return AudioClip::FromFloat("whoop " + Hz(low) + "-" + Hz(high), out, kSynthRate);
}

AudioClipPtr AirHorn(const std::vector<float>& frequencies, float seconds, float amplitude) {
  constexpr int kHarmonics = 8;
  double peak = 0;
  for (int n = 1; n <= kHarmonics; ++n)
    peak += 1.0 / n;
  std::vector<float> out(FrameCount(seconds));
  std::vector<double> phases(frequencies.size(), 0.0);
  const double notes = std::max<size_t>(1, frequencies.size());
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kSynthRate;
    double swell = std::min(1.0, t / 0.1);
    double sag = 1.0 - 0.015 * std::min(1.0, t / std::max(0.1f, seconds));
    double v = 0;
    for (size_t k = 0; k < frequencies.size(); ++k) {
      for (int n = 1; n <= kHarmonics; ++n)
        v += std::sin(kTwoPi * n * phases[k]) / n;
      phases[k] += frequencies[k] * sag / kSynthRate;
    }
    out[i] = static_cast<float>(amplitude * swell * v / (peak * notes));
  }
  Fade(out);
  std::string name = "air horn";
  for (float f : frequencies) {
    name += ' ';
    name += Hz(f);
  }
  return AudioClip::FromFloat(name, out, kSynthRate);
}

AudioClipPtr HornTune(const std::vector<Note>& notes, float amplitude) {
  std::vector<float> out;
  for (const Note& note : notes) {
    std::vector<float> part(FrameCount(note.seconds));
    for (size_t i = 0; i < part.size(); ++i)
      part[i] =
          note.frequency > 0 ? static_cast<float>(amplitude * Reed(note.frequency * i / kSynthRate)) : 0;
    Fade(part);  // each note starts and stops cleanly, so repeated notes are heard apart
    out.insert(out.end(), part.begin(), part.end());
  }
  return AudioClip::FromFloat("horn tune", out, kSynthRate);
}

AudioClipPtr NoiseBurst(float seconds, float decay, float brightness, uint32_t seed, float amplitude) {
  std::vector<float> out(FrameCount(seconds));
  Noise noise{seed ? seed : 0x9E3779B9u};
  float smoothed = 0;
  float alpha = std::clamp(brightness, 0.01f, 1.0f);  // one-pole low-pass: 1 passes everything
  // The low-pass takes level away from duller noise; give it back so `amplitude` stays the peak level.
  float makeUp = 1.0f / std::sqrt(alpha / (2 - alpha));
  for (size_t i = 0; i < out.size(); ++i) {
    float white = noise.Next();
    smoothed += alpha * (white - smoothed);
    float envelope = std::exp(-decay * float(i) / kSynthRate);
    out[i] = std::clamp(amplitude * envelope * smoothed * makeUp, -1.0f, 1.0f);
  }
  Fade(out);
  return AudioClip::FromFloat("noise", out, kSynthRate);
}

AudioClipPtr EngineHum(float rpm, float seconds, int cylinders, float amplitude) {
  cylinders = std::max(1, cylinders);
  rpm = std::max(rpm, 60.0f);
  double crank = rpm / 60.0;  // turns per second
  double firing = EngineFiringFrequency(rpm, cylinders);
  // A four-stroke cycle is two crank turns; every partial below repeats over one, so whole cycles loop.
  double cycle = 2 / crank;
  double cycles = std::max(1.0, std::round(seconds / cycle));
  size_t frames = FrameCount(cycles * cycle);
  // Firing pulses (fundamental and a few harmonics) over a weaker rumble at the crank and cycle
  // rates, which is what makes a real engine sound uneven.
  struct Partial {
    double frequency, level;
  };
  const Partial partials[] = {{firing, 1.0},      {2 * firing, 0.45}, {3 * firing, 0.25},
                              {4 * firing, 0.12}, {crank, 0.3},       {crank / 2, 0.2}};
  double peak = 0;
  for (const Partial& p : partials)
    peak += p.level;
  std::vector<float> out(frames);
  for (size_t i = 0; i < frames; ++i) {
    double t = double(i) / kSynthRate;
    double v = 0;
    for (const Partial& p : partials)
      v += p.level * std::sin(kTwoPi * p.frequency * t);
    out[i] = static_cast<float>(amplitude * v / peak);
  }
  return AudioClip::FromFloat("engine " + Hz(rpm) + " rpm", out, kSynthRate);
}

AudioClipPtr Click(float frequency, float seconds, float amplitude) {
  std::vector<float> out(FrameCount(seconds));
  float decay = 6.0f / std::max(seconds, 1e-3f);  // down to 0.25% by the end
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kSynthRate;
    out[i] = static_cast<float>(amplitude * std::exp(-decay * t) * std::sin(kTwoPi * frequency * t));
  }
  return AudioClip::FromFloat("click", out, kSynthRate);
}

}  // namespace velorand::audio::synth
