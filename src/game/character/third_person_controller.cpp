/*
 * Drives the walking character in two halves that feed each other. Each frame reads the input,
 * settles health, stance, jumps and stamina, then turns the body and places weapon, hands and
 * feet. Each physics step turns the move axes and flags from that half into velocity, and hands
 * back IsMoving, CanMove and the speed multiplier for rotation and footsteps. Within both halves
 * the order of calls matters, since later ones use or overwrite what earlier ones set. Animation
 * events, matched by name, begin and end rolls, land punches and finish reloads.
 */
#include "game/character/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include "game/character/character_layers.h"
#include "game/character/game_manager_and_ui.h"
#include "game/character/parachute.h"
#include "game/shell/data.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/packages/tps/foot_placer.h"
#include "platform/packages/tps/ragdoll.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/packages/tps/weapon.h"
#include "platform/packages/tps/weapon_hold_points.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace velorand::game {

namespace {

using anim::HumanBone;

float Dt() {
  return Time::deltaTime();
}

// Without a move direction there is no heading to look along. Identity leaves the camera heading
// it is multiplied with unchanged.
Quaternion LookOrIdentity(Vector3 direction) {
  return direction.SqrMagnitude() > 1e-12f ? Quaternion::LookRotation(direction) : Quaternion::Identity();
}

}  // namespace

// The character's own input wins over the shared instance. Polling on request keeps callers from
// depending on the order in which components update. With neither present it returns null, which
// Inputs reads as centred axes and unpressed buttons.
tps::TpsInput* ThirdPersonController::Input() const {
  tps::TpsInput* in = input ? input.get() : tps::TpsInput::Instance.get();
  if (in) in->Poll();
  return in;
}

// Keeping only y and w of a rotation and normalising drops pitch and roll. A half turn about x is
// (1, 0, 0, 0), which leaves nothing to normalise, so it falls back to identity.
Quaternion ThirdPersonController::YawOnly(Quaternion q) const {
  Quaternion y{0, q.y, 0, q.w};
  return (y.y == 0 && y.w == 0) ? Quaternion::Identity() : y.Normalized();
}

void ThirdPersonController::PlaceUpright(Vector3 position, float heading) {
  transform().SetPositionAndRotation(position, Quaternion::Euler(0, heading, 0));
  if (rb) {
    // Speed gathered at the old place must not carry the body away from the new one.
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  }
  // The fall that brought it here is over: its damage would land on the next frame otherwise.
  DecarseHelthWithFalling = 0;
  Falling = false;
}

// ---------------------------------------------------------------- start

void ThirdPersonController::Start() {
  // References set in the scene are kept; the lookups only fill the empty ones.
  if (!Game) Game = FindObjectOfType<GameManagerAndUI>();
  if (!anim) anim = gameObject().GetComponent<anim::Animator>();
  if (!rb) rb = gameObject().GetComponent<Rigidbody>();
  if (!AudioS) AudioS = gameObject().GetComponent<audio::AudioSource>();
  if (!OpenChatrBTNN)
    if (auto* chute = gameObject().GetComponent<ChatrehNejat>()) OpenChatrBTNN = chute->OpenChatrBtn;
  if (AudioS) AudioS->volume = DATA::GetFloat("EffectVol");

  RuningStamina = 100;
  if (PivotWeapons && !WeaponPositions)
    WeaponPositions = PivotWeapons->gameObject().GetComponentInChildren<tps::WeaponHoldPoints>(true);
  WeaponID = -1;
  WeaponLayer = (1u << 0) | (1u << kWeaponLayer);
  WeaponInUse = nullptr;

  if (!MyCamera) MyCamera = FindObjectOfType<render::Camera>();
  if (!MyPivotCamera) MyPivotCamera = FindObjectOfType<tps::CameraRig>();

  if (!HumanoidSpine && anim) {
    // The upper chest is an optional bone in a humanoid rig, so a figure without one uses the
    // chest.
    Transform* spine = anim->GetBoneTransform(HumanBone::kUpperChest);
    HumanoidSpine = spine ? spine : anim->GetBoneTransform(HumanBone::kChest);
  }
  if (!advancedRagdollController) advancedRagdollController = gameObject().GetComponent<tps::Ragdoll>();
  if (!FootPlacerIK) FootPlacerIK = gameObject().GetComponent<tps::FootPlacer>();

  // The character starts with bare hands, so each weapon is hidden. Its collider goes off as well,
  // or a weapon shown in the hand would push against the body. Null slots stay in the list, which
  // keeps the indexes used by WeaponID in place.
  for (auto& w : Weapons) {
    if (!w) continue;
    w->gameObject().layer = kDefaultLayer;
    if (auto* c = w->gameObject().GetComponent<Collider>()) c->SetEnabled(false);
    w->gameObject().SetActive(false);
  }

  auto hidden = [&](const char* name) {
    GameObject& o = world().CreateObject(name, &transform());
    o.transform().SetPosition(transform().position());
    return Ref<Transform>(o.transform());
  };
  // A second Start must not create these helpers or add the listeners again, as each event would
  // then be handled twice. The direction helper holds the heading of the movement apart from the
  // body's own facing.
  if (!started_) {
    DirectionTransform = hidden("Direction Transform");
    IKPositionLeftHand = hidden("Left Hand IK Target");
    IKPositionRightHand = hidden("Right Hand IK Target");
    started_ = true;
    if (anim) {
      Ref<ThirdPersonController> self(this);
      anim->onEvent.AddListener([self](const std::string& name) {
        if (self && self->isActiveAndEnabled()) self->OnAnimationEvent(name);
      });
      anim->onAnimatorIK.AddListener([self](int layer) {
        // The callback carries a layer number. Answering only layer 0 poses the hands once per
        // pass, however many layers run IK.
        if (self && self->isActiveAndEnabled() && layer == 0) self->AnimatorIK();
      });
    }
  }
  yaw_ = transform().eulerAngles().y;
}

// ---------------------------------------------------------------- every frame

void ThirdPersonController::Update() {
  // The death pose is applied again on each frame, so flags set meanwhile by physics contacts or
  // late animation events do not last.
  if (IsDead) {
    ApplyDeathPose();
    return;
  }
  if (!DisableAllMove) {
    // Inputs comes first because Rotation uses its axes and camera heading. HandPlacement follows
    // Rotation because the weapon pivot takes the body's new heading.
    Inputs();
    Rotation();
    Footsteps();
    WeaponBookkeeping();
    VehicleBookkeeping();
    HandPlacement();
    FootPlacementControl();
  }
  // Tested afresh instead of with an else, so movement switched off during the calls above already
  // drops the arms layer and the hand weight in this frame.
  if (DisableAllMove) {
    if (anim) anim->SetLayerWeight(1, 0);
    WeightIK = 0;
  }
}

void ThirdPersonController::ApplyDeathPose() {
  Health = 0;
  CanMove = IsArmed = IsRolling = IsDriving = Shot = WallInFront = InverseKinematics = IsRunning =
      IsCrouched = IsJumping = IsGrounded = false;
  if (anim) anim->SetLayerWeight(1, 0);
  transform().SetRotation(YawOnly(transform().rotation()));
  // A trigger does not rest on the ground, so a character that dies with its collider in that
  // state is made solid again.
  if (auto* c = gameObject().GetComponent<Collider>(); c && c->isTrigger) {
    c->isTrigger = false;
    c->Refresh();
  }
  if (rb) {
    rb->SetUseGravity(true);
    Vector3 up = transform().up();
    // Keeps only the speed along up, so the body drops but does not slide: (3, -5, 1) becomes (0,
    // -5, 0).
    rb->SetVelocity(up * Vector3::Dot(rb->velocity(), up));
  }
}

void ThirdPersonController::Inputs() {
  tps::TpsInput* in = Input();
  float dt = Dt();
  Vector3 up = transform().up();
  Vector3 position = transform().position();
  Vector3 velocity = rb ? rb->velocity() : Vector3{};

  // 1. death
  if (Health <= 0 && !IsDead) {
    if (anim) anim->SetTrigger("die");
    if (SlowmotionWhenDie && MyPivotCamera) MyPivotCamera->SlowMotion(0.3f, 4);
    if (RagdollWhenDie && advancedRagdollController) {
      // Set before the state changes, so the ragdoll enters with the long time already in place.
      advancedRagdollController->getUpTime = 900;
      advancedRagdollController->SetState(tps::RagdollState::kRagdolled);
    }
    IsDead = true;
  }

  // 2. move axes and the camera's heading
  HorizontalX = mathf::Clamp(in ? in->moveHorizontal : 0.0f, -1.0f, 1.0f);
  VerticalY = mathf::Clamp(in ? in->moveVertical : 0.0f, -1.0f, 1.0f);
  // Only the camera's heading counts. With its pitch left in, looking down would aim the walk into
  // the ground.
  if (MyCamera) DesiredCameraRotation = YawOnly(MyCamera->transform().rotation());

  // 3. crouch
  tps::LogicalButton crouch = in ? in->crouch : tps::LogicalButton{};
  if (IsGrounded && !IsRunning) {
    // The held and up tests come after the toggle and override it: the character crouches as long
    // as the button is held and stands when it is let go. In the air the state stays as it was.
    if (crouch.down) IsCrouched = !IsCrouched;
    if (crouch.held) IsCrouched = true;
    if (crouch.up) IsCrouched = false;
  }
  if (anim) anim->SetBool("crouched", IsCrouched);

  // 4. ground check
  Vector3 centre = position + up * GroundCheckHeighOfsset;
  auto touching = Physics::OverlapBox(centre, {GroundCheckRadious, GroundCheckSize, GroundCheckRadious},
                                      transform().rotation(), WhatIsGround, QueryTriggers::kIgnore);
  // Climbing a step counts as grounded, since the box can lose the floor at the edge and the walk
  // would stop halfway. A jump does not count, although its first frames still touch the floor.
  IsGrounded = (!touching.empty() || steppingUp_) && !IsJumping;

  // 5. the open-parachute button shows only in a fast fall
  if (OpenChatrBTNN) {
    bool show = velocity.y < -10;
    if (OpenChatrBTNN->activeSelf() != show) OpenChatrBTNN->SetActive(show);
  }

  // 6. fall damage
  if (velocity.y < -7) {
    Falling = true;
    IsGrounded = false;
    // Each frame of falling faster than 7 adds 0.7, and the sum is taken from Health on the first
    // frame below that speed: 30 such frames cost 21. An open parachute adds nothing. As the death
    // check ran earlier in this method, a fatal landing is acted on in the next frame.
    if (!OpenChatr) DecarseHelthWithFalling += 0.7f;
  } else {
    if (DecarseHelthWithFalling > 0) Health -= DecarseHelthWithFalling;
    DecarseHelthWithFalling = 0;
    // After a fatal landing Falling stays set, because only a living character clears it.
    if (Health > 0) Falling = false;
  }
  if (anim) {
    anim->SetBool("My_isfalling", Falling);
    anim->SetBool("isgrounded", IsGrounded);
    anim->SetBool("jumping", IsJumping);
  }

  // 7. wall check
  Vector3 ahead = DirectionTransform ? DirectionTransform->forward() : transform().forward();
  // The ray leaves one unit above the feet, so kerbs and low steps do not count as walls. While
  // the flag is set GroundMovement does not raise the speed again, and the character eases to a
  // stop instead of running on the spot.
  if (Physics::Raycast(position + up * 1, ahead, 0.6f, WhatIsGround, QueryTriggers::kIgnore)) {
    WallInFront = true;
    VelocityMultiplier = mathf::Lerp(VelocityMultiplier, 0, 5 * dt);
  } else {
    WallInFront = false;
  }

  // 8. jump
  if (in && in->jump.down && IsGrounded && !IsJumping && !IsRolling && !Jumpp) {
    if (rb) rb->AddForce(up * (JumpForce * 200), ForceMode::kImpulse);
    // Cleared at once, so the roll test below cannot start a roll in the same frame as a jump.
    IsGrounded = false;
    IsCrouched = false;
    IsJumping = true;
    Invoke(
        [self = Ref<ThirdPersonController>(this)] {
          if (self) self->_disablejump();
        },
        0.5f);
    // Jumpp holds off the next jump until the cooldown routine ends, even if the character has
    // landed before that.
    Jumpp = true;
    jumpCooldown_ = StartRoutine(JumpCooldown());
  }

  // 9. roll
  if (in && in->roll.down && IsGrounded && !IsRolling) {
    // IsRolling is not set here; it comes from the clip's roll event, and rollout clears it.
    if (anim) anim->SetTrigger("roll");
    Invoke(
        [self = Ref<ThirdPersonController>(this)] {
          if (self) self->_disableroll();
        },
        1.0f);
  }

  // 10. run on stamina
  if (in && in->run.held) {
    // Running with no direction given means running straight ahead.
    if (HorizontalX == 0 && VerticalY == 0) VerticalY = 1;
    if (RuningStamina > 0) {
      IsRunning = true;
      // Stamina drains and refills at 8 a second, so a full 100 lasts 12.5 seconds. It refills
      // only while the button is up: holding it at zero leaves the character walking with no
      // recovery.
      RuningStamina -= 8 * dt;
    } else {
      IsRunning = false;
    }
    IsCrouched = false;
  } else {
    if (RuningStamina < 100) RuningStamina += 8 * dt;
    IsRunning = false;
  }
  if (anim) anim->SetBool("running", IsRunning);

  // 11. fists and weapons
  PunchAndWeaponInputs();
}

Routine ThirdPersonController::JumpCooldown() {
  // The pause grows with the jump force: a force of 4 waits 2.5 seconds.
  co_await Seconds(JumpForce - 1.5f);
  Jumpp = false;
}

// Turns the direction helper to where the player wants to go, then eases the body after it.
// IsMoving comes from the last physics step.
void ThirdPersonController::Rotation() {
  if (IsAttacking) return;
  float dt = Dt();
  Vector3 up = transform().up();
  DesiredDirection = {HorizontalX, 0, VerticalY};
  yaw_ = transform().eulerAngles().y;
  Transform* dir = DirectionTransform.get();
  if (dir && IsMoving && (std::fabs(HorizontalX) > 0.01f || std::fabs(VerticalY) > 0.01f)) {
    // The stick is read relative to the camera: with the camera heading at 90 degrees, a push to
    // the right (1, 0, 0) gives a heading of 180. The next line tilts the result to stand along
    // the body's up.
    Quaternion r = DesiredCameraRotation * LookOrIdentity(DesiredDirection);
    r = Quaternion::FromToRotation(r * Vector3::Up(), up) * r;
    dir->SetRotation(r);
  }
  if (dir && IsMoving) {
    dir->SetPosition(transform().position());
    yaw_ = mathf::LerpAngle(yaw_, dir->eulerAngles().y, RotationSpeed * dt);
  }

  // Lean into turns.
  float angle = dir ? Vector3::SignedAngle(transform().forward(), dir->forward(), up) : 0;
  if (IsMoving && BodyInclination && CanMove && !WallInFront && IsGrounded) {
    // The lean is the remaining turn as a share of a half turn, so 90 degrees to go leans towards
    // 0.5. Within 10 degrees of the goal it fades out and the body is turned the rest of the way
    // directly.
    BodyRotation = mathf::LerpAngle(BodyRotation, angle / 180, 2.5f * dt);
    if (std::fabs(angle) < 10 && dir) {
      BodyRotation = mathf::LerpAngle(BodyRotation, 0, 2 * dt);
      transform().SetRotation(Quaternion::Lerp(transform().rotation(), dir->rotation(), 3 * dt));
    }
  } else {
    BodyRotation = mathf::LerpAngle(BodyRotation, 0, 8 * dt);
  }
  if (anim) anim->SetFloat("bodyrotation", BodyRotation);

  // Facing.
  if (WeaponInUse && !IsRolling) {
    // With a weapon in hand the body faces where the camera looks and walks sideways or backwards.
    // Otherwise it takes the eased yaw, unless root motion does the turning.
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), DesiredCameraRotation, 15 * dt));
  } else if (!(RootMotion && RootMotionRotation)) {
    Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, yaw_, e.z});
  }

  if (anim) {
    anim->SetLayerWeight(1, IsArmedWeight);
    anim->SetBool("armed", IsArmed);
  }

  if (IsRolling) {
    IsArmedWeight = mathf::Lerp(IsArmedWeight, 0, 5 * dt);
    InverseKinematics = false;
    CanMove = false;
    // With no direction pressed the roll goes on the way the body already faces.
    if (DesiredDirection != Vector3{})
      transform().SetRotation(Quaternion::Slerp(
          transform().rotation(), DesiredCameraRotation * LookOrIdentity(DesiredDirection), 8 * dt));
  }
}

void ThirdPersonController::Footsteps() {
  if (!IsGrounded || IsRolling || !CanMove || FootstepAudioClips.empty()) return;
  if (std::fabs(HorizontalX) <= 0.02f && std::fabs(VerticalY) <= 0.02f) {
    currentFootstepTime = 0;
    return;
  }
  // The step timer runs with the speed, so at a multiplier of 0.5 the sounds come half as often as
  // at 1. The clamp stops an unarmed run, which aims at up to 1.5, from speeding them up further.
  currentFootstepTime += Dt() * mathf::Clamp01(VelocityMultiplier);
  if (currentFootstepTime < MaxFootstepTime) return;
  RaycastHit hit;
  Vector3 up = transform().up();
  if (!Physics::Raycast(transform().position() + up * 0.5f, up * -1, hit, 1, WhatIsGround,
                        QueryTriggers::kIgnore))
    return;
  const std::string& tag = hit.transform().gameObject().tag;
  // The timer is cleared only when a sound plays. On a surface with no entry it stays full, so the
  // first known surface sounds at once.
  for (auto& entry : FootstepAudioClips) {
    if (entry.SurfaceTag != tag || entry.AudioClips.empty()) continue;
    int pick = Random::RangeExclusive(0, static_cast<int>(entry.AudioClips.size()));
    if (AudioS) AudioS->PlayOneShot(entry.AudioClips[pick]);
    currentFootstepTime = 0;
  }
}

// On foot the capsule is solid and gravity is on, and both are restored here on any frame they are
// not. Code that needs them otherwise, as a seat might, has to set DisableAllMove too, because
// Update skips this call only then.
void ThirdPersonController::VehicleBookkeeping() {
  if (anim) anim->SetBool("driving", IsDriving);
  if (auto* c = gameObject().GetComponent<CapsuleCollider>(); c && c->isTrigger) {
    c->isTrigger = false;
    c->Refresh();
  }
  if (rb && !rb->useGravity()) rb->SetUseGravity(true);
}

// Off the ground or in a roll there is nothing for the feet to stand on, so body placement is held
// back and the placer is switched off at the end.
void ThirdPersonController::FootPlacementControl() {
  if (!FootPlacerIK) return;
  tps::FootPlacer& f = *FootPlacerIK;
  if (!IsGrounded || IsJumping || IsDead || IsRolling) {
    f.blockBodyPositioning = true;
    f.dynamicBodyPlacing = false;
    if (!IsRolling) f.smoothIKTransition = false;
  } else {
    f.blockBodyPositioning = false;
    f.smoothIKTransition = true;
    f.dynamicBodyPlacing = !IsCrouched;
  }
  // The feet only follow the ground while standing on it.
  f.SetEnabled(IsGrounded && !IsRolling && !IsDead);
}

// ---------------------------------------------------------------- physics step

void ThirdPersonController::FixedUpdate() {
  // The slope comes first because GroundMovement scales its speed by GroundAngle. StepUp follows
  // it because it reads and replaces the velocity set there. DisableAllMove does not stop these
  // calls; the zeroed axes let the speed run down.
  if (IsDead) return;
  SlopeSlide();
  GroundMovement();
  StepCorrection();
  StepUp();
  RootMotionMove();
}

void ThirdPersonController::SlopeSlide() {
  RaycastHit hit;
  Vector3 up = transform().up();
  // The ray runs from 0.3 above the feet to 0.7 below. On a miss the last GroundAngle and sliding
  // state are kept.
  if (!Physics::Raycast(transform().position() + up * 0.3f, up * -1, hit, 1, WhatIsGround,
                        QueryTriggers::kIgnore))
    return;
  GroundAngle = (hit.normal.SqrMagnitude() == 0) ? 0 : Vector3::Angle(Vector3::Up(), hit.normal);
  if (GroundAngle > 45) {
    if (!IsSliding) {
      SlidingVelocity = 0;
      IsSliding = true;
    } else if (rb) {
      // The slide keeps its own downward speed, starting at 0 and growing with gravity: at -10 and
      // a 0.02 step it gains -0.2 each time. GroundMovement carries the vertical part over, so it
      // is not lost there.
      SlidingVelocity += Physics::gravity().y * Dt();
      Vector3 v = rb->velocity();
      rb->SetVelocity({v.x, SlidingVelocity, v.z});
    }
  } else {
    IsSliding = false;
  }
}

void ThirdPersonController::GroundMovement() {
  float dt = Dt();
  Vector3 up = transform().up();
  if (RootMotion && anim) anim->applyRootMotion = IsGrounded && !IsJumping && !IsRolling;
  // Between exactly zero and 0.01 neither line applies and IsMoving keeps its value, so a stick
  // hovering near the centre does not make it flicker.
  if (std::fabs(HorizontalX) > 0.01f || std::fabs(VerticalY) > 0.01f) IsMoving = true;
  if (HorizontalX == 0 && VerticalY == 0) IsMoving = false;
  Vector3 dirForward = DirectionTransform ? DirectionTransform->forward() : transform().forward();
  // The vertical speed is read first and added back to each walking velocity below, or walking
  // would cancel gravity, falls and slides.
  float vertical = rb ? Vector3::Dot(rb->velocity(), up) : 0;

  if (WeaponInUse && !IsRolling) {
    IsArmedWeight = mathf::Lerp(IsArmedWeight, 1, 5 * dt);
    if (anim) {
      float rate = (Game && Game->IsMobile ? 8.0f : 4.0f) * dt;
      anim->SetFloat("vertical",
                     mathf::Lerp(anim->GetFloat("vertical"), VelocityMultiplier * 3 * VerticalY, rate));
      anim->SetFloat("horizontal",
                     mathf::Lerp(anim->GetFloat("horizontal"), VelocityMultiplier * 3 * HorizontalX, rate));
    }
    if (CanMove && IsGrounded && rb)
      rb->SetVelocity(dirForward * (VelocityMultiplier * Speed) + up * vertical);
    // Armed speed eases to a goal that shrinks with the slope. On flat ground a run aims at 1 and
    // a walk at 0.5; at 30 degrees they aim at about 0.67 and 0.43.
    if (IsRunning && IsGrounded && IsMoving && !WallInFront)
      VelocityMultiplier = mathf::Lerp(VelocityMultiplier, 1 - GroundAngle / 90, (GroundAngle / 40 + 2) * dt);
    else if (!IsRunning && IsGrounded && IsMoving && !WallInFront)
      VelocityMultiplier = mathf::Lerp(VelocityMultiplier, 0.5f - GroundAngle / 400, 5 * dt);
    else if (!IsMoving)
      VelocityMultiplier = mathf::Lerp(VelocityMultiplier, 0, 5 * dt);
  } else {
    IsArmedWeight = mathf::Lerp(IsArmedWeight, 0, 5 * dt);
    if (anim) anim->SetFloat("velocity", VelocityMultiplier);
    if (IsGrounded && CanMove && !IsAttacking && !RootMotion && rb) {
      Vector3 forward = CurvedMovement ? transform().forward() : dirForward;
      rb->SetVelocity(forward * (VelocityMultiplier * Speed) + up * vertical);
    }
    if (!IsMoving || IsAttacking) {
      VelocityMultiplier = mathf::Lerp(VelocityMultiplier, 0, 5 * dt);
      IsRunning = false;
    } else if (!IsRunning && !WallInFront) {
      // Unarmed, a walk has the same goal as an armed one, but a run aims at 1.5 and loses more on
      // slopes: at 30 degrees, 1.5 - 0.75 leaves 0.75.
      VelocityMultiplier = mathf::Lerp(VelocityMultiplier, 0.5f - GroundAngle / 400, 5 * dt);
    } else if (IsRunning && !WallInFront) {
      VelocityMultiplier =
          mathf::Lerp(VelocityMultiplier, 1.5f - GroundAngle / 40, (GroundAngle / 40 + 2) * dt);
    }
  }
  if (anim) {
    anim->SetLayerWeight(1, IsArmedWeight);
    anim->SetBool("armed", IsArmed);
  }
  if (IsRolling && !WallInFront) {
    // A roll moves the transform itself at 4 units a second. Zeroing the multiplier keeps walking
    // speed from adding to it, so the walk builds up from a standstill afterwards.
    transform().Translate({0, 0, 4 * Time::fixedDeltaTime()}, Space::kSelf);
    VelocityMultiplier = 0;
  }
  if (IsGrounded) {
    CanMove = true;
    LastVelMult = VelocityMultiplier;
    LastX = HorizontalX;
    LastY = VerticalY;
  } else {
    // In the air the body sinks one more unit a second on top of gravity, and the stick only
    // nudges it: an AirInfluenceControll of 10 adds 1 unit a second for each second held.
    transform().Translate({0, -1 * dt, 0}, Space::kSelf);
    if (IsMoving && rb) rb->SetVelocity(rb->velocity() + dirForward * (AirInfluenceControll / 10 * dt));
  }
}

void ThirdPersonController::StepCorrection() {
  if (!IsGrounded || !IsMoving || !EnableStepCorrection) return;
  Vector3 up = transform().up();
  Vector3 position = transform().position();
  Vector3 ahead = DirectionTransform ? DirectionTransform->forward() : transform().forward();
  RaycastHit hit;
  // Looks at the ground 0.3 ahead and presses the body down when it lies more than 0.05 lower, so
  // walking downhill or down steps keeps contact. The ray ends 0.5 below the feet, so a deeper
  // drop is not pulled at.
  if (Physics::Raycast(position + up * 1.5f + ahead * 0.3f, up * -1, hit, 2, WhatIsGround,
                       QueryTriggers::kIgnore) &&
      hit.point.y < position.y - 0.05f && rb)
    rb->AddForce(up * -10, ForceMode::kImpulse);

  RaycastHit probe;
  // The ray starts at FootstepHeight and stops at StepHeight above the feet, so only tops between
  // those two heights are found.
  bool found = Physics::Raycast(position + up * FootstepHeight + ahead * ForwardStepOffset, up * -1, probe,
                                FootstepHeight - StepHeight, WhatIsGround, QueryTriggers::kIgnore);
  if (found && !AdjustHeight && probe.point.y > position.y + 0.03f) AdjustHeight = true;
  // A miss clears the stored hit, so a lift never aims at a step already left behind.
  Step_Hit = found ? probe : RaycastHit{};
  if (AdjustHeight && Step_Hit.point != Vector3{}) {
    if (IsGrounded)
      transform().SetPosition(Vector3::Lerp(transform().position(), Step_Hit.point + up * ForwardStepOffset,
                                            VelocityMultiplier * 3 * Dt()));
    if ((transform().position() - Step_Hit.point).SqrMagnitude() < 1e-10f) AdjustHeight = false;
  }
  if (!found) AdjustHeight = false;
}

void ThirdPersonController::StepUp() {
  // Resetting the time together with the flag gives the next step its full allowance.
  auto stop = [this] {
    steppingUp_ = false;
    stepUpTime_ = 0;
  };
  if (!EnableStepCorrection || !rb || !IsMoving || IsJumping || IsRolling || IsSliding ||
      (!IsGrounded && !steppingUp_)) {
    stop();
    return;
  }
  // The way the body is being moved this step (see the ground movement).
  const bool armed = WeaponInUse && !IsRolling;
  Vector3 dirForward = DirectionTransform ? DirectionTransform->forward() : transform().forward();
  Vector3 way = armed || !CurvedMovement ? dirForward : transform().forward();
  // Flattened so the probes run level; a direction with nothing left, or next to no speed, has no
  // step to climb.
  way.y = 0;
  if (way.SqrMagnitude() < 1e-6f || VelocityMultiplier < 0.05f) {
    stop();
    return;
  }
  way = way.Normalized();

  const Vector3 feet = transform().position();
  const Vector3 up = Vector3::Up();
  float radius = 0.25f;
  // The probes must begin counting from the body's skin, so the capsule's radius is taken with the
  // object's scale. A radius of 0.25 looks 0.45 ahead.
  if (auto* capsule = gameObject().GetComponent<CapsuleCollider>())
    radius = capsule->radius * std::fabs(transform().lossyScale().x);
  const float reach = radius + 0.2f;
  const float probeTop = StepUpHeight + 0.05f;

  // Clear above the step's height: something there is a wall, or a step too high to walk up.
  bool step = !Physics::Raycast(feet + up * probeTop, way, reach, WhatIsGround, QueryTriggers::kIgnore);
  // The top of the step just ahead, flat enough to stand on.
  RaycastHit top;
  float rise = 0;
  if (step)
    step = Physics::Raycast(feet + up * probeTop + way * reach, up * -1, top, probeTop + 0.02f, WhatIsGround,
                            QueryTriggers::kIgnore) &&
           top.normal.y > 0.9f;
  if (step) {
    // Measured from the feet on each physics step, so it shrinks as the body climbs. Rises up to
    // 0.03 are left to ordinary walking.
    rise = top.point.y - feet.y;
    step = rise > 0.03f && rise <= StepUpHeight;
  }
  // A near-vertical face below that top: a kerb or a step, not a ramp the body walks up anyway.
  RaycastHit face;
  // Skipped once the climb has begun, because the rising feet would soon lift this ray over the
  // face and end the climb too early.
  if (step && !steppingUp_)
    step =
        Physics::Raycast(feet + up * (rise * 0.5f), way, face, reach, WhatIsGround, QueryTriggers::kIgnore) &&
        std::fabs(face.normal.y) < 0.5f;
  if (!step) {
    stop();
    return;
  }
  // A rise that has not got the body up in a good half second gives up until the step is left.
  stepUpTime_ += Time::fixedDeltaTime();
  steppingUp_ = stepUpTime_ <= 0.6f;
  if (!steppingUp_) return;
  // Rise over about a tenth of a second, slowing as the top comes, a little above it so the
  // rounded bottom of the body clears the edge; the forward walk goes on meanwhile.
  constexpr float kRiseSeconds = 0.1f;
  // A rise of 0.2 gives 0.22 / 0.1 = 2.2 units a second, and as 0.05 remains it is down to 0.7. A
  // rise of 0.4 would ask for 4.2 and is held at 3.5.
  const float climb = std::min((rise + 0.02f) / kRiseSeconds, 3.5f);
  const Vector3 v = rb->velocity();
  Vector3 forward = way * (VelocityMultiplier * Speed);
  Vector3 flat{v.x, 0, v.z};
  // Contact with the step's face eats the forward speed, so the walking speed is put back; a body
  // already moving faster keeps its own.
  if (flat.SqrMagnitude() < forward.SqrMagnitude()) flat = forward;
  rb->SetVelocity(flat + up * climb);
}

void ThirdPersonController::RootMotionMove() {
  // Root motion is for unarmed walking only. It runs last in the physics step, so its horizontal
  // speed replaces what the calls before it set.
  if (!RootMotion || !anim || !IsGrounded || IsJumping || IsArmed || !rb) return;
  anim->updateMode = anim::AnimatorUpdateMode::kAnimatePhysics;
  float step = Time::fixedDeltaTime();
  RootMotionDeltaPosition = anim->deltaPosition() * step;
  Vector3 up = transform().up();
  // The step length enters twice: at 0.02 the factors come to 0.02 * 0.02 * 10000 = 4 times
  // RootMotionSpeed. RootMotionSpeed is therefore tied to the physics step and needs a new value
  // if that changes.
  rb->SetVelocity(RootMotionDeltaPosition * (step * 10000 * RootMotionSpeed) +
                  up * Vector3::Dot(rb->velocity(), up));
  if (RootMotionRotation) transform().Rotate({0, anim->deltaRotation().EulerAngles().y * 160, 0});
}

// ---------------------------------------------------------------- events and operations

void ThirdPersonController::roll() {
  IsRolling = true;
  InverseKinematics = false;
}

void ThirdPersonController::rollout() {
  IsRolling = false;
  CanMove = true;
  // Set with bare hands too, where it changes no pose because AnimatorIK returns without a weapon.
  InverseKinematics = true;
}

void ThirdPersonController::move() {
  DisableAllMove = false;
  CanMove = true;
}

void ThirdPersonController::DisableLocomotion() {
  // Inputs no longer runs once the flag is set, so axes left over from the last frame would keep
  // the physics step walking.
  HorizontalX = VerticalY = VelocityMultiplier = 0;
  DisableAllMove = true;
}

void ThirdPersonController::DisableLocomotionForTime(float time) {
  DisableLocomotion();
  StartRoutine(EnableMoveAfter(time));
}

Routine ThirdPersonController::EnableMoveAfter(float time) {
  co_await Seconds(time);
  EnableMove();
}

// The names have to match the events stored in the animation clips exactly, case included; an
// unknown name is ignored.
void ThirdPersonController::OnAnimationEvent(const std::string& name) {
  if (name == "roll")
    roll();
  else if (name == "rollout")
    rollout();
  else if (name == "uppunch")
    uppunch();
  else if (name == "Rpunch")
    Rpunch();
  else if (name == "Lpunch")
    Lpunch();
  else if (name == "reload")
    reload();
  else if (name == "nomove")
    nomove();
  else if (name == "move")
    move();
  else if (name == "noik")
    noik();
  else if (name == "ik")
    ik();
}

// Zones may be triggers or solid bodies, so both kinds of contact end in the same test.
void ThirdPersonController::OnTriggerEnter(Collider& other) {
  Contact(other.gameObject());
}

void ThirdPersonController::OnCollisionEnter(const Collision& collision) {
  Contact(collision.gameObject());
}

void ThirdPersonController::Contact(GameObject& other) {
  if (other.CompareTag("DeadZone")) {
    // Only empties the health. The next Inputs plays the death with its animation, slow motion and
    // ragdoll, so it waits while DisableAllMove is set.
    Health = 0;
    log::Info("Killed by Dead Zone");
  } else if (other.CompareTag("RagdollZone") && advancedRagdollController) {
    advancedRagdollController->SetState(tps::RagdollState::kRagdolled);
    log::Info("Ragdolled");
  }
}

}  // namespace velorand::game
