/*
 * Switches the walking character's cheats on and off. The Active methods flip a flag, while the
 * two Show methods apply the flag as it stands, so other code can call them through CheatFlags to
 * restore the look without toggling anything. References are filled in by FindParts when needed.
 */
#include "game/character/cheat_codes.h"

#include "game/character/parachute.h"
#include "game/character/third_person_controller.h"
#include "game/media/mobile_screen.h"
#include "platform/animation/animator.h"
#include "platform/animation/humanoid.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace velorand::game {

namespace {

void Paint(const Ref<ui::Image>& lamp, bool on) {
  if (lamp) lamp->color = on ? CheatCodes::kOnColor : CheatCodes::kOffColor;
}

void ScaleBone(const Ref<Transform>& bone, float scale) {
  if (bone) bone->SetLocalScale(Vector3::One() * scale);
}

}  // namespace

// Fills only what is still empty, so references set beforehand win. The methods below call it
// themselves and therefore work before Start has run.
void CheatCodes::FindParts() {
  if (!Player) Player = gameObject().GetComponent<ThirdPersonController>();
  if (!PhoneIK) PhoneIK = gameObject().GetComponent<PlayerPhoneIK>();
  if (auto* a = gameObject().GetComponent<anim::Animator>()) {
    if (!HeadPivot) HeadPivot = a->GetBoneTransform(anim::HumanBone::kHead);
    if (!RightArmPivot) RightArmPivot = a->GetBoneTransform(anim::HumanBone::kRightUpperArm);
    if (!LeftArmPivot) LeftArmPivot = a->GetBoneTransform(anim::HumanBone::kLeftUpperArm);
  }
}

void CheatCodes::Start() {
  FindParts();
  if (!Phone) Phone = FindObjectOfType<MobileScreen>();
}

void CheatCodes::ActiveBigHead() {
  BigHead = !BigHead;
  ShowBigHead();
}

void CheatCodes::ShowBigHead() {
  FindParts();
  // The scale is set, not multiplied: showing a big head twice still gives 3, and off gives 1.
  ScaleBone(HeadPivot, BigHead ? kBigHeadScale : 1);
  Paint(BigHeadImg, BigHead);
}

void CheatCodes::ActiveBigJump() {
  FindParts();
  BigJump = !BigJump;
  // The force is written only on a toggle. Without a Player, the flag and the lamp still change.
  if (Player) Player->JumpForce = BigJump ? kBigJumpForce : kJumpForceAfterBigJump;
  Paint(BigJumpImg, BigJump);
}

void CheatCodes::ActiveBigArmWeapon() {
  BigArmWeapon = !BigArmWeapon;
  ShowBigArmWeapon();
}

void CheatCodes::ShowBigArmWeapon() {
  FindParts();
  float s = BigArmWeapon ? kBigArmScale : 1;
  ScaleBone(RightArmPivot, s);
  ScaleBone(LeftArmPivot, s);
  Paint(BigArmWeaponImg, BigArmWeapon);
}

void CheatCodes::Suicide() {
  FindParts();
  // Both pointers may be null here; PutPhoneAway checks each one.
  PutPhoneAway(Phone.get(), PhoneIK.get());
  // The controller sees it on its next frame and plays the death.
  if (Player) Player->Health = 0;
}

}  // namespace velorand::game
