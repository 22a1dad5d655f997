#include "platform/packages/motorbike/rider_animation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/animation/animator.h"
#include "platform/animation/humanoid.h"
#include "platform/engine/game_object.h"
#include "platform/packages/motorbike/motorbike_controller.h"

namespace velorand::motorbike {

namespace {

using anim::HumanBone;

// `a` turned by `deg` towards `b` (both unit and at right angles).
Vector3 Towards(Vector3 a, Vector3 b, float deg) {
  const float r = deg * kDeg2Rad;
  return a * std::cos(r) + b * std::sin(r);
}

}  // namespace

void RiderAnimation::Awake() {
  Bind();
}

void RiderAnimation::OnEnable() {
  Bind();
  bodyLeanDeg_ = 0;
}

void RiderAnimation::Bind() {
  if (!animator) animator = gameObject().GetComponent<anim::Animator>();
  if (!animator || bound_) return;
  bound_ = true;
  animator->onAnimatorIK.AddListener(*this, [this](int) {
    if (isActiveAndEnabled()) Pose();
  });
}

void RiderAnimation::Pose() {
  anim::Animator& a = *animator;
  if (!bike) bike = gameObject().GetComponentInParent<MotorbikeController>();
  Transform& seat = transform();
  const Vector3 up = seat.up(), forward = seat.forward(), right = seat.right();

  float bikeLean = 0, speedShare = 0;
  if (bike) {
    bikeLean = bike->leanDeg();
    speedShare = std::clamp(bike->speedKmh() / bike->settings.maxSpeedKmh, 0.0f, 1.0f);
  }
  // The hips sit on the seat, upright in the bike's frame but for the rider's own extra lean.
  const float extra = std::clamp(bikeLean * extraLean, -20.0f, 20.0f);
  const Vector3 hipsUp = Towards(up, right, extra);
  a.SetBodyPosition(seat.position() + up * seatHeight);
  a.SetBodyRotation(Quaternion::LookRotation(forward, hipsUp));
  // Lean from upright, measured across the heading (a bike standing on its nose has none).
  const Vector3 flatForward = Vector3::ProjectOnPlane(forward, Vector3::Up());
  bodyLeanDeg_ = 0;
  if (flatForward.SqrMagnitude() > 1e-4f) {
    const Vector3 flatRight = Vector3::Cross(Vector3::Up(), flatForward.Normalized());
    bodyLeanDeg_ = std::asin(std::clamp(Vector3::Dot(hipsUp, flatRight), -1.0f, 1.0f)) * kRad2Deg;
  }

  // The back bends forward over the tank, further the faster the bike goes.
  if (Transform* spine = a.GetBoneTransform(HumanBone::kSpine)) {
    const float tuck = 18 + tuckDeg * speedShare;
    const Vector3 spineUp = Towards(hipsUp, forward, tuck);
    spine->SetRotation(Quaternion::LookRotation(Towards(forward, hipsUp, -tuck), spineUp));
  }

  auto goal = [&](anim::IKGoal g, const Ref<Transform>& target) {
    if (target) a.HoldIKGoalOn(g, *target);
  };
  goal(anim::IKGoal::kRightHand, rightHand);
  goal(anim::IKGoal::kLeftHand, leftHand);
  goal(anim::IKGoal::kRightFoot, rightFoot);
  goal(anim::IKGoal::kLeftFoot, leftFoot);
  // Eyes on the road, a little into the turn.
  a.SetLookAtPosition(seat.position() + Towards(forward, right, extra) * 12 + up * 1.2f);
  a.SetLookAtWeight(1, 0, 0.7f);
}

anim::ControllerPtr RidingAnimatorController() {
  static const anim::ControllerPtr c = [] {
    auto clip = std::make_shared<anim::Clip>();
    clip->name = "RidingMotorbike";
    clip->length = 2;
    clip->loop = true;
    clip->sample = [](float t, anim::Pose& p) {
      const float breathe = std::sin(t * kPi);
      // Thighs forward and out round the tank, knees bent down to the pegs.
      p.Set(HumanBone::kLeftUpperLeg, -62, 0, -14);
      p.Set(HumanBone::kRightUpperLeg, -62, 0, 14);
      p.Set(HumanBone::kLeftLowerLeg, 85);
      p.Set(HumanBone::kRightLowerLeg, 85);
      p.Set(HumanBone::kLeftFoot, -10);
      p.Set(HumanBone::kRightFoot, -10);
      // Arms reaching forward to the grips, elbows a little out.
      p.Set(HumanBone::kLeftUpperArm, -60, 0, -12);
      p.Set(HumanBone::kRightUpperArm, -60, 0, 12);
      p.Set(HumanBone::kLeftLowerArm, -25);
      p.Set(HumanBone::kRightLowerArm, -25);
      p.Set(HumanBone::kChest, 4 + 1.5f * breathe);
      p.Set(HumanBone::kHead, -12);
    };
    auto ctrl = std::make_shared<anim::AnimatorController>();
    ctrl->name = "Riding";
    anim::AnimatorLayer layer;
    layer.name = "Base";
    layer.defaultState = "Riding";
    anim::AnimState state;
    state.name = "Riding";
    state.clip = clip;
    layer.states = {state};
    ctrl->layers = {layer};
    return anim::ControllerPtr(ctrl);
  }();
  return c;
}

}  // namespace velorand::motorbike
