// The walking character: reads the logical inputs, moves its physics body (walk, run on stamina,
// crouch, jump, roll, slide down steep slopes, climb small steps), turns with the camera, drives the
// animator, plays footsteps, gathers fall damage and dies; and fights with its fists and the weapons
// it carries (switching, firing, reloading, recoil, hands placed on the weapon).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/city/walking_character.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"

namespace velorand {
class Rigidbody;
class CapsuleCollider;

namespace render {
class Camera;
}
namespace audio {
class AudioSource;
}
namespace anim {
class Animator;
}
namespace tps {
class TpsInput;
class CameraRig;
class Ragdoll;
class FootPlacer;
class Weapon;
class WeaponHoldPoints;
}  // namespace tps
}  // namespace velorand

namespace velorand::game {

class GameManagerAndUI;

struct FootstepAudios {
  std::string SurfaceTag;
  std::vector<audio::AudioClipPtr> AudioClips;
};

enum class SwitchDirection { Forward = 0, Backward = 1 };

// The walking character; the city's blasts reach it through `WalkingCharacter`.
class ThirdPersonController : public Component, public WalkingCharacter {
 public:
  Vector3 CharacterPosition() const override { return transform().position(); }
  float& CharacterHealth() override { return Health; }
  void PlaceUpright(Vector3 position, float heading) override;

  // --- references (found at start)
  Ref<GameManagerAndUI> Game;
  Ref<anim::Animator> anim;
  Ref<Rigidbody> rb;
  Ref<render::Camera> MyCamera;
  Ref<tps::CameraRig> MyPivotCamera;
  Ref<tps::Ragdoll> advancedRagdollController;
  Ref<tps::FootPlacer> FootPlacerIK;
  Ref<tps::TpsInput> input;  // the input wrapper (TpsInput::Instance when not set)

  // --- movement settings
  float Speed = 3;
  float RotationSpeed = 3;
  float JumpForce = 2.5f;
  float AirInfluenceControll = 0.5f;
  bool CurvedMovement = true;
  bool BodyInclination = true;
  bool RootMotion = false;
  float RootMotionSpeed = 1;
  bool RootMotionRotation = true;
  Vector3 RootMotionDeltaPosition;
  Ref<Transform> DirectionTransform;
  float VelocityMultiplier = 0;
  float VerticalY = 0, HorizontalX = 0;
  float BodyRotation = 0;
  Vector3 DesiredDirection;
  Vector3 EulerRotation;
  float LastX = 0, LastY = 0, LastVelMult = 0;
  Quaternion DesiredCameraRotation;
  bool RagdollWhenDie = false;
  bool SlowmotionWhenDie = false;
  std::uint32_t WhatIsGround = kAllLayers;
  float GroundCheckRadious = 0.1f;
  float GroundCheckHeighOfsset = 0;
  float GroundCheckSize = 1;
  bool EnableStepCorrection = true;
  std::uint32_t StepCorrectionMask = kAllLayers;
  float FootstepHeight = 0.55f;
  float ForwardStepOffset = 0.3f;
  float StepHeight = 0.05f;
  // Kerbs and steps up to this height (m) are walked up without a jump; anything taller is a wall.
  float StepUpHeight = 0.32f;
  float MaxFootstepTime = 0.45f;
  float currentFootstepTime = 0;
  Ref<audio::AudioSource> AudioS;
  std::vector<FootstepAudios> FootstepAudioClips;

  // --- combat
  bool EnabledPunchAttacks = false;
  float currenttimetodisable_isattacking = 0;
  TemplateRef PunchCollisionParticle;
  std::uint32_t CrosshairHitMask = kAllLayers;
  Ref<Transform> PivotWeapons;
  Ref<tps::WeaponHoldPoints> WeaponPositions;
  std::vector<Ref<tps::Weapon>> Weapons;
  Ref<tps::Weapon> WeaponInUse;
  int WeaponID = -1;
  float IsArmedWeight = 0;
  RaycastHit CrosshairHit;
  Ref<Transform> IKPositionRightHand, IKPositionLeftHand;
  Ref<Transform> HumanoidSpine;
  float WeightIK = 0;
  std::uint32_t WeaponLayer = 0;

  // --- state and status
  Ref<GameObject> VehicleInArea;
  float Health = 100;
  bool IsDead = false;
  bool DisableAllMove = false;
  bool CanMove = false;
  bool IsMoving = false, IsRunning = false, IsCrouched = false, IsJumping = false, IsRolling = false;
  bool IsGrounded = true;
  bool IsAttacking = false, IsArmed = false, IsAiming = false, ToPickupWeapon = false, IsDriving = false,
       ToEnterVehicle = false, Shot = false, CanShoot = false, IsReloading = false;
  bool WallInFront = false;
  bool InverseKinematics = true;
  bool Falling = false;
  bool OpenChatr = false;
  float DecarseHelthWithFalling = 0;
  Ref<GameObject> OpenChatrBTNN;
  float RuningStamina = 100;
  bool Jumpp = false;
  bool IsSliding = false;
  float SlidingVelocity = 0;
  float GroundAngle = 0;
  RaycastHit Step_Hit;
  bool AdjustHeight = false;

  // --- operations called by animation events and other components
  void _disablejump() { IsJumping = false; }
  void _disableroll() { IsRolling = false; }
  void roll();
  void rollout();
  void nomove() { CanMove = false; }
  void move();
  void noik() { InverseKinematics = false; }
  void ik() { InverseKinematics = true; }
  void DisableLocomotion();
  void DisableLocomotionForTime(float time);
  void EnableMove() { DisableAllMove = false; }

  void SwitchWeapons(SwitchDirection direction);
  void _NextWeapon();
  void _NextWeapon1() { SwitchWeapons(SwitchDirection::Forward); }
  void _PreviousWeapon() { SwitchWeapons(SwitchDirection::Backward); }
  void SetNullWeapon();
  void ChangeWeaponFromWheel(int index);
  void SetSlowMotion();
  void PunchAttack();
  void PullWeaponTrigger();
  void uppunch();
  void Rpunch();
  void Lpunch();
  void WeaponRecoil();
  void reload();
  void bulletcasing();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  tps::TpsInput* Input() const;
  void ApplyDeathPose();
  void Inputs();
  void PunchAndWeaponInputs();
  void Rotation();
  void Footsteps();
  void WeaponBookkeeping();
  void VehicleBookkeeping();
  void HandPlacement();
  void FootPlacementControl();
  void SlopeSlide();
  void GroundMovement();
  void StepCorrection();
  void StepUp();
  void RootMotionMove();
  void AnimatorIK();
  void OnAnimationEvent(const std::string& name);
  void Punch(int bone, float push, float kick);
  // The kick, the casing and the arms' jolt of a shot just fired.
  void AfterShot();
  void Contact(GameObject& other);
  Routine JumpCooldown();
  Routine EnableMoveAfter(float time);
  Quaternion YawOnly(Quaternion q) const;

  float yaw_ = 0;
  // Rising onto a kerb or step: the feet count as on the ground until the top is reached.
  bool steppingUp_ = false;
  float stepUpTime_ = 0;
  RoutineHandle jumpCooldown_;
  bool started_ = false;
  // The weapon wheel's slow motion, held until a weapon is chosen; it ends by itself when the
  // character is disabled (getting into a vehicle) or destroyed.
  TimeScaleLease wheelSlowMotion_;
};

}  // namespace velorand::game
