/*
 * Drives the fuel panel from a trigger volume and the gauge from the tank. The link is isShowed:
 * arrival sets it, paying or closing clears it, and OnTriggerStay acts on it, either opening the
 * panel and taking control or hiding the panel and giving control back. The button handlers
 * therefore leave panel and control to the next stay step.
 */
#include "game/city/fuel_station.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/city/service_zone.h"
#include "game/shell/data.h"
#include "game/shell/price_text.h"
#include "game/shell/wallet_dialogs.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/ui/toast.h"

namespace velorand::game {

void PompBenzin::Start() {
  StartRoutine(LookUpPlayerCar(PlayerCar));
  // The handlers hold a Ref and test it, because a button may outlive this component.
  Ref<PompBenzin> self(this);
  BindButton(TurnOffButton, [self] {
    if (self) self->TurnOffCar();
  });
  BindButton(NazelButton, [self] {
    if (self) self->PayForFuel();
  });
  BindButton(ClosePanel, [self] {
    if (self) self->ClosePanelPressed();
  });
}

void PompBenzin::OnTriggerEnter(Collider& other) {
  if (IsPlayerCarBody(other)) isShowed = true;
}

void PompBenzin::OnTriggerStay(Collider& other) {
  if (!PlayerCar || !IsPlayerCarBody(other)) return;
  car::CarController& car = *PlayerCar;
  if (!isShowed) {
    // Checked every step: hiding an already hidden panel and giving back control the car already
    // has changes nothing.
    if (PompBenzinPanel && PompBenzinPanel->activeSelf()) PompBenzinPanel->SetActive(false);
    car.canControl = true;
    return;
  }
  // A car still rolling at 1 km/h or more keeps its control until it slows down.
  if (car.speed >= kStoppedSpeed) return;
  SetActive(PompBenzinPanel, true);
  car.canControl = false;
  // Set again at each step, so killing the engine swaps the two parts of the panel without the
  // button doing it.
  SetActive(BeforeTurnOffCar, car.engineRunning);
  SetActive(AfterTurnOffCar, !car.engineRunning);
}

void PompBenzin::TurnOffCar() {
  if (PlayerCar) PlayerCar->KillEngine();
}

void PompBenzin::PayForFuel() {
  if (!PlayerCar) return;
  std::optional<int32_t> price = FuelPriceText ? ParsePriceText(FuelPriceText->text) : std::nullopt;
  if (!price) {
    log::Error("The fuel price text \"" + (FuelPriceText ? FuelPriceText->text : std::string()) +
               "\" is not a whole number; nothing was charged");
    return;
  }
  const int32_t balance = DATA::GetInt("Bank");
  // A balance equal to the price is enough: 5000 against a price of 5000 leaves 0.
  if (balance < *price) {
    if (NotEnoughMoneyDialog::Instance) NotEnoughMoneyDialog::Instance->Show();
    return;
  }
  DATA::SetInt("Bank", balance - *price);
  isShowed = false;
  PlayerCar->fuelTank = 100;
}

void PompBenzin::ClosePanelPressed() {
  isShowed = false;
}

// ------------------------------------------------------------------------------------ FuelGauge

void FuelGauge::Start() {
  StartRoutine(LookUpPlayerCar(car_));
}

void FuelGauge::Update() {
  if (!car_) return;
  const float tank = car_->fuelTank;
  if (Bar) Bar->fillAmount = std::clamp(tank / 100.0f, 0.0f, 1.0f);
  // Rounded up, so 0.2 left shows as 1 and 0 appears only when nothing is left.
  if (Amount) Amount->text = std::to_string(static_cast<int>(std::ceil(tank))) + " لیتر";
  // warned_ limits the notice to one per dry spell; a tank above 0 arms it again.
  if (tank <= 0 && !warned_) {
    warned_ = true;
    if (!EmptyText.empty()) ui::Toast::Show(EmptyText, ui::ToastLength::kLong);
  } else if (tank > 0) {
    warned_ = false;
  }
}

}  // namespace velorand::game
