// The tank's own chase camera. It orbits a point above the turret at the player's aim: the aim's yaw
// (world degrees) and pitch turn the camera round the tank, behind and above the turret, and the
// camera looks along the aim. The aim point is whatever solid thing lies under the screen's centre
// (the tank itself excepted), or a point far along the view. A wall between the turret and the
// camera pulls the camera in front of it; triggers do not.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand {
class Rigidbody;
}

namespace velorand::tank {

class TankCameraRig : public Component {
 public:
  Ref<Transform> target;     // the tank's hull
  Ref<Rigidbody> ignore;     // the tank's body: its own boxes neither block the view nor take the aim
  float pivotHeight = 2.6f;  // m above the hull's origin the camera orbits round
  float distance = 12;       // m behind the pivot
  float height = 2.4f;       // m above it
  float minPitch = -12, maxPitch = 30;  // degrees the aim may look down or up
  float aimRange = 600;                 // m: with nothing under the centre, the aim point is this far out
  float wallPadding = 0.4f;             // m kept between a blocking wall and the camera
  std::uint32_t viewMask = 0xFFFFFFFFu;

  float aimYaw() const { return yaw_; }
  float aimPitch() const { return pitch_; }
  // Where the player aims (refreshed every late update).
  Vector3 aimPoint() const { return aimPoint_; }
  // The camera was pulled in by a wall in the last update.
  bool occluded() const { return occluded_; }

  // Turns the aim by degrees (right and up positive), the pitch kept within its range.
  void AddAim(float yawDeg, float pitchDeg);
  void SetAim(float yawDeg, float pitchDeg);
  // Aims straight ahead of the hull, level.
  void ResetBehindTarget();

  void OnEnable() override;
  void LateUpdate() override;
  // Places the camera and finds the aim point now.
  void Refresh();

 private:
  // The nearest solid thing along the ray that is not the tank, within `length`.
  bool Cast(Vector3 from, Vector3 direction, float length, float& distance) const;
  float yaw_ = 0, pitch_ = 0;
  Vector3 aimPoint_;
  bool occluded_ = false;
};

}  // namespace velorand::tank
