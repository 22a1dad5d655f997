// The loading screen that performs every scene change, the scene buttons of the garage and the city,
// and the first-play panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

class LoadingScript : public Component {
 public:
  // Development runs that start in another scene set it; the loading screen then loads it instead of
  // the city.
  static inline std::string developmentStartScene;

  // A slot for a content package; nothing reads it.
  Ref<GameObject> ContentPackage;
  Ref<ui::Slider> loadingBar;
  Ref<GameObject> LoadingPanel;

  // Survives every later scene change, writes the launch settings and loads the city.
  void Start() override;
  // Normal speed and physics step (every slow motion ends), the selected car's head-light timer off,
  // then the asynchronous load of `levelName` with the bar following its progress. An unknown name
  // loads nothing.
  void LoadLevel(const std::string& levelName);
  // The one way into a scene for code that holds no loading screen: through the world's loading
  // screen, or, in a scene opened without one (development, tests), with the same resets and a
  // direct load.
  static void ChangeScene(World& world, const std::string& levelName);

 private:
  static void ResetForSceneChange(World& world);
  void WriteFirstRunTraffic();
  Routine ShowProgress(std::shared_ptr<AsyncOperation> load);
};

class GoToCity : public Component {
 public:
  Ref<GameObject> GarageUI;
  Ref<velorand::game::LoadingScript> LoadingScript;

  void Start() override;
  void LoadCity();
};

class GoToGarage : public Component {
 public:
  std::vector<Ref<GameObject>> Player;
  std::vector<Ref<GameObject>> gameObjects;
  Ref<velorand::game::LoadingScript> LoadingScript;

  void Start() override;
  // Hides the city's "Destroy" and "Player" objects, then loads the garage.
  void LoadGarage();
};

class ShowPlayFirstGamePanel : public Component {
 public:
  Ref<GameObject> PanelGame;

  void Start() override;
  void StartTheGame();
  // Opens the game's page in the app store.
  void Rating();
};

// Hidden developer mode: holding its control for more than 5 s shows a toast and opens the developer
// panel, from which a scene is loaded by its typed name through the loading screen.
class DeveloperMode : public Component {
 public:
  static constexpr float kHoldSeconds = 5;
  static bool active() { return active_; }

  Ref<GameObject> DeveloperPanel;

  void PressStarted();
  void PressEnded() { holding_ = false; }
  void Update() override;

 private:
  static inline bool active_ = false;
  bool holding_ = false;
  float heldSince_ = 0;
};

// The developer panel: type a scene or map name (letters, digits, "_", "." and "-"), then load it; a
// downloaded map loads by its map name with or without ".vexel3d".
class DeveloperPanel : public Component {
 public:
  Ref<ui::Label> NameText;
  std::string typed;

  void Update() override;
  void LoadTyped();
};

}  // namespace velorand::game
