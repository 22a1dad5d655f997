// The on-screen enter and exit buttons of the vehicles. Each sits on a button object and calls its
// vehicle's enter operation (`Enter` set) or exit operation on a click. One enter button and one exit
// button serve both the helicopter and the tank: `WhatVhicle` says which of the two the character
// last walked up to.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/event_system.h"

namespace velorand::game {

class EnterExitChoper;
class EnterExitJectpack;
class EnterExitMotorbike;
class EnterExitTank;
class EnterExitPilot;

// What the four buttons share: a click (or the enter/exit key) presses it.
class VehicleButton : public Component, public ui::IPointerClickHandler {
 public:
  bool Enter = true;  // true on an enter button, false on an exit button

  virtual void Press() = 0;
  void OnPointerClick(ui::PointerEventData&) override { Press(); }
};

class EnterChoperButton : public VehicleButton {
 public:
  Ref<EnterExitChoper> Controller;
  Ref<EnterExitTank> EnterTank;
  std::string WhatVhicle = "chopper";

  void Press() override;
};

class EnterJetpackButton : public VehicleButton {
 public:
  Ref<EnterExitJectpack> Controller;

  void Press() override;
};

class EnterMotobikeButton : public VehicleButton {
 public:
  Ref<EnterExitMotorbike> Controller;

  void Press() override;
};

class EnterPilotButton : public VehicleButton {
 public:
  Ref<EnterExitPilot> Controller;

  void Press() override;
};

// The keyboard's way to the buttons: when the enter/exit key (F, Enter, the pad's Y) goes down, the
// first of `buttons` on screen is pressed. It acts after every frame update, so the car's own
// enter/exit has had the key first and a key press is never two changes.
class VehicleEnterExitKey : public Component {
 public:
  std::vector<Ref<GameObject>> buttons;

  void LateUpdate() override;
};

}  // namespace velorand::game
