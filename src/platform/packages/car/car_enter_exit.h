// Getting into and out of the player's car. The enter/exit player component sits on the walking
// character and finds the car within reach; the character UI canvas shows either the on-foot
// interface with its camera or the driving one with the car's camera; the manager does the change
// over (F, Enter or the gamepad's Y): seats the character, hands the car its control and the camera,
// and on the way out stops the car and puts the character down on the driver's side.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace velorand::car {

class CarController;

class CarEnterExitPlayer : public Component {
 public:
  float rayHeight = 1;   // height of the probe above the feet; tall vehicles' zones raise it
  float reach = 2.6f;    // how far from the character a car's body may be
  bool blocked = false;  // the character refuses to get in now (reloading)
  std::uint32_t mask = 0xFFFFFFFFu;

  // The player's car when it is within reach of the probe, else null.
  CarController* CarInReach() const;
};

// The interface switcher of the enter/exit manager. While any of its vehicle flags is set, another
// vehicle's entry owns the interface and this leaves it alone.
class CharacterUiCanvas : public Component {
 public:
  static inline Ref<CharacterUiCanvas> Instance;

  bool EnteredChopper = false, EnteredTank = false, EnteredJetpack = false, EnteredMotobike = false,
       EnteredPilot = false;
  bool IsReadyToCustomiseation = false;  // the tuning panel is open
  bool inCar = true;                     // which display to show

  std::vector<Ref<GameObject>> onFootUi, carUi;
  Ref<GameObject> onFootCamera, carCamera;

  bool anyVehicleFlag() const {
    return EnteredChopper || EnteredTank || EnteredJetpack || EnteredMotobike || EnteredPilot ||
           IsReadyToCustomiseation;
  }

  void Awake() override { Instance = this; }
  void Update() override;
  // Applies the display at once (the manager calls it so a change shows in the same frame).
  void Show();
};

class CarEnterExitManager : public Component {
 public:
  Ref<GameObject> player;  // the walking character
  Ref<CarEnterExitPlayer> probe;
  Ref<CharacterUiCanvas> canvas;
  // Enabled while walking and disabled in the car (the character's controller, collider, audio), and
  // the reverse (the seated pose).
  std::vector<Ref<Component>> onFootComponents, inCarComponents;
  float maxExitSpeed = 12;          // km/h: faster than this the door stays shut
  Vector3 seatOffset{0, 0.05f, 0};  // from the car's interior view point, car space
  float doorSide = 1.5f;            // metres to the left of the car's middle where the character gets out
  float seatDrop = 0.9f;            // from the interior view point down to the seat

  bool inCar = false;
  Ref<CarController> car;  // the car the character sits in

  Event<CarController&> onEntered, onExited;

  // Keys: F, Enter or the gamepad's Y.
  static bool TogglePressed();

  bool GetIn();   // into the car in reach; false when none is or the character refuses
  bool GetOut();  // false while the car moves too fast
  // Seats the character in `target` at once (the scene starts with the player at the wheel).
  void SeatIn(CarController& target);

  void Update() override;

 private:
  friend class SeatedPlayerGuard;
  void SwitchComponents(bool driving);
  // Puts the character down beside the car and hands the interface back to walking.
  void Leave(CarController* from);
  float lastToggle_ = -1;
};

// Sits on a car the player has been seated in. A car destroyed during play with the player inside
// would take the seated character (a child of the car) with it and leave the manager in the car for
// good: as the car's destroy begins, this puts the character down beside it, alive, first. A scene
// change or quit takes everything down together and is left alone.
class SeatedPlayerGuard : public Component {
 public:
  Ref<CarEnterExitManager> manager;

  void OnDisable() override;
};

}  // namespace velorand::car
