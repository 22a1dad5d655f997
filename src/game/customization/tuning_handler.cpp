#include "game/customization/tuning_handler.h"

#include "platform/engine/world.h"

namespace velorand::game {

Routine TuningHandler::FindMyCar() {
  co_await Seconds(2);
  CarSelection = world().FindObjectOfType<Customizeation_V3>();
}

Customizeation_V3* TuningHandler::Applier() {
  if (CarSelection && CarSelection->gameObject().activeInHierarchy()) return CarSelection.get();
  return world().FindObjectOfType<Customizeation_V3>();
}

}  // namespace velorand::game
