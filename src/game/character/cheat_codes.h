// CheatCodes: the cheat menu's toggles on the walking character. Big head (the head three times its
// size), big jump (a jump force of 10, and 3 when switched back off), big arms (both arms, and the
// weapon in the hand, twice their size) and suicide. Each toggle paints its button's lamp green when
// on and white when off. The flags live for the scene only.
#pragma once

#include "game/media/take_selfie.h"
#include "platform/engine/ref.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

class ThirdPersonController;
class MobileScreen;
class PlayerPhoneIK;

class CheatCodes : public CheatFlags {
 public:
  bool BigJump = false;
  Ref<Transform> HeadPivot, RightArmPivot, LeftArmPivot;  // bones (found on the animator when not set)
  Ref<ui::Image> BigHeadImg, BigJumpImg, BigArmWeaponImg;
  Ref<ThirdPersonController> Player;
  Ref<MobileScreen> Phone;  // found in the scene when not set
  Ref<PlayerPhoneIK> PhoneIK;

  static constexpr float kBigHeadScale = 3;
  static constexpr float kBigArmScale = 2;
  static constexpr float kBigJumpForce = 10;
  // Switched off, the jump comes back a little higher than the character's own.
  static constexpr float kJumpForceAfterBigJump = 3;
  static constexpr Color kOnColor{0, 1, 0, 1};
  static constexpr Color kOffColor{1, 1, 1, 1};

  void ActiveBigHead();
  void ActiveBigJump();
  void ActiveBigArmWeapon();
  void Suicide();

  void ShowBigHead() override;
  void ShowBigArmWeapon() override;
  void Start() override;

 private:
  void FindParts();
};

}  // namespace velorand::game
