#include "game/character/parachute.h"

#include <string>

#include "game/character/third_person_controller.h"
#include "game/media/mobile_screen.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace velorand::game {

void PutPhoneAway(MobileScreen* phone, PlayerPhoneIK* ik) {
  if (ik) ik->SetEnabled(false);
  if (phone) {
    // Set first, so the toggle below closes the phone whatever state it was in.
    phone->IsMobile = true;
    phone->EqueMobile();
  }
}

void ChatrehNejat::Start() {
  if (!Controller) Controller = gameObject().GetComponent<ThirdPersonController>();
  if (!PlayerRigid) PlayerRigid = gameObject().GetComponent<Rigidbody>();
  if (!PlayerAnimator) PlayerAnimator = gameObject().GetComponent<anim::Animator>();
  if (!TPScam && Controller) TPScam = Controller->MyPivotCamera;
  if (!PhoneIK) PhoneIK = gameObject().GetComponent<PlayerPhoneIK>();
  if (!Phone) Phone = FindObjectOfType<MobileScreen>();
  if (TPScam) DefDistance = TPScam->distance;
  if (PlayerAnimator && !bound_) {
    bound_ = true;
    PlayerAnimator->onAnimatorIK.AddListener([self = Ref<ChatrehNejat>(this)](int layer) {
      if (self && self->isActiveAndEnabled() && self->IsOpened && layer == 0) self->Pose();
    });
  }
}

void ChatrehNejat::Open_Cahatr() {
  // A body that died in the fall (its button still up) stays a body.
  if (IsOpened || (Controller && Controller->IsDead)) return;
  IsOpened = true;
  PutPhoneAway(Phone.get(), PhoneIK.get());
  if (PlayerRigid) PlayerRigid->SetConstraints(RigidbodyConstraints::kNone);
  if (Controller) {
    Controller->OpenChatr = true;
    // The fall so far no longer counts: the canopy takes the landing.
    Controller->DecarseHelthWithFalling = 0;
  }
  if (TPSButtons) TPSButtons->SetActive(false);
  if (Chatr_UI) Chatr_UI->SetActive(true);
  if (ChatrOBJ) ChatrOBJ->SetActive(true);
  if (PlayerAnimator && DrivingAnimator) PlayerAnimator->SetController(DrivingAnimator);
  if (Controller) Controller->SetEnabled(false);
  if (TPScam) TPScam->distance = kGlideCameraDistance;
  if (PlayerRigid) {
    PlayerRigid->SetDrag(1);
    footAngularDrag_ = PlayerRigid->angularDrag();
    PlayerRigid->SetAngularDrag(GlideAngularDrag);
  }
  log::Info("Parachute opened at height " + std::to_string(static_cast<int>(transform().position().y)));
}

void ChatrehNejat::Close_Chatr() {
  if (!IsOpened) return;
  IsOpened = false;
  if (Controller) Controller->OpenChatr = false;
  if (PlayerRigid) {
    PlayerRigid->SetConstraints(RigidbodyConstraints::kFreezeRotation);
    PlayerRigid->SetAngularVelocity({});
  }
  if (TPSButtons) TPSButtons->SetActive(true);
  if (Chatr_UI) Chatr_UI->SetActive(false);
  if (ChatrOBJ) {
    ChatrOBJ->SetActive(false);
    ChatrOBJ->transform().SetLocalScale(Vector3::One() * kClosedScale);
  }
  if (PlayerAnimator && ThirdPersonAnimatorController)
    PlayerAnimator->SetController(ThirdPersonAnimatorController);
  // Upright, still facing the way it glided.
  Quaternion r = transform().rotation();
  Quaternion heading{0, r.y, 0, r.w};
  transform().SetRotation(heading.y == 0 && heading.w == 0 ? Quaternion::Identity() : heading.Normalized());
  if (Controller) Controller->SetEnabled(true);
  if (TPScam) TPScam->distance = DefDistance;
  if (PlayerRigid) {
    PlayerRigid->SetDrag(0);
    PlayerRigid->SetAngularDrag(footAngularDrag_);
  }
  log::Info("Parachute closed on landing, health=" +
            std::to_string(Controller ? static_cast<int>(Controller->Health) : 0));
}

void ChatrehNejat::Update() {
  if (!IsOpened) return;
  roll = mathf::Clamp(Input::GetAxis("PilotRoll"), -1.0f, 1.0f);
  pitch = mathf::Clamp(Input::GetAxis("PilotPitch"), -1.0f, 1.0f);
  if (ChatrOBJ) {
    Transform& t = ChatrOBJ->transform();
    float k = mathf::Clamp01(2 * Time::deltaTime());
    t.SetLocalScale(Vector3::Lerp(t.localScale(), Vector3::One() * kOpenScale, k));
  }
}

void ChatrehNejat::FixedUpdate() {
  if (!IsOpened || !PlayerRigid) return;
  Rigidbody& body = *PlayerRigid;
  Transform& t = transform();
  body.AddForce(t.forward() * (ForwardSpeed * throttle));
  body.AddTorque(t.up() * (yaw * Yaw_Force));
  body.AddTorque(t.right() * (pitch * Pitch_Force));
  body.AddTorque(t.forward() * -(roll * Roll_Force));
  // Held up by its own speed: a faster fall meets more lift, so the descent settles. The lift pulls
  // at the harness, above the body's centre of mass, so the body hangs under it like a pendulum and
  // comes level again when the steering is let go.
  Vector3 up = Vector3::Up() * (body.velocity().Magnitude() * lift);
  if (ChatrOBJ)
    body.AddForceAtPosition(up, ChatrOBJ->transform().position());
  else
    body.AddForce(up);
}

void ChatrehNejat::OnCollisionEnter(const Collision&) {
  if (IsOpened) Close_Chatr();
}

// Opened while already touching something (the button is still up in the frame the fall ends), it
// would never see a new contact and slide along the ground under its canopy: a lasting contact closes
// it too.
void ChatrehNejat::OnCollisionStay(const Collision&) {
  if (IsOpened) Close_Chatr();
}

void ChatrehNejat::Pose() {
  HoldOnTargets(*PlayerAnimator, IKPoints);
}

}  // namespace velorand::game
