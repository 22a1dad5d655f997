/*
 * Drives the repair panel together with the car's canControl flag: opening clears the flag, and
 * closing or finishing a repair sets it. The handlers do nothing until the delayed lookup has
 * filled PlayerCar. A paid repair goes on in a routine that waits before hiding the panel and its
 * cover.
 */
#include "game/city/repair_shop.h"

#include "game/city/service_zone.h"
#include "game/shell/data.h"
#include "game/shell/wallet_dialogs.h"

namespace velorand::game {

void FixCar::Start() {
  StartRoutine(LookUpPlayerCar(PlayerCar));
  // The listeners hold a reference they test, so a click after this component is gone does
  // nothing.
  Ref<FixCar> self(this);
  BindButton(FixButton, [self] {
    if (self) self->OpenFixPanel();
  });
  BindButton(OkFixButton, [self] {
    if (self) self->OkFix();
  });
  BindButton(CloseButton, [self] {
    if (self) self->CloseFixPanel();
  });
}

void FixCar::OpenFixPanel() {
  if (!PlayerCar) return;
  PlayerCar->canControl = false;
  SetActive(FixCarPanel, true);
}

void FixCar::CloseFixPanel() {
  if (!PlayerCar) return;
  PlayerCar->canControl = true;
  SetActive(FixCarPanel, false);
}

void FixCar::OkFix() {
  if (!PlayerCar) return;
  PayForRepair();
}

void FixCar::PayForRepair() {
  if (!PlayerCar) return;
  const int32_t balance = DATA::GetInt("Bank");
  // A balance equal to the price is enough; at a price of 0 only a negative balance is refused.
  if (balance < kRepairPrice) {
    if (NotEnoughMoneyDialog::Instance) NotEnoughMoneyDialog::Instance->Show();
    return;
  }
  DATA::SetInt("Bank", balance - kRepairPrice);
  PlayerCar->repairNow = true;  // the car mends its dents on its next frame
  SetActive(LoadingPanel, true);
  StartRoutine(FinishRepair());
}

Routine FixCar::FinishRepair() {
  co_await Seconds(kRepairSeconds);
  SetActive(FixCarPanel, false);
  // Tested again because the car may have gone during the wait.
  if (PlayerCar) PlayerCar->canControl = true;
  SetActive(LoadingPanel, false);
}

}  // namespace velorand::game
