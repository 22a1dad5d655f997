// Spins a rotary gun's barrel cluster: slowly while the gun idles, fast while it fires, always on
// from the angle it has reached. Its sound plays at the player's effects volume.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::audio {
class AudioSource;
}
namespace velorand::tps {
class Weapon;
}

namespace velorand::game {

class MiniGunBarrel : public Component {
 public:
  static constexpr float kIdleDegreesPerSecond = 260, kFiringDegreesPerSecond = 860;

  float rotateEular = 0;  // degrees the barrel has turned, about its own axis
  Ref<audio::AudioSource> Audio;
  Ref<tps::Weapon> minigun;  // its has-fired flag says the gun is firing

  void Start() override;
  void Update() override;
};

}  // namespace velorand::game
