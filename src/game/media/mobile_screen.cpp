#include "game/media/mobile_screen.h"

#include <ctime>

#include "game/character/third_person_controller.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"

namespace velorand::game {

namespace {

ClockTime LocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min};
}

}  // namespace

std::string MobileScreen::LeadingZero(int n) {
  std::string text = std::to_string(n);
  return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

void MobileScreen::EqueMobile() {
  // The phone opens only in the hands of a free walking character: not hanging under the parachute
  // (its hands are on the risers), not seated in a vehicle (its controller is off then). Closing
  // always works.
  if (!IsMobile && Player && (!Player->isActiveAndEnabled() || Player->OpenChatr)) return;
  ClockTime t = Now ? Now() : LocalTime();
  if (Clock) Clock->text = LeadingZero(t.hour) + ":" + LeadingZero(t.minute);
  bool open = !(IsMobile || (Player && Player->IsReloading));
  if (IphoneScreen) IphoneScreen->SetActive(open);
  if (Player && Player->WeaponInUse) {
    // The weapon goes away even mid-reload: the reload is dropped with it (the controller does not
    // switch weapons while reloading).
    Player->IsReloading = false;
    Player->SetNullWeapon();
  }
  if (PhoneIK) PhoneIK->SetEnabled(open);
  IsMobile = open;
}

void MobileScreen::EqueMobileFromMotobike() {
  if (IphoneScreen) IphoneScreen->SetActive(false);
  if (PhoneIK) PhoneIK->SetEnabled(false);
  IsMobile = false;
}

void PlayerPhoneIK::Awake() {
  if (!animator) animator = gameObject().GetComponent<anim::Animator>();
  if (animator && !bound_) {
    bound_ = true;
    animator->onAnimatorIK.AddListener(*this, [this](int) {
      if (isActiveAndEnabled()) Pose();
    });
  }
}

void PlayerPhoneIK::Pose() {
  anim::Animator& a = *animator;
  if (IKPoints.rightHand) a.HoldIKGoalOn(anim::IKGoal::kRightHand, *IKPoints.rightHand);
  if (IKPoints.HeadTarget) {
    // The whole look, none of it from the body, all of it from the head.
    a.SetLookAtWeight(1, 0, 1);
    a.SetLookAtPosition(IKPoints.HeadTarget->position());
  }
}

}  // namespace velorand::game
