/*
 * Walks a person along the pavement graph as a small state machine. from_ and to_ are the ends of
 * the current leg; Update steps towards to_ and calls Arrive there, which picks the next leg: on
 * round the block, perhaps after a pause, or over a road. A crossing starts as a wait with
 * pendingCross_ set, and becomes a walk once MayCross agrees. Nothing moves until a Place method
 * has set both corners. Update ends by passing the speed to the figure, whose walk cycle follows
 * it.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/packages/traffic/traffic_car.h"
#include "platform/packages/traffic/traffic_registry.h"

namespace velorand::traffic {

namespace {

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// A person walking faster than this is running: no waiting at corners, no dawdling.
constexpr float kRunningMultiplier = 3;

}  // namespace

TrafficRegistry& PedestrianAI::Registry() const {
  // World systems live as long as their world: the pointer stays good for the component's life.
  if (!registry_) registry_ = &world().System<TrafficRegistry>();
  return *registry_;
}

void PedestrianAI::Awake() {
  figure_ = gameObject().GetComponent<PedestrianFigure>();
}
void PedestrianAI::OnEnable() {
  Registry().Add(*this);
}
void PedestrianAI::OnDisable() {
  Registry().Remove(*this);
  currentSpeed_ = 0;
  if (figure_) figure_->speed = 0;
}

// Having no figure at all does not count as dead; only a disabled one does.
bool PedestrianAI::dead() const {
  return figure_ && !figure_->enabled();
}

void PedestrianAI::PlaceAt(int node, bool clockwise) {
  PlaceBetween(node, clockwise, 0);
}

// Without a graph, or with a node out of range, the person is left exactly as before. A share of
// 0.25 between corners 40 m apart stands them 10 m along.
void PedestrianAI::PlaceBetween(int node, bool clockwise, float share) {
  const RoadGraph* graph = Registry().graph.get();
  if (!graph || node < 0 || node >= static_cast<int>(graph->pavement().size())) return;
  const PavementNode& n = graph->pavement()[node];
  from_ = node;
  clockwise_ = clockwise;
  to_ = clockwise ? n.ringNext : n.ringPrev;
  state_ = State::kWalk;
  wait_ = 0;
  pendingCross_ = -1;
  Vector3 a = n.position, b = graph->pavement()[to_].position;
  transform().SetPosition(Vector3::Lerp(a, b, share));
  Registry().Moved();
  Face(b - a);
}

void PedestrianAI::ResetForReuse() {
  speedMultiplier = kStrollMultiplier;
  state_ = State::kWalk;
  from_ = to_ = pendingCross_ = -1;
  wait_ = currentSpeed_ = 0;
}

void PedestrianAI::Face(Vector3 direction) {
  direction = Flat(direction);
  // Too short a direction has no usable heading, so the present one is kept.
  if (direction.SqrMagnitude() > 1e-6f)
    transform().SetRotation(Quaternion::LookRotation(direction.Normalized()));
}

// Needs a graph and valid from_ and pendingCross_, as none of them is checked here.
bool PedestrianAI::MayCross(bool alongX) const {
  auto& registry = Registry();
  const RoadGraph& graph = *registry.graph;
  const PavementNode& n = graph.pavement()[from_];
  const Junction& j = graph.junctions()[n.junction];
  float crossing = Vector3::Distance(n.position, graph.pavement()[pendingCross_].position);
  // The floor keeps a zero multiplier from making the division by walk below blow up.
  float walk = walkSpeed * std::max(0.1f, speedMultiplier);
  if (j.control == JunctionControl::kSignals) {
    // Walk with the traffic that runs alongside; start only with time to reach the far side.
    double now = world().clock().time;
    // A 12 m crossing at 0.9 * 1.5 = 1.35 m/s takes about 8.9 s, so more than 9.9 s of green and
    // all-red together must remain.
    return graph.GreenLeft(n.junction, alongX, now) + RoadGraph::kAllRed > crossing / walk + 1;
  }
  // No signals: wait until no car is near the crossing.
  Vector3 middle = (n.position + graph.pavement()[pendingCross_].position) * 0.5f;
  constexpr float kClear = 28;
  // The box only gathers candidates, slightly beyond the radius; the distance test on each car
  // decides.
  const Vector3 reach{kClear + 0.5f, 0, kClear + 0.5f};
  bool clear = true;
  registry.ForEachCarIn(middle - reach, middle + reach, [&](TrafficCar* car) {
    if (clear && Vector3::Distance(Flat(car->transform().position()), Flat(middle)) < kClear) clear = false;
  });
  return clear;
}

void PedestrianAI::Arrive() {
  const RoadGraph& graph = *Registry().graph;
  const int here = to_;
  const PavementNode& n = graph.pavement()[here];
  bool running = speedMultiplier >= kRunningMultiplier;
  // At a corner: go on round the block, or cross to the next one.
  int cross = -1;
  bool alongX = false;
  // Someone who has just crossed does not cross again at once, but first walks a side of the new
  // block.
  if (state_ != State::kCross && Random::Chance(kPedestrianStream, 0.45f)) {
    bool x = Random::Chance(kPedestrianStream, 0.5f);
    // If the drawn axis has no crossing, the other is tried. If neither has one, cross stays
    // negative and the person goes on round the block.
    if (x ? n.crossX < 0 : n.crossZ < 0) x = !x;
    cross = x ? n.crossX : n.crossZ;
    alongX = x ? n.crossXAlongX : n.crossZAlongX;
  }
  from_ = here;
  if (cross >= 0) {
    // to_ still names this corner during the wait; Update replaces it when the crossing begins.
    pendingCross_ = cross;
    crossAlongX_ = alongX;
    state_ = State::kWait;
    wait_ = 0;
    Face(graph.pavement()[cross].position - n.position);
    return;
  }
  if (state_ == State::kCross) {
    // Across the road: round the new block, away from the kerb just crossed.
    clockwise_ = Random::Chance(kPedestrianStream, 0.5f);
  }
  to_ = clockwise_ ? n.ringNext : n.ringPrev;
  state_ = State::kWalk;
  if (!running && Random::Chance(kPedestrianStream, pauseChance)) {
    state_ = State::kWait;
    wait_ = Random::Range(kPedestrianStream, 1.5f, 4.0f);
    // No pending crossing marks this as a timed pause. to_ is already set, so the walk resumes
    // towards it when wait_ runs out.
    pendingCross_ = -1;
  }
}

void PedestrianAI::Update() {
  const RoadGraph* graph = Registry().graph.get();
  if (!graph || from_ < 0 || to_ < 0) return;
  if (dead()) {
    currentSpeed_ = 0;
    return;
  }
  const float dt = world().clock().deltaTime;
  const float speed = walkSpeed * std::max(0.0f, speedMultiplier);
  currentSpeed_ = 0;
  if (state_ == State::kWait) {
    bool running = speedMultiplier >= kRunningMultiplier;
    if (pendingCross_ >= 0) {
      // A runner goes over without asking about signals or cars.
      if (running || MayCross(crossAlongX_)) {
        to_ = pendingCross_;
        pendingCross_ = -1;
        state_ = State::kCross;
      }
    } else {
      wait_ -= dt;
      if (wait_ <= 0 || running) state_ = State::kWalk;
    }
  }
  // Tested afresh rather than as an else, so a person whose wait has just ended moves in this same
  // frame.
  if (state_ != State::kWait) {
    Vector3 target = graph->pavement()[to_].position;
    Vector3 p = transform().position();
    Vector3 d = Flat(target - p);
    float distance = d.Magnitude();
    float step = speed * dt;
    // Landing exactly on the corner prevents overshoot, and also keeps a zero distance away from
    // the division below.
    if (distance <= step) {
      transform().SetPosition(target);
      Arrive();
    } else {
      Vector3 next = p + d * (step / distance);
      // On the carriageway the feet are on the road, on the pavement on its top.
      Vector3 start = graph->pavement()[from_].position;
      float fromStart = Vector3::Distance(Flat(next), Flat(start));
      const float kerbGap = graph->kerbGap();
      // Both ends of a crossing lie on pavement: with a gap of 2 m on a 12 m crossing, the road
      // height applies between 2 m and 10 m.
      bool onRoad = state_ == State::kCross && fromStart > kerbGap && distance > kerbGap;
      next.y = onRoad ? graph->roadHeight() : graph->pavementHeight();
      transform().SetPosition(next);
      Face(d);
      currentSpeed_ = speed;
    }
  }
  if (figure_) figure_->speed = currentSpeed_;
}

}  // namespace velorand::traffic
