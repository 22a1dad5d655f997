// The police light bar and its siren while driving. Each light-bar model of a car carries a
// PolicyLight with a red and a blue flare that take turns every 0.1 s while it is on; the city's
// PolicyLightManager switches the siren and the bars of the player's car with one button.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"

namespace velorand::game {

class PolicyLight : public Component {
 public:
  Ref<GameObject> RedFlare, BlueFlare;
  bool IsActive = false;

  // Off: both flares hidden. On: both shown, then red and blue alternate every 0.1 s until it is
  // switched off again (the alternation notices at its next step).
  void ActiveAndDeactiveLight();

  static constexpr float kFlashSeconds = 0.1f;

 private:
  Routine RedTurn();
  Routine BlueTurn();
};

// Keeps a light-bar model out of ray casts (layer 2), and outside the garage its spawned copy too.
class IgnorePolicyLight : public Component {
 public:
  void Start() override;
};

class PolicyLightManager : public Component {
 public:
  Ref<car::CarController> PlayerCar;
  int32_t PolicyActived = 0;  // 0 none, 1..4 one bar, 5 or more bars 1, 2 and 3
  bool isOn = false;          // siren and lights
  Ref<GameObject> policyButton;
  Ref<audio::AudioSource> AudioSourcePolicey;
  std::vector<audio::AudioClipPtr> PolicySiren;  // by the siren option; entry 0 is silence

  void Start() override;
  // The light-bar button: siren and bars on, or off again.
  void PolicyCall();
  // Re-reads the chosen bar, siren and effect volume (after the tuning panel changed them).
  void Call_From_TuningHandler();

  // The light bar `k` of a car (its PolicyLight), from the car's look; null when it has no such bar.
  static PolicyLight* BarOf(const car::CarController& car, int k);

 private:
  void ReadOptions();
};

}  // namespace velorand::game
