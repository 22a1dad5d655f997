#include "platform/packages/car/car_ai_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car/car_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::car {

namespace {

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// Closest point to p on the segment a-b (on the ground plane), as a fraction along it.
float Project(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = Flat(b - a);
  float length2 = ab.SqrMagnitude();
  if (length2 < kEpsilon) return 0;
  return mathf::Clamp01(Vector3::Dot(Flat(p - a), ab) / length2);
}

constexpr float kWheelbase = 2.65f;        // for the steering geometry; close enough for any car
constexpr float kExitAcceleration = 3.0f;  // m/s² it allows itself out of a corner
constexpr float kSwerveAngle = 20;         // degrees off its heading it looks for a way round
constexpr float kFollowGap = 6;            // m it keeps behind a car it cannot pass

}  // namespace

void CarAIController::Awake() {
  car_ = gameObject().GetComponent<CarController>();
  RefreshPath();
}

void CarAIController::OnEnable() {
  finished_ = false;
}

void CarAIController::RefreshPath() {
  path_ = waypoints;
  if (path_.empty() && waypointsContainer) {
    for (Transform* child : waypointsContainer->children())
      path_.push_back(child->position());
  }
  segment_ = 0;
  next_ = path_.size() > 1 ? 1 : 0;
  finished_ = false;
}

Vector3 CarAIController::PathPoint(int index) const {
  int n = PointCount();
  if (loop) return path_[((index % n) + n) % n];
  return path_[std::clamp(index, 0, n - 1)];
}

void CarAIController::FixedUpdate() {
  if (!car_) car_ = gameObject().GetComponent<CarController>();
  CarController* car = car_.get();
  if (!car) return;
  if (path_.empty() && mode == Mode::kFollowWaypoints) RefreshPath();
  car->handbrakeInput = 0;
  car->boostInput = 1;
  if (mode == Mode::kChaseTarget) {
    Chase(*car);
  } else {
    FollowPath(*car);
  }
}

void CarAIController::OnDisable() {
  if (CarController* car = car_.get()) {
    car->throttleInput = car->brakeInput = car->steerInput = car->handbrakeInput = 0;
    car->boostInput = 1;
  }
}

void CarAIController::FollowPath(CarController& car) {
  int n = PointCount();
  if (n < 2 || finished_) {
    car.throttleInput = car.steerInput = 0;
    car.brakeInput = 0;
    car.handbrakeInput = 1;
    return;
  }
  Vector3 position = car.transform().position();
  int segments = loop ? n : n - 1;

  // Keep to the segment the car is on: look a few ahead for one it is now closer to.
  auto distanceTo = [&](int s) {
    Vector3 a = PathPoint(s), b = PathPoint(s + 1);
    float t = Project(position, a, b);
    return Vector3::Distance(Flat(position), Flat(Vector3::LerpUnclamped(a, b, t)));
  };
  float best = distanceTo(segment_);
  int bestSegment = segment_;
  for (int step = 1; step <= 3; ++step) {
    int s = segment_ + step;
    if (!loop && s >= segments) break;
    float d = distanceTo(s % segments);
    if (d < best) {
      best = d;
      bestSegment = s % segments;
    }
  }
  if (bestSegment != segment_) {
    if (bestSegment < segment_) ++laps_;
    segment_ = bestSegment;
  }
  next_ = (segment_ + 1) % n;
  if (!loop && segment_ == segments - 1 &&
      Project(position, PathPoint(segment_), PathPoint(segment_ + 1)) >= 1) {
    finished_ = true;
    return;
  }

  // Aim at the point a look-ahead distance further along the path.
  float v = std::fabs(car.ForwardSpeed());
  float lookAhead = std::clamp(3 + 0.45f * v, 4.0f, 15.0f);
  Vector3 a = PathPoint(segment_), b = PathPoint(segment_ + 1);
  float t = Project(position, a, b);
  Vector3 from = Vector3::LerpUnclamped(a, b, t);
  float left = lookAhead;
  int s = segment_;
  Vector3 aim = from;
  while (true) {
    Vector3 end = PathPoint(s + 1);
    float length = Vector3::Distance(Flat(aim), Flat(end));
    if (length >= left || (!loop && s + 1 >= n - 1)) {
      aim = length > kEpsilon ? aim + (end - aim) * std::min(1.0f, left / length) : end;
      break;
    }
    left -= length;
    aim = end;
    ++s;
  }
  Steer(car, aim, lookAhead);

  // Speed: the straight-line target, lowered for every corner ahead within braking reach and for the
  // corner just passed, out of which it accelerates gently.
  auto cornerSpeed = [&](int vertex) {
    Vector3 in = Flat(PathPoint(vertex) - PathPoint(vertex - 1));
    Vector3 out = Flat(PathPoint(vertex + 1) - PathPoint(vertex));
    float turn = Vector3::Angle(in, out) * kDeg2Rad;
    if (turn < 0.05f) return 1e9f;
    float radius = 6.0f / std::tan(std::min(turn, 2.8f) * 0.5f);
    return std::sqrt(cornerAcceleration * radius);
  };
  float desired = targetSpeed / 3.6f;
  if (loop || segment_ > 0) {
    float since = Vector3::Distance(Flat(position), Flat(a));
    float exit = cornerSpeed(segment_);
    desired = std::min(desired, std::sqrt(exit * exit + 2 * kExitAcceleration * since));
  }
  float horizon = v * v / (2 * brakingDeceleration) + 20;
  float distance = Vector3::Distance(Flat(position), Flat(PathPoint(segment_ + 1)));
  for (int k = 1; k <= n && distance < horizon; ++k) {
    int corner = segment_ + k;
    if (!loop && corner >= n - 1) {
      desired = std::min(desired, std::sqrt(2 * brakingDeceleration * distance));  // stop at the end
      break;
    }
    float entry = cornerSpeed(corner);
    desired = std::min(desired, std::sqrt(entry * entry + 2 * brakingDeceleration * distance));
    distance += Vector3::Distance(Flat(PathPoint(corner)), Flat(PathPoint(corner + 1)));
  }
  HoldSpeed(car, desired * 3.6f);
}

void CarAIController::Chase(CarController& car) {
  Transform* goal = target.get();
  if (!goal) {
    car.throttleInput = car.steerInput = car.brakeInput = 0;
    car.handbrakeInput = 1;
    return;
  }
  Vector3 position = car.transform().position();
  float distance = Vector3::Distance(Flat(position), Flat(goal->position()));
  Vector3 aim = goal->position();
  float limit = targetSpeed;
  // What stands at the target is what it chases, not in its way.
  if (avoidCars) AvoidCarsAhead(car, distance - stopDistance, aim, limit);
  Steer(car, aim, std::max(4.0f, Vector3::Distance(Flat(position), Flat(aim))));
  if (distance < stopDistance) {
    float v = std::fabs(car.ForwardSpeed());
    car.throttleInput = 0;
    car.brakeInput = v > 0.5f ? 1.0f : 0.0f;  // held at a standstill it would reverse
    car.handbrakeInput = v > 0.5f ? 0.0f : 1.0f;
    return;
  }
  float slowIn = std::sqrt(2 * brakingDeceleration * (distance - stopDistance)) * 3.6f;
  HoldSpeed(car, std::min(limit, slowIn));
}

void CarAIController::AvoidCarsAhead(CarController& car, float reach, Vector3& aim, float& speedKmh) {
  const Transform& t = car.transform();
  const float v = std::fabs(car.ForwardSpeed());
  const float range = std::min(reach, v * v / (2 * brakingDeceleration) + 15);
  if (range <= 1) return;
  const Vector3 forward = Flat(t.forward()).Normalized(), right{forward.z, 0, -forward.x};
  const Vector3 front = t.position() + forward * 2.4f + Vector3{0, 0.7f, 0};
  // The nearest other car within `length` along `direction` from `origin`, and the nearest of anything.
  auto look = [&](Vector3 origin, Vector3 direction, float length, float& anything) -> CarController* {
    anything = length;
    for (const RaycastHit& hit :
         Physics::world().RaycastAll(origin, direction, length, kAllLayers, QueryTriggers::kIgnore)) {
      CarController* other =
          hit.collider ? hit.collider->gameObject().GetComponentInParent<CarController>() : nullptr;
      if (other == &car) continue;
      anything = std::min(anything, hit.distance);
      if (other) return other;
      break;  // a wall or a kerb first: no car behind it is in the way
    }
    return nullptr;
  };
  float blockedAt = range;
  CarController* ahead = nullptr;
  for (float side : {0.0f, -0.9f, 0.9f}) {
    float free = range;
    if (CarController* other = look(front + right * side, forward, range, free); other && free < blockedAt) {
      blockedAt = free;
      ahead = other;
    }
  }
  if (!ahead) return;
  // A way round: the side with the longer clear view past it.
  float bestFree = 0, bestSign = 0;
  for (float sign : {-1.0f, 1.0f}) {
    Vector3 direction = Quaternion::AngleAxis(sign * kSwerveAngle, Vector3::Up()) * forward;
    float free = range;
    look(front, direction, range, free);
    if (free > bestFree) {
      bestFree = free;
      bestSign = sign;
    }
  }
  if (bestFree > blockedAt + 5) {
    aim = front +
          Quaternion::AngleAxis(bestSign * kSwerveAngle, Vector3::Up()) * forward * std::max(8.0f, blockedAt);
    return;
  }
  // No room: keep a gap behind it, at its speed.
  const Rigidbody* body = ahead->rigidbody();
  float theirs = body ? std::max(0.0f, Vector3::Dot(body->velocity(), forward)) : 0;
  float room = std::max(0.0f, blockedAt - kFollowGap);
  speedKmh = std::min(speedKmh, std::sqrt(theirs * theirs + 2 * brakingDeceleration * room) * 3.6f);
}

void CarAIController::Steer(CarController& car, Vector3 aim, float lookAhead) {
  Vector3 local = car.transform().InverseTransformPoint(aim);
  float alpha = std::atan2(local.x, std::max(0.01f, local.z));
  if (local.z < 0) alpha = local.x >= 0 ? kPi * 0.5f : -kPi * 0.5f;  // behind: turn hard towards it
  // Pure pursuit: the wheel angle of the arc through the aim point.
  float wheelAngle = std::atan(2 * kWheelbase * std::sin(alpha) / std::max(1.0f, lookAhead)) * kRad2Deg;
  float limit = std::max(1.0f, car.SteerAngleLimit());
  car.steerInput = mathf::Clamp(wheelAngle / limit, -1.0f, 1.0f);
}

void CarAIController::HoldSpeed(CarController& car, float desiredKmh) {
  float now = car.ForwardSpeed() * 3.6f;
  car.handbrakeInput = 0;
  if (now < desiredKmh - 1) {
    car.throttleInput = mathf::Clamp((desiredKmh - now) / 8.0f, 0.15f, 1.0f);
    car.brakeInput = 0;
  } else if (now > desiredKmh + 1) {
    car.throttleInput = 0;
    car.brakeInput = mathf::Clamp((now - desiredKmh) / 6.0f, 0.1f, 1.0f);
  } else {
    car.throttleInput = 0.15f;
    car.brakeInput = 0;
  }
}

}  // namespace velorand::car
