// The engine's sound: a looping hum whose pitch follows the revolutions. The mixer cannot bend the
// pitch of a playing sound, so the hum is synthesized once per band of revolutions and the band's
// clip plays while the engine is in it; the volume follows the throttle.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/world.h"

namespace velorand::audio {
class AudioSource;
}

namespace velorand::car {

class CarController;

class CarEngineSound : public Component {
 public:
  Ref<CarController> car;  // empty: the controller on this object
  float volume = 1;        // the effect volume the settings give

  void Start() override;
  void Update() override;

 private:
  int BandOf(float rpm) const;
  Ref<audio::AudioSource> source_;
  int band_ = -1;
};

}  // namespace velorand::car
