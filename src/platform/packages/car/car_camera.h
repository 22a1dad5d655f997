// The chase camera of the player's car: it trails behind and above the car, turning after it with a
// little lag. It moves right after each physics step, so it is never a step behind the car it shows.
// It keeps out of walls, trunks and poles between it and the car. Put it on the camera's object.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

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
  float radius = 0.3f;           // how close it comes to a wall, a trunk or a pole, m

  // Puts the camera at its place behind the car at once (after a teleport or a change of car).
  void SnapToTarget();

  void OnEnable() override;
  // A disabled chase camera leaves the camera alone (another view has it); its follow routine would
  // otherwise go on placing it after every physics step.
  void OnDisable() override;

 private:
  Routine Follow();
  void Place(float dt, bool snap);
  CarController* Target() const;
  float yaw_ = 0;
  bool placed_ = false;
};

}  // namespace velorand::car
