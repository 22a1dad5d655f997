// The air suspension: six held buttons raise and lower the front, the rear or both ends of the
// player's car. Each frame a held button moves the travel a share (speed × frame time) of the way to
// its target, so the step shrinks as it nears it and never passes it. The movement is not stored.
#pragma once

#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

enum class PenoWhatButton { FrontUp = 0, FrontDown = 1, RearUp = 2, RearDown = 3, BothUp = 4, BothDown = 5 };

class PenomaticHandler : public Component {
 public:
  Ref<car::CarController> PlayerCar;
  Ref<GameObject> ChargePenoPanel;   // shown when the suspension charge is empty
  Ref<GameObject> OpenAndClosePeno;  // the button that shows and hides the suspension buttons
  Ref<GameObject> PenoHandler;       // the group of suspension buttons
  Ref<ui::Image> PenoLeftCharge;     // the charge as its fill
  bool isOpened = false;
  float speedpeno = 1;
  float FrontSuspenion = 0;  // in the car look's ride-height units (0.5 is stock), set through the look
  float RearSuspenion = 0;
  float PenoLeft = 0;  // the suspension charge; full from start, and nothing spends it

  // Which suspension buttons are held. All six buttons share them, so holding two moves only the
  // first in the order front up, front down, rear up, rear down, both down, both up.
  bool isFrontUpPressed = false, isFrontDownPressed = false, isRaerUpPressed = false,
       isRaerDownPressed = false, isBothUpPressed = false, isBothDownPressed = false;

  static constexpr float kUpTarget = 1.5f;
  static constexpr float kDownTarget = 0.1f;

  void Start() override;
  // At most one movement step per frame, for the first held button.
  void Update() override;
  // Shows the buttons on the first press after start, hides them on the next, and so on.
  void OpenAndClose();
  void FrontUpPressed();
  void FrontDownPressed();
  void RearUpPressed();
  void RearDownPressed();
  void BothUpPressed();
  void BothDownPressed();

 private:
  Routine FindCar();
  enum class End { kFront, kRear, kBoth };
  void Move(End end, float target);
  void ApplyFront(float value);
  void ApplyRear(float value);
};

// On each suspension button: holds its flag on the handler while pressed.
class PenoButtonPressHandler : public Component {
 public:
  Ref<PenomaticHandler> PenoHandler;
  PenoWhatButton PenoWhat = PenoWhatButton::FrontUp;

  // Binds the press and release of a button on the same object.
  void Start() override;
  void PointerDown() { Hold(true); }
  void PointerUp() { Hold(false); }

 private:
  void Hold(bool held);
};

}  // namespace velorand::game
