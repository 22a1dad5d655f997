/*
 * Turns one press into getting in or out by the manager's seat state, with a notice when getting
 * out is refused.
 */
#include "game/city/seat_toggle.h"

#include "platform/ui/toast.h"

namespace velorand::game {

void ToggleSeat(car::CarEnterExitManager& manager, const std::string& stopFirstText) {
  if (!manager.inCar) {
    manager.GetIn();
    return;
  }
  if (!manager.GetOut() && manager.car && !stopFirstText.empty()) ui::Toast::Show(stopFirstText);
}

}  // namespace velorand::game
