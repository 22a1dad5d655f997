/*
 * Turns a stored yaw and pitch into a camera pose and an aim point. The aim methods only change
 * the two angles; Refresh applies them on enabling and in every late update. It casts outward from
 * the pivot to place the camera, then along the view from where the camera ended up, so the second
 * cast depends on the first.
 */
#include "platform/packages/tank/tank_camera_rig.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::tank {

void TankCameraRig::AddAim(float yawDeg, float pitchDeg) {
  // One bad value drops the whole step, while SetAim would still take the good one.
  if (!std::isfinite(yawDeg) || !std::isfinite(pitchDeg)) return;
  SetAim(yaw_ + yawDeg, pitch_ + pitchDeg);
}

void TankCameraRig::SetAim(float yawDeg, float pitchDeg) {
  // Wraps into -180 up to 180: a yaw of 190 becomes -170.
  if (std::isfinite(yawDeg)) yaw_ = mathf::Repeat(yawDeg + 180, 360) - 180;
  if (std::isfinite(pitchDeg)) pitch_ = mathf::Clamp(pitchDeg, minPitch, maxPitch);
}

void TankCameraRig::ResetBehindTarget() {
  float yaw = 0;
  if (target) {
    const Vector3 f = target->forward();
    // A hull pointing straight up or down has no heading, so yaw stays 0.
    if (f.x * f.x + f.z * f.z > 1e-6f) yaw = std::atan2(f.x, f.z) * kRad2Deg;
  }
  SetAim(yaw, 0);
}

void TankCameraRig::OnEnable() {
  ResetBehindTarget();
  Refresh();
}

bool TankCameraRig::Cast(Vector3 from, Vector3 direction, float length, float& distance) const {
  for (const RaycastHit& hit :
       Physics::world().RaycastAll(from, direction, length, viewMask, QueryTriggers::kIgnore)) {
    // Taking the first remaining hit as the nearest relies on hits arriving in order of distance.
    if (ignore && hit.rigidbody() == ignore.get()) continue;
    distance = hit.distance;
    return true;
  }
  return false;
}

void TankCameraRig::Refresh() {
  if (!target) return;
  const Vector3 pivot = target->position() + Vector3::Up() * pivotHeight;
  const Quaternion look = Quaternion::Euler(-pitch_, yaw_, 0);
  const Vector3 forward = look * Vector3::Forward();
  // Behind along the aim and up: looking down at the pivot from there would hide the aim under the
  // turret, so the camera keeps looking along the aim instead.
  Vector3 offset = forward * -distance + Vector3::Up() * height;
  const float length = offset.Magnitude();
  const Vector3 outward = offset / length;
  float blocked = length;
  // The cast runs past the camera by the padding, so a wall just behind it also counts: with
  // length 12.24 and padding 0.4, a wall at 12.4 pulls the camera in to 12.0.
  occluded_ = Cast(pivot, outward, length + wallPadding, blocked);
  if (occluded_) offset = outward * std::max(0.0f, blocked - wallPadding);
  const Vector3 at = pivot + offset;
  transform().SetPositionAndRotation(at, look);

  float reach = aimRange;
  aimPoint_ = Cast(at, forward, aimRange, reach) ? at + forward * reach : at + forward * aimRange;
}

void TankCameraRig::LateUpdate() {
  Refresh();
}

}  // namespace velorand::tank
