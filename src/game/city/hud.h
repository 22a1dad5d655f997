// The city's on-screen readouts and keyboard shortcuts: the speed of the player's car, and Escape
// for the pause panel.
#pragma once

#include <string>

#include "game/city/city_session.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

class SpeedDisplay : public Component {
 public:
  Ref<ui::Label> SpeedText;
  Ref<ui::Image> SpeedBar;  // filled by the share of the car's top speed
  void Update() override;
};

class PauseShortcut : public Component {
 public:
  Ref<StopGame> Session;
  void Update() override;
};

}  // namespace velorand::game
