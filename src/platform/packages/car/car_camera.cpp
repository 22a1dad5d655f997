#include "platform/packages/car/car_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace velorand::car {

namespace {

// Pulled in, the camera stops this much short of what is in the way, beyond its own room.
constexpr float kMargin = 0.1f;
// The step it backs off by when its place overlaps something the rays did not see (a person
// standing against the car, a car alongside the line of sight).
constexpr float kBackOff = 0.2f;
// How steeply the least height over the car falls away beyond its footprint (height per distance).
constexpr float kRoofSlope = 0.5f;
// How many back-off steps it may rise above the roof to get clear of what lies on it.
constexpr int kRoofRises = 10;

// How far a sphere of `room` may go from `pivot` along `dir` (unit), at most `length`, before the first
// collider that `blocks` says stops it, less `margin`: nine rays, the centre and eight round it at the
// sphere's room, so a thin pole or a person's shoulder cannot slip between them.
template <typename BlocksFn>
float ClearAlong(Vector3 pivot, Vector3 dir, float length, float room, float margin, BlocksFn&& blocks) {
  const Vector3 side = Vector3::Cross(Vector3::Up(), dir).Normalized(), up = Vector3::Cross(dir, side);
  const float diagonal = room * 0.7071f;
  float nearest = length;
  for (Vector3 offset : {Vector3{}, side * room, side * -room, up * room, up * -room, (side + up) * diagonal,
                         (side - up) * diagonal, (up - side) * diagonal, (side + up) * -diagonal}) {
    for (const RaycastHit& hit :
         Physics::world().RaycastAll(pivot + offset, dir, length, kAllLayers, QueryTriggers::kIgnore)) {
      if (!blocks(hit)) continue;
      nearest = std::min(nearest, hit.distance - room - margin);
      break;
    }
  }
  return nearest;
}

}  // namespace

Vector3 UnobstructedPlace(Vector3 pivot, Vector3 place, float radius) {
  const Vector3 toPlace = place - pivot;
  const float length = toPlace.Magnitude();
  if (length < 1e-3f) return place;
  const Vector3 dir = toPlace / length;
  // Cars and loose things move: only the fixed world stops this camera.
  const float clear =
      ClearAlong(pivot, dir, length, radius, 0, [](const RaycastHit& hit) { return !hit.rigidbody(); });
  return pivot + dir * std::max(clear, 0.3f);
}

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

float CarCamera::ClipRadius() const {
  float near = 0.3f, fov = 60, aspect = 16.0f / 9;
  if (const auto* camera = gameObject().GetComponent<render::Camera>()) {
    near = camera->nearClipPlane;
    fov = camera->fieldOfView;
    // Without a window yet the aspect is unknown: a wide screen's is the safe guess.
    aspect = std::max(camera->aspect(), aspect);
  }
  // The sphere round the camera that holds the whole near plane and the pyramid in front of it.
  const float halfHeight = near * std::tan(fov * 0.5f * kDeg2Rad), halfWidth = halfHeight * aspect;
  return std::max(radius, std::sqrt(near * near + halfHeight * halfHeight + halfWidth * halfWidth));
}

bool CarCamera::Blocks(const Collider* collider) const {
  if (!collider || collider->isTrigger) return false;
  const CarController* car = Target();
  // The player's own car, and the driver inside it, are what the camera looks at.
  return !car || !collider->transform().IsChildOf(car->transform());
}

bool CarCamera::Crowded(Vector3 at, float room) const {
  for (const Collider* c : Physics::world().OverlapSphere(at, room, kAllLayers, QueryTriggers::kIgnore))
    if (Blocks(c)) return true;
  return false;
}

float CarCamera::ClearDistance(Vector3 pivot, Vector3 dir, float length, float room) const {
  float nearest = ClearAlong(pivot, dir, length, room, kMargin,
                             [this](const RaycastHit& hit) { return Blocks(hit.collider); });
  nearest = std::max(nearest, 0.0f);
  // A ray that starts inside a collider does not see it: back off while the place itself overlaps.
  while (nearest > 0 && Crowded(pivot + dir * nearest, room))
    nearest = std::max(nearest - kBackOff, 0.0f);
  return nearest;
}

Vector3 CarCamera::AboveTheCar(Vector3 at, float room) const {
  const CarController* car = Target();
  if (!car) return at;
  bool any = false;
  Vector3 lo, hi;
  for (const Collider* c : car->gameObject().GetComponentsInChildren<Collider>()) {
    if (c->isTrigger) continue;
    Vector3 cmin, cmax;
    c->GetBounds(cmin, cmax);
    lo = any ? Vector3::Min(lo, cmin) : cmin;
    hi = any ? Vector3::Max(hi, cmax) : cmax;
    any = true;
  }
  if (!any) return at;
  // Over the car's footprint (and the camera's room round it) the camera stays above the roof;
  // beyond it that floor slopes down, so easing out from over the roof glides down onto the line
  // of sight instead of dropping onto it.
  const float dx = std::max({lo.x - room - at.x, at.x - hi.x - room, 0.0f});
  const float dz = std::max({lo.z - room - at.z, at.z - hi.z - room, 0.0f});
  const float floor = hi.y + room + roofClearance - kRoofSlope * std::sqrt(dx * dx + dz * dz);
  if (at.y >= floor) return at;
  const float lift = floor - at.y;
  RaycastHit hit;
  float up = lift;
  if (Physics::world().Raycast(at, Vector3::Up(), hit, lift + room, kAllLayers, QueryTriggers::kIgnore) &&
      Blocks(hit.collider))
    up = std::max(hit.distance - room - kMargin, 0.0f);
  at.y += up;
  // Something lying on the roof (a person thrown onto it): higher still, while the sky is open.
  for (int rise = 0; rise < kRoofRises && Crowded(at, room); ++rise) {
    if (Physics::world().Raycast(at, Vector3::Up(), hit, kBackOff + room, kAllLayers,
                                 QueryTriggers::kIgnore) &&
        Blocks(hit.collider) && !hit.rigidbody())
      break;
    at.y += kBackOff;
  }
  return at;
}

Vector3 CarCamera::Unobstructed(Vector3 pivot, Vector3 place) const {
  const Vector3 toPlace = place - pivot;
  const float length = toPlace.Magnitude();
  if (length < 1e-3f) return place;
  const Vector3 dir = toPlace / length;
  const float room = ClipRadius();
  return AboveTheCar(pivot + dir * ClearDistance(pivot, dir, length, room), room);
}

void CarCamera::Place(float dt, bool snap) {
  CarController* car = Target();
  if (!car) return;
  Transform& t = car->transform();
  Vector3 carPosition = t.position();
  Vector3 forward = t.forward();

  // Reversing for a moment turns the camera round; driving forward turns it back.
  const float along = car->ForwardSpeed();
  if (along < -lookBackSpeed) {
    reversing_ += dt;
    if (reversing_ >= lookBackDelay) lookingBack_ = true;
  } else {
    reversing_ = 0;
    if (along > lookBackSpeed) lookingBack_ = false;
  }

  float heading = std::atan2(forward.x, forward.z) * kRad2Deg + (lookingBack_ ? 180.0f : 0.0f);
  float turn = snap ? 1.0f : 1.0f - std::exp(-rotationDamping * dt);
  float move = snap ? 1.0f : 1.0f - std::exp(-positionDamping * dt);
  yaw_ = snap ? heading : mathf::LerpAngle(yaw_, heading, turn);
  Vector3 behind = Quaternion::AngleAxis(yaw_, Vector3::Up()) * Vector3::Back();
  Vector3 wanted = carPosition + behind * distance + Vector3{0, height, 0};
  const Vector3 pivot = carPosition + Vector3{0, lookAtHeight, 0};
  follow_ = snap ? wanted : Vector3::LerpUnclamped(follow_, wanted, move);

  Vector3 toFollow = follow_ - pivot;
  const float length = toFollow.Magnitude();
  Vector3 at = follow_;
  if (length > 1e-3f) {
    const Vector3 dir = toFollow / length;
    const float room = ClipRadius();
    const float clear = ClearDistance(pivot, dir, length, room);
    // Pulls in at once; eases back out, never past what is clear now.
    if (snap || clear < allowed_)
      allowed_ = clear;
    else
      allowed_ += (clear - allowed_) * (1.0f - std::exp(-recoverRate * dt));
    at = AboveTheCar(pivot + dir * allowed_, room);
  }
  transform().SetPosition(at);
  transform().LookAt(pivot);
  placed_ = true;
  ReportClipping();
}

void CarCamera::ReportClipping() {
  // A check on what the player would see: the near plane inside another car or a person.
  const float room = ClipRadius() * 0.9f;
  const Collider* inside = nullptr;
  for (const Collider* c :
       Physics::world().OverlapSphere(transform().position(), room, kAllLayers, QueryTriggers::kIgnore))
    if (Blocks(c) && c->attachedRigidbody()) {
      inside = c;
      break;
    }
  if (inside && !clipping_) log::Warning("The chase camera is inside \"" + inside->gameObject().name + "\"");
  clipping_ = inside != nullptr;
}

}  // namespace velorand::car
