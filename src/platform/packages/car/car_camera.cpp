#include "platform/packages/car/car_camera.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"

namespace velorand::car {

void CarCamera::OnEnable() {
  placed_ = false;
  StartRoutine(Follow());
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
  transform().SetPosition(Vector3::LerpUnclamped(transform().position(), wanted, move));
  transform().LookAt(carPosition + Vector3{0, lookAtHeight, 0});
  placed_ = true;
}

}  // namespace velorand::car
