#include "game/city/gadget_keys.h"

#include "platform/input/input.h"

namespace velorand::game {

void GadgetKeys::Update() {
  if (Input::GetKeyDown(kHornKey) && HornButton) HornButton->PointerDown();
  // The light-bar button shows only with a bar; the key does nothing without one either.
  if (Input::GetKeyDown(kLightBarKey) && LightBar && LightBar->PolicyActived != 0) LightBar->PolicyCall();
  if ((Input::GetKeyUp("Left Shift") || Input::GetKeyUp("Gamepad B")) && Nitro) Nitro->PointerUp();
  if (Suspension) {
    // A key writes its flag only on its own press and release, so a held on-screen button keeps working.
    if (Input::GetKeyDown(kRaiseKey)) Suspension->isBothUpPressed = true;
    if (Input::GetKeyUp(kRaiseKey)) Suspension->isBothUpPressed = false;
    if (Input::GetKeyDown(kLowerKey)) Suspension->isBothDownPressed = true;
    if (Input::GetKeyUp(kLowerKey)) Suspension->isBothDownPressed = false;
  }
}

}  // namespace velorand::game
