/*
 * Looks up the settings system of whichever world is current.
 */
#include "platform/packages/car/car_settings.h"

namespace velorand::car {

CarSettings& CarSettings::Instance() {
  return World::Current().System<CarSettings>();
}

}  // namespace velorand::car
