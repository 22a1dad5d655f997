/*
 * Lights and puts out the exhaust flame, keeping the lit car in lit_ so that the same car is put
 * out even if the panel's applier has changed since.
 */
#include "game/garage/flame_preview.h"

namespace velorand::game {

void FlamePreview::Start() {
  if (Button) Button->onClick.AddListener(*this, [this] { Toggle(); });
}

void FlamePreview::Toggle() {
  if (isOn) {
    PutOut();
    return;
  }
  Customizeation_V3* look = CarSelection ? CarSelection->Applier() : nullptr;
  // With no car isOn stays false, so the next press tries again.
  if (!look) return;
  look->PreviewFlameOnGarage(true);
  lit_ = look;
  isOn = true;
}

void FlamePreview::PutOut() {
  if (lit_) lit_->PreviewFlameOnGarage(false);
  lit_ = nullptr;
  isOn = false;
}

}  // namespace velorand::game
