#include "game/shell/wallet_dialogs.h"

namespace velorand::game {

void WalletNotice::Show() {
  SetActive(Dialog, true);
  if (Dialog) Dialog->transform().SetAsLastSibling();  // over any panel that asked for the payment
  StartRoutine(Close());
}

Routine WalletNotice::Close() {
  const char* name = objectName_;
  co_await Seconds(1);
  if (GameObject* notice = World::Current().Find(name)) notice->SetActive(false);
}

}  // namespace velorand::game
