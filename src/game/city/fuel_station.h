// The fuel station: a car that stops on its forecourt gets the fuel panel and loses its control; the
// panel asks to turn the engine off, then offers the nozzle, which fills the tank for the price of a
// full tank. Paying or closing gives the control back; the panel opens again on the next visit.
#pragma once

#include "game/city/player_car_lookup.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

class PompBenzin : public Component {
 public:
  static constexpr float kStoppedSpeed = 1;  // km/h: below it the car counts as stopped at the pump

  Ref<car::CarController> PlayerCar;
  Ref<GameObject> PompBenzinPanel;
  Ref<GameObject> BeforeTurnOffCar;  // asks to turn the engine off
  Ref<GameObject> AfterTurnOffCar;   // offers the nozzle
  Ref<GameObject> TurnOffButton, NazelButton, ClosePanel;
  Ref<ui::Label> FuelPriceText;  // price of a full tank, "," separators allowed
  bool isShowed = false;         // the panel is wanted: set on arrival, cleared by paying or closing

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  void TurnOffCar();
  // Charges the price and fills the tank to 100. Short of money: the not-enough-money notice and no
  // change. A price text that is not a whole number charges nothing and fills nothing.
  void PayForFuel();
  void ClosePanelPressed();
};

// The fuel gauge of the driving screen, filled by the player's tank; says once when the tank has run
// dry and the engine stopped.
class FuelGauge : public Component {
 public:
  Ref<ui::Image> Bar;     // filled 0..1 by the tank's 0..100
  Ref<ui::Label> Amount;  // the tank in whole litres
  std::string EmptyText;  // the notice when the tank runs dry

  void Start() override;
  void Update() override;

 private:
  Ref<car::CarController> car_;
  bool warned_ = false;
};

}  // namespace velorand::game
