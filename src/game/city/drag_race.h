// The drag race: one of the city's two strips is chosen each time the city starts; its start control
// shows a countdown and lines up an opponent, who sets off one second after "GO !"; whoever crosses
// the finish line first decides between the winner panel, whose button pays the prize, and the loser
// panel. Nitro is blocked while a race runs.
#pragma once

#include <string>
#include <vector>

#include "game/city/player_car_lookup.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace velorand::car {
class CarTouchControls;
}

namespace velorand::game {

class DragRacingActivitor : public Component {
 public:
  static constexpr float kFreezeSeconds = 1;

  Ref<car::CarController> PlayerCar;
  Ref<ui::Button> DisNOs;              // the nitro button
  Ref<car::CarTouchControls> mobilo;   // their drag flag blocks nitro during a race
  Ref<ui::Button> CheatCode;           // the cheat-code button, when the scene has one
  std::vector<Ref<GameObject>> Drags;  // the two strips, each with its map marker

  // Chooses a strip at random and starts the player car lookup.
  void Start() override;
  // Nitro and the cheat button usable again; both strips hidden; one drawn and shown.
  void ActiveRand();
  void HideAllDrags();
  // Holds the player's car still for a second: its body stops answering forces.
  void isKinematicc();

 private:
  Routine Unfreeze();
};

// Shows or hides a strip's marker on the minimap (the strip's own MinimapMarker).
void SetDragMarkerShown(GameObject& strip, bool shown);

// The countdown label: "3" for 2 s, "2", "1", then "GO !" for half a second, each time it is shown.
class DragCountDown : public Component {
 public:
  Ref<ui::Label> Counter;

  void OnEnable() override;

 private:
  Routine Count();
};

// On the finish line's trigger volume: the first of the player and the opponent to cross decides.
class DragPlan : public Component {
 public:
  Ref<DragRacingActivitor> DRA;
  Ref<GameObject> AII;      // the opponent, found when the race is decided
  Ref<GameObject> Woner;    // winner panel
  Ref<GameObject> Failure;  // loser panel

  void OnTriggerEnter(Collider& other) override;

 private:
  void Finish(const Ref<GameObject>& panel);
};

// Puts an opponent of the list at the spawner's own place and heading.
class SpawnDragRacer : public Component {
 public:
  std::vector<TemplateRef> DragCars;

  GameObject* Spawn(int inx);
};

// On the opponent: its AI driver and its car controller come on 5 s after it is created (one second
// after the countdown's "GO !" when both start together): the controller enabled, in control and
// with its engine started.
class GhanGhan : public Component {
 public:
  static constexpr float kStartDelay = 5;

  void Start() override;

 private:
  Routine Release();
};

// The winner panel's prize.
class PDD : public Component {
 public:
  std::string LevelNameParser;  // the prize, "," separators allowed

  // Adds the prize to "Bank" at every call.
  void PayDragPrize();
};

// On a strip's colliders: a traffic car that touches the strip is taken off it.
class TrafficContract : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  static void Clear(GameObject& object);
};

// A strip's start control, on its start area's trigger volume. While the player's car is in the area
// the start prompt shows; starting lines the car up on the start line, holds it through the
// countdown, brings out the opponent and blocks nitro. EndRace (the panels' buttons) unblocks it.
class DragStartControl : public Component {
 public:
  static constexpr float kHoldSeconds = 4;  // until "GO !"

  Ref<GameObject> StartPrompt;
  Ref<GameObject> Countdown;  // carries the DragCountDown
  Ref<SpawnDragRacer> Spawner;
  int Opponent = 0;          // which of the spawner's cars
  Ref<Transform> StartLine;  // where the player's car is lined up
  Ref<ui::Button> NitroButton;
  Ref<car::CarTouchControls> Controls;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void StartRace();
  void EndRace();
  bool racing() const { return racing_; }

 private:
  Routine Hold(Ref<car::CarController> car);
  bool racing_ = false;
  bool used_ = false;  // one race per strip and city visit: the finish line hides itself once used
};

}  // namespace velorand::game
