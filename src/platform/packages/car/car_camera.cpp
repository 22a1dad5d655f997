#include "platform/packages/car/car_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/physics/physics_world.h"

namespace velorand::car {

void CarCamera::OnEnable() {
  placed_ = false;
  StartRoutine(Follow());
}

void CarCamera::OnDisable() {
  StopAllRoutines();
}

CarController* CarCamera::Target() const {
  return playerCar ? playerCar.get() : world().System<CarSceneManager>().activePlayerVehicle();
}

Routine CarCamera::Follow() {
  while (true) {
    co_await NextPhysicsStep();
    Place(Time::fixedDeltaTime(), !placed_);
  }
}

void CarCamera::SnapToTarget() {
  Place(0, true);
}

Vector3 UnobstructedPlace(Vector3 pivot, Vector3 place, float radius) {
  Vector3 toPlace = place - pivot;
  const float length = toPlace.Magnitude();
  if (length < 1e-3f) return place;
  const Vector3 dir = toPlace / length;
  const Vector3 side = Vector3::Cross(Vector3::Up(), dir).Normalized(), up = Vector3::Cross(dir, side);
  float nearest = length;
  // Five rays, the centre and four round it at the camera's radius: a thin pole cannot slip between.
  for (Vector3 offset : {Vector3{}, side * radius, side * -radius, up * radius, up * -radius}) {
    for (const RaycastHit& hit :
         Physics::world().RaycastAll(pivot + offset, dir, length, kAllLayers, QueryTriggers::kIgnore)) {
      if (hit.rigidbody()) continue;  // cars and loose things move: only the fixed world stops the camera
      nearest = std::min(nearest, hit.distance - radius);
      break;
    }
  }
  return pivot + dir * std::max(nearest, 0.3f);
}

void CarCamera::Place(float dt, bool snap) {
  CarController* car = Target();
  if (!car) return;
  Transform& t = car->transform();
  Vector3 carPosition = t.position();
  Vector3 forward = t.forward();
  float heading = std::atan2(forward.x, forward.z) * kRad2Deg;
  float turn = snap ? 1.0f : 1.0f - std::exp(-rotationDamping * dt);
  float move = snap ? 1.0f : 1.0f - std::exp(-positionDamping * dt);
  yaw_ = snap ? heading : mathf::LerpAngle(yaw_, heading, turn);
  Vector3 behind = Quaternion::AngleAxis(yaw_, Vector3::Up()) * Vector3::Back();
  Vector3 wanted = carPosition + behind * distance + Vector3{0, height, 0};
  const Vector3 pivot = carPosition + Vector3{0, lookAtHeight, 0};
  transform().SetPosition(
      UnobstructedPlace(pivot, Vector3::LerpUnclamped(transform().position(), wanted, move), radius));
  transform().LookAt(pivot);
  placed_ = true;
}

}  // namespace velorand::car
