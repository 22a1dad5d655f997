#include "content/art/gadget_sounds.h"

#include "platform/audio/synth.h"

namespace velorand::content {

namespace synth = audio::synth;

const std::vector<audio::AudioClipPtr>& HornSounds() {
  static const std::vector<audio::AudioClipPtr> horns = [] {
    using synth::Note;
    const float c5 = 523.3f, d5 = 587.3f, e5 = 659.3f, f5 = 698.5f, g5 = 784.0f, a5 = 880.0f, b4 = 493.9f;
    return std::vector<audio::AudioClipPtr>{
        synth::TwoToneHorn(400, 500, 0.7f, 0.5f),                   // 0 the everyday sedan
        synth::TwoToneHorn(500, 630, 0.6f, 0.5f),                   // 1 a high, bright pair
        synth::TwoToneHorn(300, 375, 0.8f, 0.5f),                   // 2 a deep pair
        synth::Tone(440, 0.5f, synth::Waveform::kSquare, 0.3f),     // 3 a plain buzzer
        synth::HornTune({{620, 0.45f}}, 0.5f),                      // 4 a small city car's beep
        synth::AirHorn({155, 196}, 1.4f, 0.55f),                    // 5 a lorry's air horn
        synth::AirHorn({311, 370, 466}, 1.6f, 0.55f),               // 6 a train's three-note chord
        synth::AirHorn({98}, 2.0f, 0.6f),                           // 7 a ship's horn
        synth::HornTune({{450, 0.14f}, {0, 0.08f}, {450, 0.14f}}),  // 8 beep beep
        synth::HornTune({{520, 0.11f}, {0, 0.06f}, {520, 0.11f}, {0, 0.06f}, {520, 0.11f}}),  // 9 three quick
        synth::HornTune({{c5, 0.12f},
                         {c5, 0.12f},
                         {c5, 0.12f},
                         {f5, 0.3f},
                         {a5, 0.3f},
                         {0, 0.1f},
                         {c5, 0.12f},
                         {c5, 0.12f},
                         {c5, 0.12f},
                         {f5, 0.3f},
                         {a5, 0.35f}}),                                      // 10 cucaracha
        synth::HornTune({{c5, 0.2f}, {g5, 0.4f}}),                           // 11 up a fifth
        synth::HornTune({{g5, 0.1f}, {e5, 0.1f}, {c5, 0.1f}, {b4, 0.25f}}),  // 12 a falling clown
        synth::HornTune({{g5, 0.15f},
                         {e5, 0.15f},
                         {c5, 0.3f},
                         {0, 0.05f},
                         {c5, 0.15f},
                         {d5, 0.15f},
                         {e5, 0.15f},
                         {f5, 0.15f},
                         {g5, 0.3f}}),                    // 13 a little tune
        synth::TwoToneHorn(350, 440, 1.3f, 0.5f),         // 14 a long held pair
        synth::SirenSweep(500, 1100, 0.9f, 0.9f, 0.45f),  // 15 one whoop of a wail
        synth::HiLoSiren(660, 880, 0.12f, 0.72f, 0.45f),  // 16 a quick warble
    };
  }();
  return horns;
}

const std::vector<audio::AudioClipPtr>& SirenSounds() {
  static const std::vector<audio::AudioClipPtr> sirens = {
      nullptr,                                            // 0 silence
      synth::SirenSweep(620, 1450, 2.6f, 5.2f, 0.45f),    // 1 wail
      synth::SirenSweep(700, 1600, 0.32f, 3.2f, 0.45f),   // 2 yelp
      synth::HiLoSiren(600, 800, 0.5f, 4.0f, 0.45f),      // 3 hi-lo
      synth::SirenSweep(800, 1700, 0.09f, 2.0f, 0.4f),    // 4 phaser
      synth::HiLoSiren(440, 587, 0.7f, 5.6f, 0.45f),      // 5 the ambulance's two notes
      synth::SirenSweep(180, 420, 1.6f, 4.8f, 0.55f),     // 6 rumbler: low, felt more than heard
      synth::Whoop(500, 1500, 0.8f, 0.25f, 4.2f, 0.45f),  // 7 whoop
  };
  return sirens;
}

}  // namespace velorand::content
