/*
 * Turns a press, by click or key, into the enter or exit call of the vehicle the button points at;
 * a button with no vehicle set does nothing.
 */
#include "game/vehicles/enter_exit_buttons.h"

#include "game/vehicles/enter_exit_members.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"

namespace velorand::game {

void EnterChoperButton::Press() {
  if (WhatVhicle == "chopper") {
    if (!Controller) return;
    if (Enter)
      Controller->EntredChoper();
    else
      Controller->ExitedChoper();
    return;
  }
  // Any value other than "chopper" ends up here, at the tank.
  if (!EnterTank) return;
  if (Enter)
    EnterTank->EntredTank();
  else if (EnterTank->SpeedKmh() < 1)
    EnterTank->ExitedTank();
}

void EnterJetpackButton::Press() {
  if (!Controller) return;
  if (Enter)
    Controller->EntredJetpack();
  else
    Controller->ExitedJetpack();
}

void EnterMotobikeButton::Press() {
  if (!Controller) return;
  if (Enter)
    Controller->EntredMotobike();
  else
    Controller->ExitedMotobike();
}

void EnterPilotButton::Press() {
  if (!Controller) return;
  if (Enter)
    Controller->EntredPilot();
  else
    Controller->ExitedPilot();
}

void VehicleEnterExitKey::LateUpdate() {
  if (!Input::GetButtonDown("EnterExit")) return;
  for (auto& b : buttons) {
    if (!b || !b->activeInHierarchy()) continue;
    if (auto* button = b->GetComponent<VehicleButton>(); button && button->enabled()) {
      button->Press();
      // Stops after one button, since a press can change which others are on screen.
      return;
    }
  }
}

}  // namespace velorand::game
