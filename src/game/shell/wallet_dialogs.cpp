#include "game/shell/wallet_dialogs.h"

namespace velorand::game {

namespace {

// The notice is found by name when it is hidden, so the scene's object must carry that name.
Routine HideByName(const char* name) {
  co_await Seconds(1);
  if (GameObject* notice = World::Current().Find(name)) notice->SetActive(false);
}

}  // namespace

void NotEnoughMoneyDialog::Show() {
  if (Dialog) Dialog->SetActive(true);
  StartRoutine(Close());
}

Routine NotEnoughMoneyDialog::Close() {
  return HideByName("NotEnoughMoney");
}

void PurchasedDialog::Show() {
  if (Dialog) Dialog->SetActive(true);
  StartRoutine(Close());
}

Routine PurchasedDialog::Close() {
  return HideByName("PurchasedDialog");
}

}  // namespace velorand::game
