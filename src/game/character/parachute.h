// ChatrehNejat: the walking character's parachute. Opened by its button during a fast fall, it turns
// the character into a glider held up by its own speed and steered with the two pilot axes; the first
// solid contact closes it and hands the body back to the character controller. Opening it wipes out
// the fall damage gathered so far, so a landing under the canopy costs no health.
#pragma once

#include "game/character/rig_helpers.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand {
class Rigidbody;
namespace anim {
class Animator;
}
namespace tps {
class CameraRig;
}
}  // namespace velorand

namespace velorand::game {

class ThirdPersonController;
class MobileScreen;
class PlayerPhoneIK;

class ChatrehNejat : public Component {
 public:
  float ForwardSpeed = 200;                              // forward force factor
  float lift = 135;                                      // upward force per metre per second of speed
  float Yaw_Force = 0, Roll_Force = 0, Pitch_Force = 0;  // turning torque factors
  float throttle = 0;                                    // forward drive, -1..1, set by the scene
  float roll = 0, pitch = 0;                             // this frame's steering
  float yaw = 0;                                         // set by the scene
  Ref<GameObject> OpenChatrBtn;                          // shown by the character controller in a fast fall
  Ref<GameObject> TPSButtons;                            // the on-foot buttons, hidden while gliding
  Ref<GameObject> Chatr_UI;                              // the steering panel
  Ref<Rigidbody> PlayerRigid;
  Ref<tps::CameraRig> TPScam;
  Ref<anim::Animator> PlayerAnimator;
  Ref<ThirdPersonController> Controller;
  Ref<GameObject> ChatrOBJ;  // the canopy model, unfolded from a tenth of its size
  anim::ControllerPtr ThirdPersonAnimatorController, DrivingAnimator;  // walking, hanging
  IKPointsClass IKPoints;  // where the body, hands and feet hang under the canopy
  bool IsOpened = false;
  float DefDistance = 0;  // the camera's orbit distance on foot
  // The body's angular drag while gliding, which settles its swing under the canopy (on foot its
  // rotation is frozen and it keeps its own).
  float GlideAngularDrag = 4;
  // The phone, put away on opening (found in the scene when not set).
  Ref<MobileScreen> Phone;
  Ref<PlayerPhoneIK> PhoneIK;

  static constexpr float kClosedScale = 0.1f;
  static constexpr float kOpenScale = 1.5f;
  static constexpr float kGlideCameraDistance = 30;

  void Open_Cahatr();
  void Close_Chatr();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;

 private:
  void Pose();
  bool bound_ = false;
  float footAngularDrag_ = 0;
};

// Puts the phone away (and with it the weapon): the parachute and the suicide cheat need both hands.
void PutPhoneAway(MobileScreen* phone, PlayerPhoneIK* ik);

}  // namespace velorand::game
