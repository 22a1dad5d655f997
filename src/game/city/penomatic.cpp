/*
 * Moves the car's suspension while a button is held. Each button component writes one held flag
 * into the handler, whose update turns the first flag it finds set into a step toward the up or
 * down target. The step changes the stored height of one or both ends and passes it to the car's
 * look component. The starting heights come from the wheels, once the lookup routine has found the
 * car.
 */
#include "game/city/penomatic.h"

#include "game/city/player_car_lookup.h"
#include "game/customization/customizeation_v3.h"
#include "platform/core/mathf.h"
#include "platform/packages/car/car_wheel.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

namespace {

constexpr float kTravelPerUnit = Customizeation_V3::kSuspensionTravelPerUnit;

// Null while no car is found or the car has no look; the stored heights can then still change, but
// nothing is applied.
Customizeation_V3* LookOf(const Ref<car::CarController>& car) {
  return car ? car->gameObject().GetComponent<Customizeation_V3>() : nullptr;
}

}  // namespace

void PenomaticHandler::Start() {
  PenoLeft = 1;
  if (PenoLeftCharge) PenoLeftCharge->fillAmount = 1;
  StartRoutine(FindCar());
  isOpened = true;
  if (OpenAndClosePeno)
    if (auto* button = OpenAndClosePeno->GetComponent<ui::Button>())
      button->onClick.AddListener(*this, [this] { OpenAndClose(); });
}

Routine PenomaticHandler::FindCar() {
  co_await LookUpPlayerCar(PlayerCar);
  // The lookup can end without a car, and the stored heights then keep their values.
  if (!PlayerCar) co_return;
  // The wheels' travel in the look's ride-height units, which the steps move in.
  if (PlayerCar->FrontLeftWheel)
    FrontSuspenion = PlayerCar->FrontLeftWheel->suspensionDistance / kTravelPerUnit;
  // The left wheel stands for its whole axle. A travel of twice kTravelPerUnit becomes a height of
  // 2.
  if (PlayerCar->RearLeftWheel) RearSuspenion = PlayerCar->RearLeftWheel->suspensionDistance / kTravelPerUnit;
}

void PenomaticHandler::OpenAndClose() {
  // The flag holds what the next press will do, not the present state: it starts true, so the
  // first press shows the panel and the second hides it.
  if (PenoHandler) PenoHandler->SetActive(isOpened);
  isOpened = !isOpened;
}

void PenomaticHandler::Update() {
  // One movement runs per frame, and the order decides between buttons held together: front before
  // rear before both. Up wins over down for a single end, but down wins for both ends.
  if (isFrontUpPressed) {
    FrontUpPressed();
  } else if (isFrontDownPressed) {
    FrontDownPressed();
  } else if (isRaerUpPressed) {
    RearUpPressed();
  } else if (isRaerDownPressed) {
    RearDownPressed();
  } else if (isBothDownPressed) {
    BothDownPressed();
  } else if (isBothUpPressed) {
    BothUpPressed();
  }
}

void PenomaticHandler::FrontUpPressed() {
  Move(End::kFront, kUpTarget);
}
void PenomaticHandler::FrontDownPressed() {
  Move(End::kFront, kDownTarget);
}
void PenomaticHandler::RearUpPressed() {
  Move(End::kRear, kUpTarget);
}
void PenomaticHandler::RearDownPressed() {
  Move(End::kRear, kDownTarget);
}
void PenomaticHandler::BothUpPressed() {
  Move(End::kBoth, kUpTarget);
}
void PenomaticHandler::BothDownPressed() {
  Move(End::kBoth, kDownTarget);
}

void PenomaticHandler::Move(End end, float target) {
  // With no charge left nothing moves, and each frame of holding asks for the charge panel again.
  if (PenoLeft <= 0) {
    if (ChargePenoPanel) ChargePenoPanel->SetActive(true);
    return;
  }
  // The share of the remaining way covered this frame, so the motion slows near the target. With t
  // at 0.2, a height of 0 heading for 1 goes to 0.2, then 0.36. The clamp keeps a long frame from
  // overshooting.
  const float t = mathf::Clamp01(speedpeno * Time::deltaTime());
  switch (end) {
    case End::kFront:
      FrontSuspenion += (target - FrontSuspenion) * t;
      ApplyFront(FrontSuspenion);
      break;
    case End::kRear:
      RearSuspenion += (target - RearSuspenion) * t;
      ApplyRear(RearSuspenion);
      break;
    case End::kBoth:
      // Both ends follow the rear: a car raised unevenly levels out as it rises.
      RearSuspenion += (target - RearSuspenion) * t;
      // The front's own height is dropped at the first step: with the front at 4 and the rear at
      // 2, both continue from the rear's 2.
      FrontSuspenion = RearSuspenion;
      ApplyRear(RearSuspenion);
      ApplyFront(FrontSuspenion);
      break;
  }
}

void PenomaticHandler::ApplyFront(float value) {
  if (Customizeation_V3* look = LookOf(PlayerCar)) look->ChangeFrontSuspension(value);
}

void PenomaticHandler::ApplyRear(float value) {
  if (Customizeation_V3* look = LookOf(PlayerCar)) look->ChangeRearSuspension(value);
}

// ------------------------------------------------------------------------ PenoButtonPressHandler

void PenoButtonPressHandler::Start() {
  if (auto* button = gameObject().GetComponent<ui::Button>()) {
    button->onPointerDown.AddListener(*this, [this] { PointerDown(); });
    button->onPointerUp.AddListener(*this, [this] { PointerUp(); });
  }
}

// Writes the one flag this button stands for: true sets it, false clears it. The movement itself
// happens in the handler's update, so it goes on until the flag is cleared.
void PenoButtonPressHandler::Hold(bool held) {
  if (!PenoHandler) return;
  PenomaticHandler& h = *PenoHandler;
  switch (PenoWhat) {
    case PenoWhatButton::FrontUp:
      h.isFrontUpPressed = held;
      break;
    case PenoWhatButton::FrontDown:
      h.isFrontDownPressed = held;
      break;
    case PenoWhatButton::RearUp:
      h.isRaerUpPressed = held;
      break;
    case PenoWhatButton::RearDown:
      h.isRaerDownPressed = held;
      break;
    case PenoWhatButton::BothUp:
      h.isBothUpPressed = held;
      break;
    case PenoWhatButton::BothDown:
      h.isBothDownPressed = held;
      break;
  }
}

}  // namespace velorand::game
