// The on-foot phone: MobileScreen opens and closes it (with the time on its screen, the weapon put
// away), PlayerPhoneIK holds it at the face while it is open.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace velorand::anim {
class Animator;
}

namespace velorand::game {

class ThirdPersonController;
class PlayerPhoneIK;

struct ClockTime {
  int hour = 0;  // 0-23
  int minute = 0;
};

class MobileScreen : public Component {
 public:
  Ref<GameObject> IphoneScreen;  // the phone screen
  Ref<ui::Label> Clock;
  bool IsMobile = false;  // the phone is open
  Ref<ThirdPersonController> Player;
  Ref<PlayerPhoneIK> PhoneIK;  // enabled while the phone is open
  // The time the phone shows: the computer's local time unless replaced.
  std::function<ClockTime()> Now;

  // n in decimal, left-padded with "0" to two characters.
  static std::string LeadingZero(int n);

  // Toggles the phone; a weapon being reloaded keeps it shut, and it does not open for a character
  // under the parachute or seated in a vehicle. To force it shut set IsMobile first.
  void EqueMobile();
  // Closes it without a toggle.
  void EqueMobileFromMotobike();
};

// While enabled, every IK pass of the animator puts the right hand on `rightHand` and turns the head
// to `HeadTarget`.
class PlayerPhoneIK : public Component {
 public:
  Ref<anim::Animator> animator;
  struct Points {
    Ref<Transform> HeadTarget, rightHand;
  } IKPoints;

  void Awake() override;

 private:
  void Pose();
  bool bound_ = false;
};

}  // namespace velorand::game
