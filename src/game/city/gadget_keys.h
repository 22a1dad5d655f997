// The car gadgets on the keyboard (by default H sounds the horn, P switches the light bar and siren,
// U and J hold the air suspension up and down, both ends; the player may move them). Nitro is on the boost
// keys of the driving keys; releasing one stores the charge, as releasing the nitro button does.
#pragma once

#include "game/city/horn.h"
#include "game/city/light_bar.h"
#include "game/city/nitro.h"
#include "game/city/penomatic.h"

namespace velorand::game {

class GadgetKeys : public Component {
 public:
  Ref<Horn> HornButton;
  Ref<PolicyLightManager> LightBar;
  Ref<PenomaticHandler> Suspension;
  Ref<NosButtonPressed> Nitro;  // the charge is stored when a boost key is released

  static constexpr const char* kHornKey = "Horn";
  static constexpr const char* kLightBarKey = "LightBar";
  static constexpr const char* kRaiseKey = "SuspensionUp";
  static constexpr const char* kLowerKey = "SuspensionDown";

  void Update() override;
};

}  // namespace velorand::game
