// Drives the car it sits on: along a path of waypoints at a target speed, slowing for the corners
// ahead, or after a target object. Enable and disable the component to switch it on and off; while
// enabled it owns the car's inputs.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand {
class Transform;
}

namespace velorand::car {

class CarController;

class CarAIController : public Component {
 public:
  enum class Mode { kFollowWaypoints, kChaseTarget };

  Mode mode = Mode::kFollowWaypoints;
  std::vector<Vector3> waypoints;     // world positions in driving order
  Ref<Transform> waypointsContainer;  // or: its children, in order, read when the path is refreshed
  bool loop = true;                   // after the last waypoint, on to the first
  float targetSpeed = 60;             // km/h on the straights
  Ref<Transform> target;              // chased in kChaseTarget
  float stopDistance = 8;             // chase: stop this close to the target, m
  float cornerAcceleration = 6.5f;    // m/s² of sideways pull it allows itself in corners
  float brakingDeceleration = 5;      // m/s² it plans its braking with
  // Chase: look out for other cars ahead on the way to the target and go round them where there is
  // room, or slow down behind them where there is none.
  bool avoidCars = false;

  // Reads the path again from `waypoints` or the container: after changing either once it has
  // started (a path still empty is read on the first step).
  void RefreshPath();
  int currentWaypoint() const { return next_; }
  int laps() const { return laps_; }
  const std::vector<Vector3>& path() const { return path_; }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void FollowPath(CarController& car);
  void Chase(CarController& car);
  void Steer(CarController& car, Vector3 aim, float lookAhead);
  // Moves `aim` to one side of a car ahead within `reach`, or lowers `speedKmh` to stay behind it.
  void AvoidCarsAhead(CarController& car, float reach, Vector3& aim, float& speedKmh);
  void HoldSpeed(CarController& car, float desiredKmh);
  Vector3 PathPoint(int index) const;
  int PointCount() const { return static_cast<int>(path_.size()); }

  Ref<CarController> car_;
  std::vector<Vector3> path_;
  int segment_ = 0;  // the path segment the car is on: from point segment_ to the next
  int next_ = 0;
  int laps_ = 0;
  bool finished_ = false;
};

}  // namespace velorand::car
