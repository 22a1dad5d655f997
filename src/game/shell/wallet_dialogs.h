// The two short notices about a payment: not enough money, and item bought. Each is one scene object
// reached through its static Instance; Show makes the notice appear and hides it again after 1 s.
#pragma once

#include "platform/engine/world.h"

namespace velorand::game {

class NotEnoughMoneyDialog : public Component {
 public:
  static inline Ref<NotEnoughMoneyDialog> Instance;

  Ref<GameObject> Dialog;

  void Awake() override { Instance = this; }
  void Show();
  // Hides the scene object named "NotEnoughMoney" 1 s after it starts.
  Routine Close();
};

class PurchasedDialog : public Component {
 public:
  static inline Ref<PurchasedDialog> Instance;

  Ref<GameObject> Dialog;

  void Awake() override { Instance = this; }
  void Show();
  // Hides the scene object named "PurchasedDialog" 1 s after it starts.
  Routine Close();
};

}  // namespace velorand::game
