/*
 * Plays a looping engine hum that follows the car's revs in steps. Each frame Update picks the
 * nearest rev band, changes the clip when that band changes, and sets the loudness. The clips are
 * shared between cars.
 */
#include "platform/packages/car/car_engine_sound.h"

#include <array>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/packages/car/car_controller.h"

namespace velorand::car {

namespace {

// Revolutions at the middle of each band, from idle to the limiter.
constexpr std::array<float, 5> kBandRpm = {900, 2000, 3400, 4900, 6400};

// Built on first use, in the order of kBandRpm, so BandOf's result indexes both.
const std::vector<audio::AudioClipPtr>& BandClips() {
  static const std::vector<audio::AudioClipPtr> clips = [] {
    std::vector<audio::AudioClipPtr> list;
    for (float rpm : kBandRpm)
      list.push_back(audio::synth::EngineHum(rpm, 1.0f, 4, 0.45f));
    return list;
  }();
  return clips;
}

}  // namespace

int CarEngineSound::BandOf(float rpm) const {
  int best = 0;
  // A tie keeps the lower band: 2700 is 700 from both 2000 and 3400, so it gives 1.
  for (int i = 1; i < static_cast<int>(kBandRpm.size()); ++i)
    if (std::abs(rpm - kBandRpm[i]) < std::abs(rpm - kBandRpm[best])) best = i;
  return best;
}

void CarEngineSound::Start() {
  if (!car) car = gameObject().GetComponent<CarController>();
  auto& source = gameObject().AddComponent<audio::AudioSource>();
  source.playOnAwake = false;
  source.loop = true;
  source.spatial = true;
  source.minDistance = 4;
  source.maxDistance = 120;
  source_ = &source;
}

void CarEngineSound::Update() {
  if (!car || !source_) return;
  const float loudness = car->EngineSoundVolume() * volume;
  if (!car->engineRunning || loudness <= 0) {
    if (source_->isPlaying()) source_->Stop();
    // BandOf never returns -1, so the next audible frame sets a clip and plays it.
    band_ = -1;
    return;
  }
  const int band = BandOf(car->engineRPM);
  if (band != band_ || !source_->isPlaying()) {
    band_ = band;
    source_->SetClip(BandClips()[band]);
    source_->Play();
  }
  source_->volume = loudness;
}

}  // namespace velorand::car
