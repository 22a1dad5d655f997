// The garage's exhaust-flame preview: a button of the exhaust category lights the flame the car's
// exhaust gives under nitro, and a second press puts it out. It goes out by itself when the category
// closes, so no car leaves the garage's panel burning.
#pragma once

#include "game/customization/tuning_handler.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

class FlamePreview : public Component {
 public:
  Ref<TuningHandler> CarSelection;  // the panel; the car on show is its applier's
  Ref<ui::Button> Button;
  bool isOn = false;

  void Start() override;
  void OnDisable() override { PutOut(); }
  void Toggle();

 private:
  void PutOut();
  Ref<Customizeation_V3> lit_;  // the car whose flame burns
};

}  // namespace velorand::game
