/*
 * Checks generated sounds by measuring their samples rather than comparing them with stored audio.
 * Pitch is read either by counting sign changes, which suits a single tone, or by the strength of
 * chosen frequencies, which also works for chords and hums; loudness is a root mean square over a
 * range of samples. The helpers hold no state and take clips as they come from the generators.
 * Times in seconds become sample indexes through kSynthRate.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace velorand::audio::synth {
namespace {

// Counts sign changes between neighbouring samples in [from, to). Zero counts as positive, so a
// silent stretch adds none. A plain tone crosses twice a cycle: 440 Hz for 1 s gives about 880.
int ZeroCrossings(const AudioClip& clip, size_t from = 0, size_t to = SIZE_MAX) {
  const auto& s = clip.samples();
  to = std::min(to, s.size());
  int count = 0;
  // Starts one past from because each step looks back at the sample before it.
  for (size_t i = from + 1; i < to; ++i)
    count += (s[i - 1] < 0) != (s[i] < 0);
  return count;
}

// Strength of one frequency in the clip (a single DFT bin), normalised by length.
double Power(const AudioClip& clip, double frequency) {
  // The sums against a cosine and a sine are squared and added, so the result does not depend on
  // the phase at which the tone starts.
  double re = 0, im = 0;
  const auto& s = clip.samples();
  for (size_t i = 0; i < s.size(); ++i) {
    double angle = 2 * std::numbers::pi * frequency * i / clip.sampleRate();
    re += s[i] * std::cos(angle);
    im += s[i] * std::sin(angle);
  }
  return (re * re + im * im) / (double(s.size()) * s.size());
}

// The range must lie inside the clip and hold at least one sample: unlike in ZeroCrossings, to is
// not clamped, and an empty range would divide by zero.
double Rms(const AudioClip& clip, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i)
    sum += double(clip.samples()[i]) * clip.samples()[i];
  return std::sqrt(sum / (to - from));
}

TEST(AudioSynthTest, TonesHaveTheirLengthAndFrequency) {
  struct Case {
    float frequency, seconds;
    Waveform waveform;
  };
  const Case cases[] = {{440, 1, Waveform::kSine},
                        {1000, 0.5f, Waveform::kSine},
                        {220, 1, Waveform::kSquare},
                        {330, 1, Waveform::kTriangle},
                        {110, 2, Waveform::kSawtooth}};
  for (const Case& c : cases) {
    AudioClipPtr clip = Tone(c.frequency, c.seconds, c.waveform);
    EXPECT_EQ(clip->frames(), size_t(std::lround(c.seconds * kSynthRate))) << c.frequency;
    EXPECT_EQ(clip->sampleRate(), kSynthRate);
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6);
    // The margin of 3 crossings allows for how the wave happens to begin and end at the clip's
    // edges.
    EXPECT_NEAR(ZeroCrossings(*clip), 2 * c.frequency * c.seconds, 3) << c.frequency << " Hz";
  }
}

TEST(AudioSynthTest, HornsAndEnginesSoundAtTheirFrequencies) {
  struct Case {
    const char* what;
    AudioClipPtr clip;
    std::vector<double> present, absent;  // Hz
  };
  // The engine cases expect rpm / 60 * cylinders / 2 and its double, as each cylinder fires every
  // second turn: 3000 rpm is 50 turns a second, so six cylinders give 150 Hz. The 100 Hz expected
  // with the default count corresponds to four.
  const Case cases[] = {
      {"horn", TwoToneHorn(400, 500, 1), {400, 500}, {450, 700, 1000}},
      {"engine 3000 rpm", EngineHum(3000, 1), {100, 200}, {75, 150, 270}},
      {"engine 6000 rpm", EngineHum(6000, 1), {200, 400}, {150, 300, 530}},
      {"engine 3000 rpm, 6 cylinders", EngineHum(3000, 1, 6), {150, 300}, {110, 225}},
  };
  for (const Case& c : cases) {
    // The start values lose to the first real measurement. Comparing the weakest wanted frequency
    // with the strongest unwanted one makes a single missing or stray tone fail the case.
    double weakestPresent = 1e300, strongestAbsent = 0;
    for (double f : c.present)
      weakestPresent = std::min(weakestPresent, Power(*c.clip, f));
    for (double f : c.absent)
      strongestAbsent = std::max(strongestAbsent, Power(*c.clip, f));
    EXPECT_GT(weakestPresent, 50 * strongestAbsent) << c.what;
  }
}

TEST(AudioSynthTest, SirenSweepsUpAndDownAndLoopsSeamlessly) {
  AudioClipPtr siren = SirenSweep(600, 1200, 1, 2);
  EXPECT_NEAR(siren->length(), 2, 0.01) << "whole sweeps";
  // 50 ms windows: at the start of a sweep, at its top (half way), at the start of the next.
  const size_t window = kSynthRate / 20;
  auto rateAt = [&](double seconds) {
    size_t from = size_t(seconds * kSynthRate);
    // Crossings / 2 are cycles, and dividing by the 0.05 s window gives Hz: 60 crossings are 600
    // Hz. One crossing more or less moves the result by 10 Hz, and the pitch also drifts inside
    // the window, hence the margin of 40.
    return ZeroCrossings(*siren, from, from + window) / 2.0 / 0.05;  // Hz
  };
  EXPECT_NEAR(rateAt(0), 600, 40);
  // Starting half a window early centres the window on the top of the sweep.
  EXPECT_NEAR(rateAt(0.5 - 0.025), 1200, 40);
  EXPECT_NEAR(rateAt(1.0), 600, 40);

  // The jump from the last sample back to the first is no bigger than a step inside the sound.
  for (const AudioClipPtr& loop : {siren, EngineHum(2500, 0.5f), EngineHum(900, 0.3f, 3)}) {
    // The hums ask for lengths that hold no whole number of firing cycles: 900 rpm with three
    // cylinders is 22.5 Hz, or 6.75 cycles in 0.3 s. A clip simply cut at that length could jump
    // where it loops.
    const auto& s = loop->samples();
    int biggestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
      biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), biggestStep * 1.1 + 2) << loop->name();
  }
}

TEST(AudioSynthTest, HiLoWhoopAirHornAndTunesSoundTheirNotesInTurn) {
  // The strongest of a few candidate frequencies in a window of the clip.
  auto pitchAt = [](const AudioClip& clip, double from, double to, std::vector<double> candidates) {
    std::vector<int16_t> part(clip.samples().begin() + size_t(from * kSynthRate),
                              clip.samples().begin() + size_t(to * kSynthRate));
    // Power reads a whole clip, so the stretch to be measured is copied into a clip of its own.
    AudioClipPtr window = AudioClip::FromPcm("window", part, 1, kSynthRate);
    // Starting below zero lets the first candidate win even with no power at all, and on a tie the
    // earlier one stays.
    double best = 0, bestPower = -1;
    for (double f : candidates)
      if (double p = Power(*window, f); p > bestPower) bestPower = p, best = f;
    return best;
  };
  struct Case {
    const char* what;
    AudioClipPtr clip;
    double from, to, expected;
    std::vector<double> candidates;
  };
  // Each note lasts 0.5 s with the high one first, so high fills 0 to 0.5, low 0.5 to 1, and high
  // returns at 1. The windows keep 0.1 s away from the changes.
  AudioClipPtr hiLo = HiLoSiren(600, 800, 0.5f, 2);
  // A frequency of 0 is a rest. It lasts from 0.3 to 0.5 s, so the 660 Hz note fills 0.5 to 0.8.
  AudioClipPtr tune = HornTune({{440, 0.3f}, {0, 0.2f}, {660, 0.3f}});
  AudioClipPtr train = AirHorn({311, 370, 466}, 1);
  const Case cases[] = {
      {"hi-lo high", hiLo, 0.1, 0.4, 800, {600, 800}},
      {"hi-lo low", hiLo, 0.6, 0.9, 600, {600, 800}},
      {"hi-lo high again", hiLo, 1.1, 1.4, 800, {600, 800}},
      {"tune first note", tune, 0.05, 0.25, 440, {440, 660}},
      {"tune last note", tune, 0.55, 0.75, 660, {440, 660}},
      {"air horn chord", train, 0.2, 0.8, 370, {340, 370, 400}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pitchAt(*c.clip, c.from, c.to, c.candidates), c.expected) << c.what;
  EXPECT_NEAR(hiLo->length(), 2, 1e-3) << "whole pairs";
  EXPECT_EQ(Rms(*tune, size_t(0.32 * kSynthRate), size_t(0.48 * kSynthRate)), 0) << "a rest is silent";

  // A rise of 0.8 s and a pause of 0.2 s make a cycle of 1 s, so 2 s hold two whole cycles.
  AudioClipPtr whoop = Whoop(500, 1500, 0.8f, 0.2f, 2);
  EXPECT_NEAR(whoop->length(), 2, 1e-3);
  auto rate = [&](double from) {
    // The divisor 0.1 is two crossings per cycle times the 0.05 s window.
    return ZeroCrossings(*whoop, size_t(from * kSynthRate), size_t((from + 0.05) * kSynthRate)) / 0.1;
  };
  EXPECT_LT(rate(0.0), rate(0.7)) << "it rises";
  EXPECT_EQ(Rms(*whoop, size_t(0.82 * kSynthRate), size_t(0.98 * kSynthRate)), 0) << "then pauses";
}

TEST(AudioSynthTest, NoiseBurstsDecayAndRepeatWithTheSeed) {
  AudioClipPtr bright = NoiseBurst(0.5f, 10, 1, 7);
  const size_t n = bright->frames(), tenth = n / 10;
  EXPECT_EQ(n, size_t(kSynthRate / 2));
  EXPECT_GT(Rms(*bright, 0, tenth), 5 * Rms(*bright, n - tenth, n));
  EXPECT_EQ(NoiseBurst(0.5f, 10, 1, 7)->samples(), bright->samples());
  EXPECT_NE(NoiseBurst(0.5f, 10, 1, 8)->samples(), bright->samples());
  // Only the third argument differs from the bright burst, so any change in the sound comes from
  // it.
  AudioClipPtr dull = NoiseBurst(0.5f, 10, 0.05f, 7);
  EXPECT_LT(ZeroCrossings(*dull), ZeroCrossings(*bright) / 3) << "duller noise changes sign less often";
  EXPECT_GT(Rms(*dull, 0, tenth), 0.3 * Rms(*bright, 0, tenth)) << "about as loud";

  AudioClipPtr click = Click();
  EXPECT_LT(click->length(), 0.05);
  EXPECT_GT(Rms(*click, 0, click->frames() / 4), 4 * Rms(*click, 3 * click->frames() / 4, click->frames()));
}

}  // namespace
}  // namespace velorand::audio::synth
