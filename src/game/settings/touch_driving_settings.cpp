/*
 * Passes the stored tilt sensitivity and gearbox choice to the on-screen controls once, in Start.
 */
#include "game/settings/touch_driving_settings.h"

#include "game/settings/setting_values.h"
#include "game/shell/data.h"
#include "platform/engine/game_object.h"

namespace velorand::game {

void TouchDrivingSettings::Start() {
  if (!Controls) return;
  Controls->tiltSensitivity = SaneSensor(DATA::GetFloat("Sensor"));
  // An absent key reads as 0, so both gear buttons are hidden.
  const bool manual = DATA::GetInt("GearCar") == 1;
  for (const Ref<ui::Button>* b : {&Controls->gearUpButton, &Controls->gearDownButton})
    if (*b) (*b)->gameObject().SetActive(manual);
}

}  // namespace velorand::game
