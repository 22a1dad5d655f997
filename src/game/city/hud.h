// The city's on-screen readouts and keyboard shortcuts: the speed of the player's car, and Escape
// for the pause panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/city/city_session.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

class SpeedDisplay : public Component {
 public:
  Ref<ui::Label> SpeedText;
  Ref<ui::Image> SpeedBar;    // filled by the share of the car's top speed
  Ref<GameObject> EngineOff;  // shown while the player's car has its engine off
  void Update() override;
};

// Counts how far the player's car has driven this session and says so in the log when it ends.
class TripMeter : public Component {
 public:
  float metres = 0;
  void Update() override;
  void OnDestroy() override;

 private:
  Ref<car::CarController> car_;
  Vector3 last_;
};

// Escape (or the pad's Start) pauses and resumes the game. A side panel that has its own way back
// (the customisation panel) takes the key first: Escape then steps back out of it, and pauses only
// once no such panel is open.
class PauseShortcut : public Component {
 public:
  struct StepBack {
    Ref<GameObject> panel;
    std::function<void()> back;
  };
  Ref<StopGame> Session;
  std::vector<StepBack> StepsBack;
  void Update() override;
};

}  // namespace velorand::game
