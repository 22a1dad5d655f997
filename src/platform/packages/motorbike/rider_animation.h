// The rider on the motorbike: while enabled, in every inverse-kinematics pass of the character's
// animator it sits the hips on the seat, puts the hands on the grips and the feet on the pegs, leans
// the body a little further into a turn than the bike leans, crouches it over the tank as the speed
// rises and turns the head to look down the road. The character itself sits under the bike's seat,
// so it already rolls and pitches with the bike; this adds what a rider's own body does.
#pragma once

#include "platform/animation/animator_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::anim {
class Animator;
}

namespace velorand::motorbike {

class MotorbikeController;

class RiderAnimation : public Component {
 public:
  Ref<Transform> rightHand, leftHand, rightFoot, leftFoot;  // the grips and the pegs
  Ref<anim::Animator> animator;                             // found on this object when unset
  Ref<MotorbikeController> bike;                            // found above this object when unset
  float extraLean = 0.35f;   // the body's lean beyond the bike's, as a share of the bike's
  float tuckDeg = 22;        // forward crouch of the back at top speed
  float seatHeight = 0.06f;  // m of the hips above this object's origin (the seat)

  // The rider's body lean from upright at the last pose, degrees, positive to the right.
  float bodyLeanDeg() const { return bodyLeanDeg_; }

  void Awake() override;
  void OnEnable() override;

 private:
  void Bind();
  void Pose();
  bool bound_ = false;
  float bodyLeanDeg_ = 0;
};

// The riding animation set: sitting astride, knees out round the tank, arms reaching forward.
anim::ControllerPtr RidingAnimatorController();

}  // namespace velorand::motorbike
