// The session of a city scene: the start-up cover, pause and continue, restarting the city, placing
// the chosen car and bringing it back to the walking player.
#pragma once

#include <string>
#include <vector>

#include "game/city/player_car_lookup.h"
#include "game/shell/scene_flow.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

class StopGame : public Component {
 public:
  Ref<GameObject> FirstInit;
  Ref<GameObject> StopGamePanel;
  Ref<car::CarController> PlayerCar;
  std::vector<Ref<GameObject>> Player;
  std::vector<Ref<GameObject>> gameObjects;
  Ref<LoadingScript> Loading;
  Ref<GameObject> StopGameButton, ContinueGameButton, RestartGameButton;

  void Start() override;
  // The pause panel opens and the car stops taking driving input; game time runs on.
  void PauseGame();
  void Continuee();
  // Reloads the current scene through the loading screen.
  void LoadCity();
};

// Places the car the city's car menu chose ("CarSelectedByMenu", 9 when absent) at its own object.
class SpawnCar : public Component {
 public:
  std::vector<TemplateRef> CARS;

  void Start() override;
};

class FindMyCar : public Component {
 public:
  static constexpr float kFarAway = 150;  // metres

  Ref<Transform> Player;
  Ref<GameObject> WhereIsMyCarPanel;
  Ref<ui::Label> WhereIS;
  std::string Pish;  // before the distance
  std::string Pas;   // after it

  static constexpr float kBesideYou = 3;  // metres; nearer than this the answer gives no direction

  // A car further than 150 m is brought to 10 m in front of the player; otherwise the panel says how
  // far away it is and which way, as the player faces: ahead, behind, to the left or to the right.
  void FindMyCarPlease();
};

// Which way `target` lies for someone at `from` facing along its forward, in words: the strongest of
// ahead, behind, left and right on the ground plane (height is ignored).
std::string RelativeDirectionText(const Transform& from, Vector3 target);

}  // namespace velorand::game
