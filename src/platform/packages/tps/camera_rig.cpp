#include "platform/packages/tps/camera_rig.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/physics/physics_world.h"

namespace velorand::tps {

void CameraRig::OnEnable() {
  currentDistance_ = distance;
  StartRoutine(FollowPhysics());
}

void CameraRig::SnapBehind() {
  if (!target) return;
  Vector3 f = target->forward();
  yaw = std::atan2(f.x, f.z) * kRad2Deg;
  currentDistance_ = distance;
  Place();
}

void CameraRig::LateUpdate() {
  TpsInput* in = input ? input.get() : TpsInput::Instance.get();
  if (in) {
    in->Poll();
    yaw += in->lookHorizontal * sensitivity;
    pitch -= in->lookVertical * sensitivity;
  }
  pitch = mathf::Clamp(pitch, minPitch, maxPitch);
  yaw = mathf::Repeat(yaw, 360);
  Place();
}

Routine CameraRig::FollowPhysics() {
  // The character moves in the physics step, after the late updates: follow it there too, so the
  // picture never trails a step behind.
  while (true) {
    co_await NextPhysicsStep();
    Place();
  }
}

void CameraRig::Place() {
  if (!target) return;
  Quaternion rotation = Quaternion::Euler(pitch, yaw, 0);
  Vector3 pivot = target->position() + Vector3{0, height, 0};
  Vector3 shoulder = pivot + rotation * Vector3{shoulderOffset, 0, 0};
  float wanted = aiming ? aimDistance : distance;
  float dt = Time::unscaledDeltaTime();
  currentDistance_ = mathf::Lerp(currentDistance_, wanted, 8 * dt);
  float reach = currentDistance_;
  // A wall between the shoulder and the camera pulls the camera in front of it.
  RaycastHit hit;
  Vector3 back = rotation * Vector3::Back();
  if (Physics::Raycast(shoulder, back, hit, reach + collisionRadius, collisionMask, QueryTriggers::kIgnore))
    reach = std::max(0.15f, hit.distance - collisionRadius);
  transform().SetPosition(shoulder + back * reach);
  transform().SetRotation(rotation);
}

void CameraRig::SlowMotion(float timeScale, float seconds) {
  if (!isActiveAndEnabled()) return;  // no routine could end it
  if (slowMotion_) StopRoutine(slowMotion_);
  slowMotionLease_ = TimeScaleLease::Acquire(*this, timeScale);
  slowMotion_ = StartRoutine(SlowMotionRoutine(seconds));
}

void CameraRig::OnDisable() {
  slowMotionLease_.Release();
}

Routine CameraRig::SlowMotionRoutine(float seconds) {
  co_await SecondsRealtime(seconds);
  slowMotionLease_.Release();
  slowMotion_ = {};
}

}  // namespace velorand::tps
