/*
 * The controls hold the live charge and the store keeps it between drives: start copies it from
 * store to controls, and a release of the button copies it back. A purchase reads its price from
 * the panel's label, checks the bank, then sets both copies to full and hands control back.
 */
#include "game/city/nitro.h"

#include <optional>
#include <string>

#include "game/shell/data.h"
#include "game/shell/price_text.h"
#include "game/shell/wallet_dialogs.h"
#include "platform/core/log.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

// ------------------------------------------------------------------------------- NosButtonPressed

void NosButtonPressed::Start() {
  if (auto* button = gameObject().GetComponent<ui::Button>())
    button->onPointerUp.AddListener(*this, [this] { PointerUp(); });
}

void NosButtonPressed::PointerUp() {
  if (Buttons) DATA::SetFloat("NosCharge", Buttons->nitroCharge);
}

// -------------------------------------------------------------------------------- NosChargeRefill

void NosChargeRefill::Start() {
  if (Buttons) Buttons->SetNitroCharge(DATA::GetFloat("NosCharge"));
}

void NosChargeRefill::GiveControlBack() {
  if (car::CarController* car = world().System<car::CarSceneManager>().activePlayerVehicle())
    car->canControl = true;
  if (ChargePanel) ChargePanel->SetActive(false);
}

void NosChargeRefill::BuyNosCharge() {
  std::optional<int32_t> price = ParsePriceText(PriceText ? PriceText->text : "");
  if (!price) {
    log::Error("The nitro refill price \"" + (PriceText ? PriceText->text : std::string()) +
               "\" is not a whole number; no refill sold");
    return;
  }
  const int32_t bank = DATA::GetInt("Bank");
  // A balance equal to the price is enough: 500 in the bank buys a refill at 500 and leaves 0.
  if (bank < *price) {
    if (NotEnoughMoneyDialog::Instance) NotEnoughMoneyDialog::Instance->Show();
    // The panel stays open here and the car does not get its control back.
    return;
  }
  DATA::SetInt("Bank", bank - *price);
  DATA::SetFloat("NosCharge", 1);
  // The controls read the store only at start, so they must be told of the new charge as well.
  if (Buttons) Buttons->SetNitroCharge(1);
  GiveControlBack();
}

void NosChargeRefill::CloseChargeNos() {
  GiveControlBack();
}

}  // namespace velorand::game
