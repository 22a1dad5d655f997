#include "platform/packages/traffic/traffic_car.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/packages/traffic/traffic_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace velorand::traffic {

namespace {

constexpr int kTurnSamples = 8;
constexpr float kWheelbase = 2.6f;
constexpr float kMinTorqueShare = 0.2f;

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}
Vector3 RightOf(Vector3 d) {
  return {d.z, 0, -d.x};
}

Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

// Along a segment a->b, the share of the way to the point's projection (unclamped).
float Along(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = Flat(b - a);
  float l2 = ab.SqrMagnitude();
  return l2 < 1e-6f ? 1.0f : Vector3::Dot(Flat(p - a), ab) / l2;
}

// How far a box of half sizes (length along `fwd`, width across) reaches along `axis`.
float Reach(Vector3 fwd, float halfLength, float halfWidth, Vector3 axis) {
  return std::fabs(Vector3::Dot(fwd, axis)) * halfLength +
         std::fabs(Vector3::Dot(RightOf(fwd), axis)) * halfWidth;
}

}  // namespace

TrafficRegistry& TrafficCar::Registry() const {
  // World systems live as long as their world: the pointer stays good for the component's life.
  if (!registry_) registry_ = &world().System<TrafficRegistry>();
  return *registry_;
}

void TrafficCar::Awake() {
  car_ = gameObject().GetComponent<car::CarController>();
  if (car_) baseTorque_ = car_->engineTorque;
  if (Transform* body = transform().Find("Body"))
    if (auto* box = body->gameObject().GetComponent<BoxCollider>()) {
      halfLength_ = box->size.z / 2;
      halfWidth_ = box->size.x / 2;
    }
}

void TrafficCar::OnEnable() {
  Registry().Add(*this);
}
void TrafficCar::OnDisable() {
  Registry().Remove(*this);
}

void TrafficCar::SetLane(int lane) {
  const int was = lane_;
  lane_ = lane;
  Registry().LaneChanged(*this, was, lane);
}

void TrafficCar::PlaceOnLane(int lane, float along) {
  const RoadGraph* graph = Registry().graph.get();
  if (!graph || lane < 0 || lane >= static_cast<int>(graph->lanes().size())) return;
  const Lane& l = graph->lanes()[lane];
  along = std::clamp(along, 0.0f, l.length);
  transform().SetPositionAndRotation(l.start + l.direction * along + Vector3{0, 0.05f, 0},
                                     Quaternion::LookRotation(l.direction));
  if (car_)
    if (Rigidbody* body = car_->rigidbody()) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
  SetLane(lane);
  Registry().Moved();
  committed_ = false;
  onTurn_ = false;
  stuck_ = 0;
  ChooseNext();
  BuildRoute();
}

void TrafficCar::ResetForReuse() {
  engineTorque = kFullTorque;
  torque_ = kFullTorque;
  SetLane(-1);
  next_ = -1;
  onTurn_ = committed_ = false;
  route_.clear();
  segment_ = turnEnd_ = 0;
  offPath_ = stuck_ = 0;
}

void TrafficCar::ChooseNext() {
  const RoadGraph* graph = Registry().graph.get();
  const std::vector<int>& choices = graph->lanes()[lane_].next;
  next_ = choices.empty()
              ? -1
              : choices[Random::RangeExclusive(kTrafficStream, 0, static_cast<int>(choices.size()))];
}

void TrafficCar::BuildRoute() {
  const RoadGraph* graph = Registry().graph.get();
  const Lane& l = graph->lanes()[lane_];
  route_.clear();
  route_.push_back(l.start);
  route_.push_back(l.end);
  segment_ = 0;
  if (next_ < 0) {
    turnEnd_ = static_cast<int>(route_.size());
    return;
  }
  Vector3 p0, p1, p2;
  graph->TurnCurve(lane_, next_, p0, p1, p2);
  for (int k = 1; k < kTurnSamples; ++k)
    route_.push_back(Bezier(p0, p1, p2, k / static_cast<float>(kTurnSamples)));
  turnEnd_ = static_cast<int>(route_.size());
  route_.push_back(graph->lanes()[next_].start);
  route_.push_back(graph->lanes()[next_].end);
}

Vector3 TrafficCar::PointAhead(float distance) const {
  Vector3 position = transform().position();
  int s = segment_;
  Vector3 a = route_[s], b = route_[s + 1];
  Vector3 at = Vector3::LerpUnclamped(a, b, std::clamp(Along(position, a, b), 0.0f, 1.0f));
  while (true) {
    Vector3 end = route_[s + 1];
    float length = Vector3::Distance(Flat(at), Flat(end));
    if (length >= distance || s + 2 >= static_cast<int>(route_.size()))
      return length > 1e-4f ? at + (end - at) * std::min(1.0f, distance / length) : end;
    distance -= length;
    at = end;
    ++s;
  }
}

bool TrafficCar::MayEnter(const RoadGraph& graph, float speed, float toStop) const {
  const Lane& l = graph.lanes()[lane_];
  const Junction& j = graph.junctions()[l.to];
  const double now = world().clock().time;
  auto& registry = Registry();
  if (j.control == JunctionControl::kSignals) {
    if (!graph.SignalGreen(l.to, l.alongX, now)) {
      // Too close to stop in comfort when it turned red: go on through.
      return speed > 2 && toStop < speed * speed / (2 * 7.0f);
    }
  }
  bool blocked = false;
  // Room to leave the junction on the lane it turns into: nobody within 2 m of that lane's line in
  // its first stretch. Such a car stands within that stretch's length and 2 m of the lane's start.
  if (next_ >= 0) {
    const Lane& n = graph.lanes()[next_];
    const float reach = registry.largestCarReach();
    Vector3 a = n.start, b = n.start + n.direction * std::min(n.length, halfLength_ + gap + 2 + reach);
    Vector3 pad{2.5f, 0, 2.5f};
    registry.ForEachCarIn(Vector3::Min(a, b) - pad, Vector3::Max(a, b) + pad, [&](TrafficCar* other) {
      if (blocked || other == this || other->lane_ < 0) return;
      float along = 0;
      float off = graph.Project(next_, other->transform().position(), &along);
      if (off < 2 && along < other->halfLength_ + halfLength_ + gap + 2) blocked = true;
    });
    if (blocked) return false;
  }
  // At a give-way junction: nobody inside it.
  if (j.control == JunctionControl::kGiveWay) {
    Vector3 half{graph.JunctionHalfSize(l.to) + 0.5f, 0, graph.JunctionHalfSize(l.to) + 0.5f};
    registry.ForEachCarIn(j.position - half, j.position + half, [&](TrafficCar* other) {
      if (blocked || other == this || other->lane_ < 0) return;
      Vector3 p = other->transform().position();
      const float h = graph.JunctionHalfSize(l.to);
      if (std::fabs(p.x - j.position.x) <= h && std::fabs(p.z - j.position.z) <= h) blocked = true;
    });
    if (blocked) return false;
  }
  // A left turn waits for oncoming traffic to pass: cars on the lanes coming the other way into the
  // same junction, already across the stop line or near it.
  bool left = next_ >= 0 && Vector3::Dot(RightOf(l.direction), graph.lanes()[next_].direction) < -0.5f;
  if (left)
    for (int in : j.incoming) {
      const Lane& o = graph.lanes()[in];
      if (Vector3::Dot(o.direction, l.direction) >= -0.9f) continue;
      for (TrafficCar* other : registry.CarsOnLane(in)) {
        if (other == this) continue;
        Vector3 p = other->transform().position();
        if (other->committed_ || Vector3::Distance(Flat(p), Flat(o.end)) < 35) return false;
      }
    }
  return true;
}

float TrafficCar::ObstacleSpeed(Vector3 position, Vector3 heading) const {
  float speed = std::fabs(car_->ForwardSpeed());
  float range = speed * speed / (2 * deceleration) + gap + halfLength_ + 12;
  Vector3 right = RightOf(heading);
  float allowed = 1e9f;
  auto consider = [&](Vector3 p, float reachAlong, float reachAcross) {
    Vector3 r = Flat(p - position);
    float ahead = Vector3::Dot(r, heading);
    if (ahead <= 0 || ahead > range + reachAlong) return;
    if (std::fabs(Vector3::Dot(r, right)) > halfWidth_ + reachAcross + 0.4f) return;
    float free = ahead - halfLength_ - reachAlong - gap;
    allowed = std::min(allowed, std::sqrt(2 * deceleration * std::max(0.0f, free)));
  };
  auto& registry = Registry();
  // Whatever it must mind stands ahead within the range (and its own reach along the way) and
  // beside the way within both widths: a rectangle ahead of the car holds every candidate.
  auto ahead = [&](float reach, auto&& each) {
    const float a = range + reach + 1, w = halfWidth_ + reach + 1.4f;
    Vector3 c0 = position - right * w, c1 = position + right * w;
    Vector3 c2 = c0 + heading * a, c3 = c1 + heading * a;
    Vector3 lo = Vector3::Min(Vector3::Min(c0, c1), Vector3::Min(c2, c3));
    Vector3 hi = Vector3::Max(Vector3::Max(c0, c1), Vector3::Max(c2, c3));
    each(lo, hi);
  };
  ahead(registry.largestCarReach(), [&](Vector3 lo, Vector3 hi) {
    registry.ForEachCarIn(lo, hi, [&](TrafficCar* other) {
      if (other == this) return;
      // A box reaches at most its half length plus half width along any way: a car farther off than
      // the range and the lane's width with that reach cannot be in the way, and needs no closer look.
      Vector3 p = other->transform().position();
      float reach = other->halfLength_ + other->halfWidth_;
      float along = range + reach + 1, across = halfWidth_ + reach + 1.4f;
      if (Flat(p - position).SqrMagnitude() > along * along + across * across) return;
      Vector3 fwd = Flat(other->transform().forward());
      consider(p, Reach(fwd, other->halfLength_, other->halfWidth_, heading),
               Reach(fwd, other->halfLength_, other->halfWidth_, right));
    });
  });
  ahead(0.4f, [&](Vector3 lo, Vector3 hi) {
    registry.ForEachPedestrianIn(lo, hi, [&](PedestrianAI* p) {
      if (!p->dead()) consider(p->transform().position(), 0.4f, 0.4f);
    });
  });
  if (car::CarController* player = world().System<car::CarSceneManager>().activePlayerVehicle()) {
    Vector3 fwd = Flat(player->transform().forward());
    consider(player->transform().position(), Reach(fwd, 2.3f, 1.0f, heading), Reach(fwd, 2.3f, 1.0f, right));
  }
  return allowed;
}

float TrafficCar::DesiredSpeed(const RoadGraph& graph, Vector3 position, Vector3 heading, float speed) {
  float torqueShare = std::clamp(torque_ / kFullTorque, kMinTorqueShare, 1.0f);
  float desired = cruiseSpeed / 3.6f * torqueShare;
  const Lane& l = graph.lanes()[lane_];
  bool turns = next_ >= 0 && Vector3::Dot(l.direction, graph.lanes()[next_].direction) < 0.9f;
  float toStop = std::max(0.0f, Vector3::Dot(Flat(l.end - position), l.direction));
  float vTurn = turnSpeed / 3.6f;
  if (onTurn_ && turns) desired = std::min(desired, vTurn);
  if (!onTurn_ && turns) desired = std::min(desired, std::sqrt(vTurn * vTurn + 2 * deceleration * toStop));
  if (!committed_ && !onTurn_) {
    if (MayEnter(graph, speed, toStop)) {
      if (toStop < 1.5f) committed_ = true;
    } else {
      desired = std::min(desired, std::sqrt(2 * deceleration * std::max(0.0f, toStop - 0.5f)));
    }
  }
  return std::min(desired, ObstacleSpeed(position, heading));
}

void TrafficCar::FixedUpdate() {
  const RoadGraph* graph = Registry().graph.get();
  if (!car_ || !graph || lane_ < 0) return;
  car::CarController& car = *car_;
  Vector3 position = transform().position();

  // Where on the route it is; on to the next lane once the turn is behind it.
  while (segment_ + 2 < static_cast<int>(route_.size()) &&
         Along(position, route_[segment_], route_[segment_ + 1]) >= 1)
    ++segment_;
  if (segment_ >= turnEnd_ && next_ >= 0) {
    SetLane(next_);
    committed_ = false;
    ChooseNext();
    BuildRoute();
  }
  onTurn_ = segment_ >= 1 && segment_ < turnEnd_;
  if (onTurn_) committed_ = true;
  torque_ = engineTorque;
  if (!onTurn_) {
    float along = 0;
    graph->Project(lane_, position, &along);
    torque_ = std::min(torque_, graph->TorqueLimit(lane_, along));
  }
  car.engineTorque = baseTorque_ * std::clamp(torque_ / kFullTorque, kMinTorqueShare, 1.0f);
  {
    Vector3 a = route_[segment_], b = route_[segment_ + 1];
    Vector3 on = Vector3::LerpUnclamped(a, b, std::clamp(Along(position, a, b), 0.0f, 1.0f));
    offPath_ = Vector3::Distance(Flat(position), Flat(on));
  }

  float speed = car.ForwardSpeed();
  float lookAhead = std::clamp(3 + 0.5f * std::fabs(speed), 4.5f, 12.0f);
  Vector3 aim = PointAhead(lookAhead);
  Vector3 heading = Flat(aim - position);
  heading = heading.SqrMagnitude() > 1e-6f ? heading.Normalized() : Flat(transform().forward());

  // Steering: pure pursuit, the wheel angle of the arc through the aim point.
  Vector3 local = transform().InverseTransformPoint(aim);
  float alpha = std::atan2(local.x, std::max(0.01f, local.z));
  float wheel = std::atan(2 * kWheelbase * std::sin(alpha) / lookAhead) * kRad2Deg;
  car.steerInput = mathf::Clamp(wheel / std::max(1.0f, car.SteerAngleLimit()), -1.0f, 1.0f);

  // Speed.
  float desired = DesiredSpeed(*graph, position, heading, std::fabs(speed));
  car.handbrakeInput = 0;
  if (desired < 0.3f) {
    car.throttleInput = 0;
    // Held at a standstill the brake would reverse; the hand brake holds the car instead.
    car.brakeInput = speed > 0.5f ? 1.0f : 0.0f;
    car.handbrakeInput = speed > 0.5f ? 0.0f : 1.0f;
  } else if (speed < desired - 0.3f) {
    car.throttleInput = mathf::Clamp((desired - speed) / 2.5f, 0.2f, 1.0f);
    car.brakeInput = 0;
  } else if (speed > desired + 0.3f) {
    car.throttleInput = 0;
    car.brakeInput = mathf::Clamp((speed - desired) / 2.0f, 0.1f, 1.0f);
  } else {
    car.throttleInput = 0.2f;
    car.brakeInput = 0;
  }
  if (std::fabs(speed) < 0.5f)
    stuck_ += world().clock().fixedDeltaTime;
  else
    stuck_ = 0;
}

}  // namespace velorand::traffic
