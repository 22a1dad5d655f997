// The handling preset of every car in a scene, chosen when the scene starts: by the scene's name and
// the saved "RaceMode", or by the saved "ChalosRaceMode".
#pragma once

#include "platform/engine/world.h"

namespace velorand::car {
class CarSettings;
}

namespace velorand::game {

class ChangeRacingMod : public Component {
 public:
  // In "City": simulator when "RaceMode" is 1, drift otherwise; in "Airport": drift; elsewhere simulator.
  void Start() override;

 private:
  car::CarSettings* settings_ = nullptr;  // the world's car settings, fetched on first use
};

class ChalosChangeRacingMod : public Component {
 public:
  // Drift when "ChalosRaceMode" is non-zero, simulator when it is 0.
  void Start() override;

 private:
  car::CarSettings* settings_ = nullptr;
};

}  // namespace velorand::game
