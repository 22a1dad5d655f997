// The two short notices about a payment: not enough money, and item bought. Each is one scene object
// reached through its static Instance; Show makes the notice appear and hides it again after 1 s.
#pragma once

#include "platform/engine/world.h"

namespace velorand::game {

// What both notices do. The notice is hidden by the name of its scene object, so that object must
// carry the name the notice was made with.
class WalletNotice : public Component {
 public:
  Ref<GameObject> Dialog;

  void Show();
  // Hides the scene object of the notice's name 1 s after it starts.
  Routine Close();

 protected:
  explicit WalletNotice(const char* objectName) : objectName_(objectName) {}

 private:
  const char* objectName_;
};

class NotEnoughMoneyDialog : public WalletNotice {
 public:
  static inline Ref<NotEnoughMoneyDialog> Instance;
  NotEnoughMoneyDialog() : WalletNotice("NotEnoughMoney") {}
  void Awake() override { Instance = this; }
};

class PurchasedDialog : public WalletNotice {
 public:
  static inline Ref<PurchasedDialog> Instance;
  PurchasedDialog() : WalletNotice("PurchasedDialog") {}
  void Awake() override { Instance = this; }
};

}  // namespace velorand::game
