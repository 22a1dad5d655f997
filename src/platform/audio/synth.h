// Sounds made in code, so the game ships no sound files: tones, car horns, sirens, noise bursts
// (crashes, shots, splashes), engine hum and interface clicks. All are mono at kSynthRate.
// Sounds meant to loop (siren, engine) are cut to whole cycles so the loop point does not click;
// one-shot sounds fade in and out over a few milliseconds for the same reason.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace velorand::audio::synth {

// White noise from a small xorshift, the same on every run for the same seed: -1..1.
struct Noise {
  uint32_t state = 0x9E3779B9u;  // never 0
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

constexpr int kSynthRate = 44100;

enum class Waveform { kSine, kSquare, kTriangle, kSawtooth };

// A steady note; `amplitude` is the peak, 0..1.
AudioClipPtr Tone(float frequency, float seconds, Waveform waveform = Waveform::kSine,
                  float amplitude = 0.5f);
// Two notes at once, reedy, the way a car's dual horn sounds (e.g. 400 and 500 Hz).
AudioClipPtr TwoToneHorn(float lowFrequency, float highFrequency, float seconds, float amplitude = 0.5f);
// A wail: the pitch rises from `low` to `high` and falls back once per `sweepSeconds`. The length is
// rounded to whole sweeps (at least one), so it loops seamlessly.
AudioClipPtr SirenSweep(float low, float high, float sweepSeconds, float seconds, float amplitude = 0.5f);
// The two-note siren: `low` and `high` take turns, each for `noteSeconds`. Cut to whole pairs.
AudioClipPtr HiLoSiren(float low, float high, float noteSeconds, float seconds, float amplitude = 0.5f);
// A whoop: the pitch rises from `low` to `high` over `riseSeconds`, then `gapSeconds` of silence;
// repeated to fill `seconds` (whole whoops, at least one).
AudioClipPtr Whoop(float low, float high, float riseSeconds, float gapSeconds, float seconds,
                   float amplitude = 0.5f);
// A truck's or train's air horn: a chord of brassy notes (all harmonics, falling as 1/n) that swells
// in over the first tenth of a second and sags a little in pitch as the air runs.
AudioClipPtr AirHorn(const std::vector<float>& frequencies, float seconds, float amplitude = 0.5f);
// A tune of reedy horn notes, one after the other; a note of frequency 0 is a rest.
struct Note {
  float frequency;
  float seconds;
};
AudioClipPtr HornTune(const std::vector<Note>& notes, float amplitude = 0.5f);
// Noise with an exponential decay (`decay` per second: the level falls to 1/e after 1/decay seconds).
// `brightness` 1 is white noise, towards 0 duller (low-passed): a shot is bright, a crash thuds.
// The same seed gives the same sound.
AudioClipPtr NoiseBurst(float seconds, float decay, float brightness = 1.0f, uint32_t seed = 1,
                        float amplitude = 0.5f);
// A four-stroke engine at `rpm`: the firing rate (rpm / 60 × cylinders / 2) and its harmonics over a
// crank-rate rumble. Cut to whole crank turns so it loops; make one clip per rpm band.
AudioClipPtr EngineHum(float rpm, float seconds, int cylinders = 4, float amplitude = 0.5f);
// A short tick for buttons and toggles.
AudioClipPtr Click(float frequency = 2200.0f, float seconds = 0.012f, float amplitude = 0.5f);

// The firing rate EngineHum uses, Hz.
inline float EngineFiringFrequency(float rpm, int cylinders) {
  return rpm / 60.0f * cylinders / 2.0f;
}

}  // namespace velorand::audio::synth
