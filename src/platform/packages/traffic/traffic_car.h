// A traffic car: drives the car package's controller on its object along the lanes of the road
// graph, turning at junctions, stopping at red signals and giving way, keeping its distance to
// whatever is ahead (cars, people, the player). Its engine torque sets how hard it may pull: at the
// full 500 it cruises at `cruiseSpeed`, less torque means a slower car. A brake stretch of the lane it
// is on lowers the torque while the car is on it (the city's brake zones use 100).
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::car {
class CarController;
}

namespace velorand::traffic {

class TrafficRegistry;

class RoadGraph;

class TrafficCar : public Component {
 public:
  static constexpr float kFullTorque = 500;

  float engineTorque = kFullTorque;
  float cruiseSpeed = 45;  // km/h on an open road at full torque
  float turnSpeed = 18;    // km/h through a turn
  float gap = 3;           // m kept between bumpers when stopped behind something
  float deceleration = 4;  // m/s² it plans its stops with

  void SetEngineTorque(float torque) { engineTorque = torque; }
  // The torque it pulls with in this physics step: `engineTorque`, or less on a brake stretch.
  float currentTorque() const { return torque_; }

  // Forgets the last drive before the car is used again, so that it starts as a new car would: full
  // torque, no lane, no route, not stuck. What its maker gave it (speeds, gap, look) stays.
  void ResetForReuse();

  // Puts the car on a lane `along` metres past its start, at rest, and plans its way from there.
  void PlaceOnLane(int lane, float along);

  int lane() const { return lane_; }
  int nextLane() const { return next_; }
  bool turning() const { return onTurn_; }
  // Distance from the car to the line it follows (its lane or its turn), m.
  float offPath() const { return offPath_; }
  // Seconds it has stood still while it wanted to move (held by nothing it knows of).
  float stuckTime() const { return stuck_; }
  float halfLength() const { return halfLength_; }
  float halfWidth() const { return halfWidth_; }
  car::CarController* controller() const { return car_.get(); }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void SetLane(int lane);
  void BuildRoute();
  void ChooseNext();
  Vector3 PointAhead(float distance) const;
  float DesiredSpeed(const RoadGraph& graph, Vector3 position, Vector3 heading, float speed);
  bool MayEnter(const RoadGraph& graph, float speed, float toStop) const;
  float ObstacleSpeed(Vector3 position, Vector3 heading) const;

  TrafficRegistry& Registry() const;
  mutable TrafficRegistry* registry_ = nullptr;  // found on first use
  Ref<car::CarController> car_;
  float baseTorque_ = 0;
  float torque_ = kFullTorque;
  int lane_ = -1, next_ = -1;
  bool onTurn_ = false;
  bool committed_ = false;      // past the stop line: it clears the junction whatever the signal says
  std::vector<Vector3> route_;  // the lane, the turn and the next lane, as a polyline
  int segment_ = 0;
  int turnEnd_ = 0;  // index of the route point where the next lane starts
  float offPath_ = 0;
  float stuck_ = 0;
  float halfLength_ = 2.2f, halfWidth_ = 0.9f;
};

}  // namespace velorand::traffic
