// The nitro charge between drives and its refill. The touch driving controls spend the charge; here
// it is read from and written to the save store ("NosCharge"), and the charge panel sells a full
// charge for money or closes, giving the car its control back either way.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car/car_touch_controls.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

// On the nitro button: its release stores the charge (the gadget keys call it for the boost key).
// What was spent since the last release is lost if the game ends while nitro is held.
class NosButtonPressed : public Component {
 public:
  Ref<car::CarTouchControls> Buttons;

  void Start() override;
  void PointerUp();
};

// The charge panel of the driving screen, and the charge read back when the city starts.
class NosChargeRefill : public Component {
 public:
  Ref<car::CarTouchControls> Buttons;
  Ref<GameObject> ChargePanel;
  Ref<ui::Label> PriceText;  // the refill price: digits with optional "," separators

  // The controls take the stored charge.
  void Start() override;
  // A full charge for the price; not enough money shows the notice and changes nothing.
  void BuyNosCharge();
  void CloseChargeNos();

 private:
  void GiveControlBack();
};

}  // namespace velorand::game
