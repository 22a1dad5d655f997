// The fists-and-weapons half of the walking character.
#include <algorithm>
#include <cmath>

#include "game/character/character_layers.h"
#include "game/character/third_person_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/packages/tps/weapon.h"
#include "platform/packages/tps/weapon_hold_points.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace velorand::game {

using anim::HumanBone;
using anim::IKGoal;

// Runs as the last step of Inputs, so a death found earlier in the same frame already stops the
// aiming here.
void ThirdPersonController::PunchAndWeaponInputs() {
  tps::TpsInput* in = Input();
  if (!in) return;
  float dt = Time::deltaTime();

  // Fists.
  if (in->shoot.down && EnabledPunchAttacks && !IsRolling && !IsArmed && !WeaponInUse) PunchAttack();
  // The attack flag runs out 0.7 seconds after the last punch. PunchAttack and Punch both zero the
  // timer, so a chain of blows keeps it set, and with it the block on turning in Rotation.
  if (IsAttacking) {
    currenttimetodisable_isattacking += dt;
    if (currenttimetodisable_isattacking >= 0.7f) {
      currenttimetodisable_isattacking = 0;
      IsAttacking = false;
    }
  }

  // Firing.
  if (IsArmed && WeaponInUse) {
    tps::Weapon& w = *WeaponInUse;
    CanShoot = w.CanShoot;
    // SwitchWeapons drops WeightIK to 0.4 and HandPlacement eases it back towards 1, so a newly
    // drawn weapon cannot fire until the hands have come up. At 60 frames a second that takes
    // about 8 frames: 0.6 of the way is left at first, and 0.6 * 0.917^8 is just under 0.3.
    bool ready = !IsRolling && WeightIK > 0.7f;
    if (in->shoot.held && ready && CanShoot) PullWeaponTrigger();
    // A fresh press on a semi-automatic may fire again once 0.12 has passed on the weapon's own
    // clock, without asking CanShoot as the held trigger above does.
    if (w.Mode == tps::FireMode::kSemiAutomatic && in->shoot.down && ready && w.BulletsAmounts > 0 &&
        w.HasFired && w.CurrentFireRateTime > 0.12f) {
      if (w.Shoot(true)) AfterShot();
    }
    // Aiming (the second mouse button or the left trigger) zooms the camera in over the shoulder.
    IsAiming = ::velorand::Input::GetButton("Fire2");
    if (IsRolling || IsDead || IsReloading || w.Aim == tps::AimMode::kNone) IsAiming = false;
    // Holding the trigger on an empty magazine starts the reload if rounds remain. IsReloading
    // then blocks aiming and switching until the animation's reload event clears it.
    if (in->shoot.held && w.BulletsAmounts <= 0 && w.TotalBullets > 0 && !IsReloading) {
      if (anim) anim->SetTrigger("reload");
      IsReloading = true;
    }
  } else {
    IsAiming = false;
  }
  if (MyPivotCamera) MyPivotCamera->aiming = IsAiming;

  // Weapon cycling: the wheel, the gamepad's shoulder buttons and the number keys.
  float wheel = ::velorand::Input::GetAxis("Mouse ScrollWheel");
  int last = static_cast<int>(Weapons.size()) - 1;
  // WeaponID is -1 for bare hands and 0 to last for the slots. The wheel stops at the last weapon
  // going forward, while going back from slot 0 ends at bare hands.
  if ((wheel >= 0.05f || ::velorand::Input::GetButtonDown("NextWeapon")) && WeaponID < last) {
    _NextWeapon();
    InverseKinematics = true;
  } else if ((wheel <= -0.05f || ::velorand::Input::GetButtonDown("PreviousWeapon")) && WeaponID >= 0) {
    SwitchWeapons(SwitchDirection::Backward);
  }
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (int k = 0; k <= 9; ++k) {
    if (!::velorand::Input::GetKeyDown(kDigits[k]) || IsReloading) continue;
    if (k == 0) {
      SetNullWeapon();
    } else if (k <= last + 1) {
      // SwitchWeapons adds one before it picks, so key k has to start from k - 2 to land on slot k
      // - 1. Key 1 sets -1 and shows slot 0; with three weapons, key 3 sets 1 and shows slot 2.
      WeaponID = k - 2;
      SwitchWeapons(SwitchDirection::Forward);
    }
  }
}

void ThirdPersonController::WeaponBookkeeping() {
  if (IsArmed && WeaponInUse && WeaponInUse->BulletsAmounts <= 0) {
    Shot = false;
    CanShoot = false;
  }
  // IsArmed follows WeaponID from here, once a frame after the inputs, so a weapon picked this
  // frame counts as armed only from this point on.
  IsArmed = WeaponID != -1;
  WeaponID = std::clamp(WeaponID, -1, static_cast<int>(Weapons.size()));
}

// Only starts the animation. The blow itself lands when the clip's event calls uppunch, Rpunch or
// Lpunch.
void ThirdPersonController::PunchAttack() {
  if (!IsGrounded) return;
  currenttimetodisable_isattacking = 0;
  IsAttacking = true;
  if (anim) anim->SetTrigger("punch");
  IsCrouched = false;
}

void ThirdPersonController::Punch(int bone, float push, float kick) {
  IsAttacking = true;
  currenttimetodisable_isattacking = 0;
  Vector3 forward = transform().forward();
  // Replaces the whole velocity, the vertical part included, so the lunge is the same whatever the
  // body was doing.
  if (rb) rb->SetVelocity(forward * push);
  Transform* arm = anim ? anim->GetBoneTransform(static_cast<HumanBone>(bone)) : nullptr;
  if (!arm) return;
  RaycastHit hit;
  // The ray starts half a unit behind the arm, so a surface the fist already touches is still
  // ahead of it. Of its 0.95 length, 0.45 reaches past the bone. Without a hit there is neither
  // particle nor camera kick.
  if (!Physics::Raycast(arm->position() - forward * 0.5f, forward, hit, 0.95f, WhatIsGround,
                        QueryTriggers::kIgnore))
    return;
  if (PunchCollisionParticle) {
    GameObject& fx = world().Instantiate(*PunchCollisionParticle, hit.point, arm->rotation());
    world().Destroy(fx, 1);
  }
  if (MyPivotCamera && MyPivotCamera->shakeWhenShooting)
    MyPivotCamera->pitch += kick * MyPivotCamera->shakeSensitivity;
}

void ThirdPersonController::uppunch() {
  Punch(static_cast<int>(HumanBone::kLeftLowerArm), 1, 4);
}
void ThirdPersonController::Rpunch() {
  Punch(static_cast<int>(HumanBone::kRightLowerArm), 1, 3);
}
void ThirdPersonController::Lpunch() {
  Punch(static_cast<int>(HumanBone::kLeftLowerArm), 2, 2);
}

void ThirdPersonController::PullWeaponTrigger() {
  if (!WeaponInUse) return;
  tps::Weapon& w = *WeaponInUse;
  if (w.CanShoot && w.Shoot()) AfterShot();
  if (w.Mode == tps::FireMode::kBoltAction && w.HasFired && anim) anim->SetTrigger("pullbolt");
}

void ThirdPersonController::AfterShot() {
  Shot = true;
  WeaponRecoil();
  bulletcasing();
  if (anim) anim->SetTrigger("shoot");
}

void ThirdPersonController::WeaponRecoil() {
  if (!WeaponInUse) return;
  tps::Weapon& w = *WeaponInUse;
  Transform* hold = WeaponPositions ? WeaponPositions->point(w.HoldPointIndex) : nullptr;
  if (hold) {
    // Moves the hold point back along its own axis before turning it, so the kick follows the
    // direction the weapon had when it fired. HandPlacement copies this point to the right hand's
    // target, which is how the recoil reaches the arm.
    hold->SetLocalPosition(hold->localPosition() + hold->localRotation() * Vector3{0, 0, -w.RecoilDistance});
    hold->SetLocalRotation(hold->localRotation() * Quaternion::AngleAxis(-w.RecoilAngle, Vector3::Up()));
  }
  if (MyPivotCamera && MyPivotCamera->shakeWhenShooting)
    MyPivotCamera->pitch += MyPivotCamera->shakeSensitivity * -20 * w.RecoilDistance;
}

// Called by the reload animation's event. An event that comes with no reload pending is ignored,
// so the weapon is not filled twice.
void ThirdPersonController::reload() {
  if (!IsReloading) return;
  if (WeaponInUse) WeaponInUse->Reload();
  IsReloading = false;
}

void ThirdPersonController::bulletcasing() {
  if (WeaponInUse && WeaponInUse->CasingTemplate) WeaponInUse->EmitCasing();
}

void ThirdPersonController::_NextWeapon() {
  // The phone's pose holds the hands while the phone is out; no phone here means always.
  SwitchWeapons(SwitchDirection::Forward);
}

// Moves WeaponID one slot and shows that weapon alone. A locked or empty slot makes the function
// call itself, which moves WeaponID on while the outer loop is still running; the loop then
// compares against the new value. With slot 1 locked, going forward from 0 tries 1, nests to 2,
// and the outer loop shows slot 2 again when it gets there.
void ThirdPersonController::SwitchWeapons(SwitchDirection direction) {
  IsAiming = false;
  if (IsReloading) return;
  if (PivotWeapons) {
    Vector3 e = PivotWeapons->localEulerAngles();
    // Tips the pivot 30 degrees off; HandPlacement turns it back towards the camera, which swings
    // the new weapon into place.
    PivotWeapons->SetLocalEulerAngles({e.x + 30, 0, 0});
  }
  WeightIK = 0.4f;
  int count = static_cast<int>(Weapons.size());
  auto show = [&](int i, bool on) {
    if (Weapons[i]) Weapons[i]->gameObject().SetActive(on);
  };
  if (direction == SwitchDirection::Backward) {
    WeaponID -= 1;
    for (int i = count - 1; i >= 0; --i) {
      if (i != WeaponID) {
        show(i, false);
      } else if (Weapons[i] && Weapons[i]->Unlocked) {
        show(i, true);
        WeaponInUse = Weapons[i];
      } else {
        WeaponInUse = nullptr;
        SwitchWeapons(SwitchDirection::Backward);
      }
    }
  } else {
    WeaponID += 1;
    for (int i = 0; i < count; ++i) {
      if (i != WeaponID) {
        show(i, false);
      } else if (Weapons[i] && Weapons[i]->Unlocked) {
        show(i, true);
        WeaponInUse = Weapons[i];
      } else {
        _NextWeapon();
        WeaponInUse = nullptr;
      }
    }
  }
  if (IsArmed) {
    IsAttacking = false;
    currenttimetodisable_isattacking = 0;
  }
  // Stepping off either end means bare hands. Back from -1 gives -2, which becomes count, and
  // count becomes -1 in the next test.
  if (WeaponID == -2) WeaponID = count;
  if (WeaponID == count) {
    WeaponID = -1;
    WeaponInUse = nullptr;
    IsArmed = false;
  }
  InverseKinematics = WeaponID != -1;
  if (WeaponID == -1) WeaponInUse = nullptr;
  // A nested switch may have cleared the hand after its own pick; the selected weapon is the one shown.
  if (WeaponID >= 0 && WeaponID < count && Weapons[WeaponID] && Weapons[WeaponID]->Unlocked)
    WeaponInUse = Weapons[WeaponID];
  Shot = false;
  if (anim && WeaponInUse) anim->SetFloat("weaponkind", WeaponInUse->HoldPointIndex == 0 ? 0.0f : 1.0f);
}

// Starts from the last slot and steps off the end: with three weapons, 2 becomes 3, equal to
// count, so each weapon is hidden and WeaponID ends at -1.
void ThirdPersonController::SetNullWeapon() {
  WeaponID = static_cast<int>(Weapons.size()) - 1;
  SwitchWeapons(SwitchDirection::Forward);
}

// The wheel counts like the number keys: 0 is bare hands and 1 is slot 0. Time is released before
// the reload test, so a refused choice still ends the slow motion.
void ThirdPersonController::ChangeWeaponFromWheel(int index) {
  wheelSlowMotion_.Release();  // normal speed and physics step again
  if (IsReloading) return;
  if (index == 0) {
    SetNullWeapon();
  } else if (index >= 1) {
    WeaponID = index - 2;
    SwitchWeapons(SwitchDirection::Forward);
  }
}

void ThirdPersonController::SetSlowMotion() {
  // The physics step shrinks with the scale, so the character and the cars move as smoothly.
  wheelSlowMotion_ = TimeScaleLease::Acquire(*this, 0.2f, 0.2f * TimeScaleLease::kNormalFixedStep);
}

// The order matters: the pivot goes to the chest and turns to the camera first, then the hand
// targets copy the hold points that hang below it. Copying first would leave the hands a frame
// behind the weapon.
void ThirdPersonController::HandPlacement() {
  float dt = Time::deltaTime();
  if (IsArmed && !IsRolling && PivotWeapons && HumanoidSpine) {
    Transform& pivot = *PivotWeapons;
    pivot.SetPosition(HumanoidSpine->position());
    Vector3 e = pivot.eulerAngles();
    pivot.SetEulerAngles({e.x, transform().eulerAngles().y, e.z});
    if (MyCamera)
      pivot.SetRotation(Quaternion::Slerp(pivot.rotation(), MyCamera->transform().rotation(), 15 * dt));
  }
  if (WeaponInUse) {
    tps::Weapon& w = *WeaponInUse;
    if (Transform* hold = WeaponPositions ? WeaponPositions->point(w.HoldPointIndex) : nullptr;
        hold && IKPositionRightHand)
      IKPositionRightHand->SetPositionAndRotation(hold->position(), hold->rotation());
    if (w.LeftHandGrip && IKPositionLeftHand)
      IKPositionLeftHand->SetPositionAndRotation(w.LeftHandGrip->position(), w.LeftHandGrip->rotation());
  }
  // The hands take hold faster than they let go, at rates of 5 and 3. The weight moves even with
  // no weapon, but AnimatorIK returns before using it then.
  WeightIK = InverseKinematics ? mathf::Lerp(WeightIK, 1, 5 * dt) : mathf::Lerp(WeightIK, 0, 3 * dt);
}

// Hooked to the animator's IK callback in Start. It only passes on the targets HandPlacement has
// set.
void ThirdPersonController::AnimatorIK() {
  if (DisableAllMove || IsDead || !anim) return;
  if (!WeaponInUse || IsRolling) return;
  anim::Animator& a = *anim;
  if (IKPositionRightHand) {
    a.SetIKPositionWeight(IKGoal::kRightHand, WeightIK);
    a.SetIKRotationWeight(IKGoal::kRightHand, WeightIK);
    a.SetIKPosition(IKGoal::kRightHand, IKPositionRightHand->position());
    a.SetIKRotation(IKGoal::kRightHand, IKPositionRightHand->rotation());
  }
  if (WeaponInUse->LeftHandGrip && IKPositionLeftHand) {
    a.SetIKPositionWeight(IKGoal::kLeftHand, WeightIK);
    a.SetIKRotationWeight(IKGoal::kLeftHand, WeightIK);
    a.SetIKPosition(IKGoal::kLeftHand, IKPositionLeftHand->position());
    a.SetIKRotation(IKGoal::kLeftHand, IKPositionLeftHand->rotation());
  }
  // The look target lies 200 units along the camera's view from the chest, far enough that the
  // head turns almost parallel to the camera.
  a.SetLookAtWeight(WeightIK, WeightIK * 0.5f, WeightIK);
  if (HumanoidSpine && MyCamera)
    a.SetLookAtPosition(HumanoidSpine->position() + MyCamera->transform().forward() * 200);
}

}  // namespace velorand::game
