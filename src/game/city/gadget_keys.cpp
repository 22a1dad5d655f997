#include "game/city/gadget_keys.h"

#include "platform/input/input.h"
#include "platform/ui/modal.h"

namespace velorand::game {

void GadgetKeys::Update() {
  // While a panel has the screen (the pause menu, a refill offer) a press is not for the car; a
  // release always lands, so nothing stays held once the panel closes.
  const bool presses = !ui::AnyModalOpen();
  if (presses && Input::GetButtonDown(kHornKey) && HornButton) HornButton->PointerDown();
  // The light-bar button shows only with a bar; the key does nothing without one either.
  if (presses && Input::GetButtonDown(kLightBarKey) && LightBar && LightBar->PolicyActived != 0)
    LightBar->PolicyCall();
  if ((Input::GetButtonUp("Nitro")) && Nitro) Nitro->PointerUp();
  if (Suspension) {
    // A key writes its flag only on its own press and release, so a held on-screen button keeps working.
    if (presses && Input::GetButtonDown(kRaiseKey)) Suspension->isBothUpPressed = true;
    if (Input::GetButtonUp(kRaiseKey)) Suspension->isBothUpPressed = false;
    if (presses && Input::GetButtonDown(kLowerKey)) Suspension->isBothDownPressed = true;
    if (Input::GetButtonUp(kLowerKey)) Suspension->isBothDownPressed = false;
  }
}

}  // namespace velorand::game
