// The car gadgets on the keyboard: H sounds the horn, P switches the light bar and siren, U and J
// hold the air suspension up and down (both ends). Nitro is on the boost keys of the driving keys;
// releasing one stores the charge, as releasing the nitro button does.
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

  static constexpr const char* kHornKey = "H";
  static constexpr const char* kLightBarKey = "P";
  static constexpr const char* kRaiseKey = "U";
  static constexpr const char* kLowerKey = "J";

  void Update() override;
};

}  // namespace velorand::game
