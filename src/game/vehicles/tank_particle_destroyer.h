// Removes a short-lived effect object (a shell's blast) a set time after it starts.
#pragma once

#include "platform/engine/component.h"

namespace velorand::game {

class TankParticleDestroyer : public Component {
 public:
  float TimerAfterDestroy = 0;  // seconds of game time

  void Start() override;

 private:
  Routine RemoveLater();
};

}  // namespace velorand::game
