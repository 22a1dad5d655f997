// The smoke-kit button of the driving screen: shown only for a car that has the kit, it puffs the
// car's smoke while held.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace velorand::game {

class DoodzaButtonPressHandler : public Component {
 public:
  // Shows or hides the button by the kit, and binds its press and release.
  void Start() override;
  // Shows the button exactly when the selected car owns smoke kit 0.
  void Call_From_TuningHandler();
  void PointerDown() { Smoke(true); }
  void PointerUp() { Smoke(false); }

 private:
  void Smoke(bool on);
};

}  // namespace velorand::game
