// The third-person camera rig: orbits the character at a distance over its shoulder, turned by the
// look input, pulled in when a wall stands between the character and the camera, zoomed in while
// aiming. It also owns the game's short slow-motion moments. Put it on the camera's object.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"

namespace velorand::tps {

class TpsInput;

class CameraRig : public Component {
 public:
  Ref<Transform> target;  // the character
  Ref<TpsInput> input;    // empty: TpsInput::Instance
  float distance = 3.2f;  // orbit distance, m
  float aimDistance = 1.8f;
  float height = 1.65f;          // the orbit's pivot above the character's feet
  float shoulderOffset = 0.75f;  // to the right of the character
  float sensitivity = 3.0f;      // degrees per unit of look input
  float minPitch = -35, maxPitch = 70;
  float pitch = 12;  // degrees down; punches and recoil kick it
  float yaw = 0;
  bool aiming = false;
  bool shakeWhenShooting = true;
  float shakeSensitivity = 0.4f;
  float collisionRadius = 0.2f;  // how far from a wall the camera stays
  std::uint32_t collisionMask = 0xFFFFFFFFu;

  // Slows the game to `timeScale` for `seconds` of real time, then back to normal speed. The slow
  // motion is a lease of the rig: it also ends when the rig is disabled, hidden or destroyed (getting
  // into a car hides it), so it can never outlast the routine that would have ended it.
  void SlowMotion(float timeScale, float seconds);
  // Puts the camera behind the character at once.
  void SnapBehind();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Routine FollowPhysics();
  Routine SlowMotionRoutine(float seconds);
  void Place();
  float currentDistance_ = 3.2f;
  RoutineHandle slowMotion_;
  TimeScaleLease slowMotionLease_;
};

}  // namespace velorand::tps
