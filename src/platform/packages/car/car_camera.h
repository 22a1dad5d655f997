// The chase camera of the player's car: it trails behind and above the car, turning after it with a
// little lag. It moves right after each physics step, so it is never a step behind the car it shows.
// It keeps out of everything solid between it and the car (walls, poles, other cars, people), pulling
// in at once and easing back out once the way is clear, and never closer than just above the car's
// roof. Reversing for a moment turns it round to look back over the bonnet. Put it on the camera's
// object.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace velorand {
class Collider;
}

namespace velorand::car {

class CarController;

// `place`, or the nearest point before the fixed world's colliders on the way from `pivot` to it,
// keeping `radius` from them (never nearer than 0.3 m to the pivot). Moving bodies (cars, loose
// things) are passed through: a camera that framed its own car would otherwise stop at its paint.
Vector3 UnobstructedPlace(Vector3 pivot, Vector3 place, float radius);

class CarCamera : public Component {
 public:
  Ref<CarController> playerCar;  // empty: the active player vehicle
  float distance = 6.5f;         // behind the car, m
  float height = 2.2f;           // above the car's origin, m
  float lookAtHeight = 1.0f;     // the point it looks at, above the car's origin
  float positionDamping = 6;     // per second: how quickly it closes on its place
  float rotationDamping = 3;     // per second: how quickly it swings round behind the car
  // The least room it keeps round itself, m; it keeps more when the camera's near plane needs it,
  // so the near plane never cuts what the camera stopped short of.
  float radius = 0.3f;
  float recoverRate = 6;       // per second: how quickly it eases back out after pulling in (~0.5 s)
  float roofClearance = 0.4f;  // pulled in all the way, it stays this far above the roof, m
  float lookBackDelay = 0.3f;  // s of reversing before it turns round
  float lookBackSpeed = 1.5f;  // m/s: slower reversing (or rolling) does not turn it

  // Puts the camera at its place behind the car at once (after a teleport or a change of car).
  void SnapToTarget();

  // `place`, or the nearest point towards `pivot` where a sphere of ClipRadius() is clear of every
  // solid collider but the player's car and those inside it. Triggers do not count.
  Vector3 Unobstructed(Vector3 pivot, Vector3 place) const;
  // The room the camera keeps round itself: enough that its near plane stays in free space.
  float ClipRadius() const;
  bool lookingBack() const { return lookingBack_; }

  void OnEnable() override;
  // A disabled chase camera leaves the camera alone (another view has it); its follow routine would
  // otherwise go on placing it after every physics step.
  void OnDisable() override;

 private:
  Routine Follow();
  void Place(float dt, bool snap);
  // The distance from `pivot` along `dir` (unit) the camera may go, at most `length`.
  float ClearDistance(Vector3 pivot, Vector3 dir, float length, float room) const;
  bool Blocks(const Collider* collider) const;
  bool Crowded(Vector3 at, float room) const;
  // Lifts `at` above the car's roof when it would be inside the car's bounds.
  Vector3 AboveTheCar(Vector3 at, float room) const;
  void ReportClipping();
  CarController* Target() const;
  float yaw_ = 0;
  bool placed_ = false;
  Vector3 follow_;       // the place it trails to, before anything in the way pulls it in
  float allowed_ = 0;    // how far from the look-at point it may be now, eased out after a pull-in
  float reversing_ = 0;  // s the car has been reversing
  bool lookingBack_ = false;
  bool clipping_ = false;  // whether the near plane was in a car or a person on the last step
};

}  // namespace velorand::car
