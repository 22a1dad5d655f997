// The customization panel's controller, as far as the shop items need it: the applier of the car the
// items dress. The panel's category list and its navigation live here too once the panel exists.
#pragma once

#include "game/customization/customizeation_v3.h"
#include "platform/engine/routine.h"

namespace velorand::game {

class TuningHandler : public Component {
 public:
  // The car's appearance applier; found 2 s after start.
  Ref<Customizeation_V3> CarSelection;

  void Start() override { StartRoutine(FindMyCar()); }
  Routine FindMyCar();

  // The applier the items act on: CarSelection, or while that is unset or hidden (a garage shows one
  // car at a time) the first applier on show.
  Customizeation_V3* Applier();
};

}  // namespace velorand::game
