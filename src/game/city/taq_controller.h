// The roof bar of the off-roader: mounted when the player chose it in the garage ("NissanBar").
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace velorand::game {

class TaqController : public Component {
 public:
  Ref<GameObject> Taq;  // the roof-bar object

  // Shows the bar exactly when "NissanBar" is set.
  void Start() override;
  void Bar(bool on) {
    if (Taq) Taq->SetActive(on);
  }
};

}  // namespace velorand::game
