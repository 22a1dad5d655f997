#include "platform/packages/traffic/traffic_spawner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/packages/traffic/traffic_car.h"
#include "platform/packages/traffic/traffic_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"

namespace velorand::traffic {

namespace {

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}
float FlatDistance(Vector3 a, Vector3 b) {
  return Vector3::Distance(Flat(a), Flat(b));
}

// Candidate places tried per frame before giving up until the next one.
constexpr int kTries = 12;
constexpr int kPlaceCooldown = 15;
// Up to this many asked for, one object is placed and one taken back a frame; one more of each per
// as many again.
constexpr int kObjectsPerChange = 25;
// A new car keeps kOnLane from the cars on its own lane and from the player, and from any other car
// as much, or kBeside when more are asked for than a few per junction round the player.
constexpr float kOnLane = 15, kBeside = 6;

}  // namespace

// ------------------------------------------------------------------------------------ FocusSpawner

void FocusSpawner::SetOn(bool on) {
  on_ = on;
  if (on) return;
  for (auto& o : pool_)
    if (o && o->activeSelf()) o->SetActive(false);
}

int FocusSpawner::activeCount() const {
  int n = 0;
  for (auto& o : pool_)
    if (o && o->activeSelf()) ++n;
  return n;
}

Vector3 FocusSpawner::FocusPosition() const {
  return focus ? focus->position() : transform().position();
}

bool FocusSpawner::Seen(Vector3 point, float radius) {
  render::Camera* camera = render::Camera::main();
  if (!camera) return false;
  Vector3 eye = camera->transform().position();
  float distance = Vector3::Distance(eye, point);
  if (distance > camera->farClipPlane) return false;
  Vector3 s = camera->WorldToScreenPoint(point);
  Rect r = camera->pixelRect();
  float margin = 80;
  if (s.z < -radius || s.x < r.x - margin || s.x > r.x + r.width + margin || s.y < r.y - margin ||
      s.y > r.y + r.height + margin)
    return false;
  // In the view: hidden only if a building (static geometry) stands between.
  Vector3 target = point + Vector3{0, 1, 0};
  Vector3 dir = target - eye;
  float length = dir.Magnitude();
  if (length < 1e-3f) return true;
  for (const RaycastHit& hit : Physics::world().RaycastAll(eye, dir / length, length - radius - 1, kAllLayers,
                                                           QueryTriggers::kIgnore))
    if (hit.collider && !hit.collider->attachedRigidbody() && hit.point.y > 0.5f) return false;
  return true;
}

bool FocusSpawner::Unwanted(GameObject& object, Component*) const {
  Vector3 p = object.transform().position();
  float d = FlatDistance(p, FocusPosition());
  const float far = reach();
  if (d > far * 1.5f) return true;
  return d > far && !Seen(p, 3);
}

void FocusSpawner::Update() {
  Vector3 f = FocusPosition();
  if (focusKnown_) {
    Vector3 moved = Flat(f - lastFocus_);
    if (moved.Magnitude() > 0.05f) heading_ = Vector3::Lerp(heading_, moved.Normalized(), 0.1f);
  }
  lastFocus_ = f;
  focusKnown_ = true;
  if (!on_) return;

  // Take back objects that are no longer wanted (too many, too far, stuck), looking at them in turn:
  // one a frame, more when many are asked for, so that a crowd turns over as fast as a few do.
  const int want = wantedCount();
  const int perFrame = 1 + std::max(0, want - 1) / kObjectsPerChange;
  int active = activeCount();
  int taken = 0;
  for (size_t k = 0; k < pool_.size() && taken < perFrame; ++k) {
    recycleCursor_ = (recycleCursor_ + 1) % pool_.size();
    Ref<GameObject>& o = pool_[recycleCursor_];
    if (!o || !o->activeSelf()) continue;
    Ref<Component>& part = parts_[recycleCursor_];
    if (!part) part = PartOf(*o);  // none yet, or the one kept was destroyed
    bool tooMany = active > want && !Seen(o->transform().position(), 3);
    if (tooMany || Unwanted(*o, part.get())) {
      o->SetActive(false);
      ++changes_;
      --active;
      ++taken;
    }
  }
  size_t kept = 0;
  for (size_t i = 0; i < pool_.size(); ++i)
    if (pool_[i]) {
      pool_[kept] = pool_[i];
      parts_[kept] = parts_[i];
      ++kept;
    }
  pool_.resize(kept);
  parts_.resize(kept);

  for (int placed = 0; placed < perFrame && active < want; ++placed) {
    // After a frame that found no free place out of sight, the view needs a moment to change.
    if (placeCooldown_ > 0) {
      --placeCooldown_;
      return;
    }
    // Place one more: a waiting one, else a new one while the pool is short (at most one is made a
    // frame: making one builds a whole car).
    GameObject* waiting = nullptr;
    size_t waitingAt = 0;
    for (size_t i = 0; i < pool_.size(); ++i)
      if (pool_[i] && !pool_[i]->activeSelf()) {
        waiting = pool_[i].get();
        waitingAt = i;
        break;
      }
    if (!waiting && static_cast<int>(pool_.size()) < want) {
      try {
        BuildScope build(world());
        waiting = Make();
      } catch (...) {
        // The half-made object is gone with the build; a maker that fails is not asked every frame.
        placeCooldown_ = kPlaceCooldown;
        throw;
      }
      if (!waiting) return;
      pool_.emplace_back(*waiting);
      parts_.emplace_back(PartOf(*waiting));
      ++changes_;
      if (!Place(*waiting)) {
        waiting->SetActive(false);
        placeCooldown_ = kPlaceCooldown / perFrame;
      }
      return;
    }
    if (!waiting) return;
    Ref<Component>& part = parts_[waitingAt];
    if (!part) part = PartOf(*waiting);
    Renew(*waiting, part.get());
    if (!Place(*waiting)) {
      placeCooldown_ = kPlaceCooldown / perFrame;
      return;
    }
    ++changes_;
    ++active;
  }
}

int FocusSpawner::wantedCount() const {
  return std::clamp(wanted(), 0, kMaxObjects);
}

float FocusSpawner::reach() const {
  // Stored settings reach here: a distance that is not a number keeps the spawner's own default.
  if (!std::isfinite(maxDistance)) return kDefaultReach;
  return std::clamp(maxDistance, kMinReach, kMaxReach);
}

// ---------------------------------------------------------------------------------- TrafficSpawner

std::vector<TrafficCar*> TrafficSpawner::activeCars() const {
  std::vector<TrafficCar*> out;
  for (auto& o : pool())
    if (o && o->activeSelf())
      if (auto* c = o->GetComponent<TrafficCar>()) out.push_back(c);
  return out;
}

GameObject* TrafficSpawner::Make() {
  if (carTemplates.empty()) return nullptr;
  const TemplateRef& t =
      carTemplates[Random::RangeExclusive(kTrafficStream, 0, static_cast<int>(carTemplates.size()))];
  if (!t) return nullptr;
  // Made far below the city and placed (or put away) before the next physics step.
  GameObject& o = world().Instantiate(*t, {0, -500, 0}, {});
  o.tag = "TrafficCar";
  if (auto* car = o.GetComponent<car::CarController>()) {
    car->canControl = true;
    car->registerAsPlayerVehicle = false;
    car->StartEngine();
  }
  if (!o.GetComponent<TrafficCar>()) o.AddComponent<TrafficCar>();
  if (onCarCreated) onCarCreated(o);
  return &o;
}

void TrafficSpawner::Renew(GameObject&, Component* part) {
  // A car taken back in a brake zone, wrecked or stuck would otherwise bring that along.
  if (auto* c = static_cast<TrafficCar*>(part)) c->ResetForReuse();
}

bool TrafficSpawner::Place(GameObject& object) {
  TrafficRegistry& registry = world().System<TrafficRegistry>();
  auto graph = registry.graph;
  if (!graph || graph->lanes().empty()) return false;
  const Vector3 focusAt = FocusPosition();
  const Vector3 heading = FocusHeading();
  car::CarController* player = world().System<car::CarSceneManager>().activePlayerVehicle();
  // A crowd asked for looks harder for its places, as it takes more back.
  const int tries = kTries * (1 + std::max(0, wantedCount() - 1) / kObjectsPerChange);
  for (int attempt = 0; attempt < tries; ++attempt) {
    int lane = Random::RangeExclusive(kTrafficStream, 0, static_cast<int>(graph->lanes().size()));
    const Lane& l = graph->lanes()[lane];
    if (l.length < 14) continue;
    float along = Random::Range(kTrafficStream, 6, l.length - 6);
    Vector3 p = l.start + l.direction * along;
    float d = FlatDistance(p, focusAt);
    if (d < minSpawnDistance || d > reach() * 0.9f) continue;
    // Mostly ahead of where the player is going, where the cars will be met.
    if (heading.SqrMagnitude() > 0.25f && Vector3::Dot(Flat(p - focusAt), heading) < 0 &&
        Random::Chance(kTrafficStream, 0.7f))
      continue;
    // Room on its own lane ahead and behind; beside it (the other lanes of the road, a car crossing
    // the junction) as much while few are asked for, only a car's width in a crowd: a whole road kept
    // clear round every car leaves room for about 70 round the player.
    bool crowded = player && FlatDistance(player->transform().position(), p) < kOnLane;
    for (TrafficCar* c : registry.CarsOnLane(lane))
      if (&c->gameObject() != &object && FlatDistance(c->transform().position(), p) < kOnLane) crowded = true;
    const float beside = wantedCount() > kObjectsPerChange ? kBeside : kOnLane;
    const Vector3 room{beside + 0.5f, 0, beside + 0.5f};
    registry.ForEachCarIn(p - room, p + room, [&](TrafficCar* c) {
      if (!crowded && &c->gameObject() != &object && FlatDistance(c->transform().position(), p) < beside)
        crowded = true;
    });
    if (crowded || Seen(p, 3)) continue;
    object.SetActive(true);
    if (auto* c = object.GetComponent<TrafficCar>()) c->PlaceOnLane(lane, along);
    return true;
  }
  return false;
}

Component* TrafficSpawner::PartOf(GameObject& object) const {
  return object.GetComponent<TrafficCar>();
}

bool TrafficSpawner::Unwanted(GameObject& object, Component* part) const {
  if (FocusSpawner::Unwanted(object, part)) return true;
  auto* c = static_cast<TrafficCar*>(part);
  if (!c) return true;
  // Stuck for long, knocked off its way or over on its side: taken back once out of sight.
  bool lost = c->stuckTime() > 25 || c->offPath() > 8 || object.transform().up().y < 0.3f;
  return lost && !Seen(object.transform().position(), 3);
}

// ------------------------------------------------------------------------------- PedestrianSpawner

std::vector<PedestrianAI*> PedestrianSpawner::activePedestrians() const {
  std::vector<PedestrianAI*> out;
  for (auto& o : pool())
    if (o && o->activeSelf())
      if (auto* p = o->GetComponent<PedestrianAI>()) out.push_back(p);
  return out;
}

GameObject* PedestrianSpawner::Make() {
  static TemplateRef figure =
      MakeTemplate("Pedestrian", [](GameObject& root) { BuildPedestrian(root, RandomPedestrianLook()); });
  const TemplateRef& t = pedestrianTemplate ? pedestrianTemplate : figure;
  GameObject& o = world().Instantiate(*t, {0, -500, 0}, {});
  if (onPedestrianCreated) onPedestrianCreated(o);
  return &o;
}

void PedestrianSpawner::Renew(GameObject&, Component* part) {
  if (auto* ai = static_cast<PedestrianAI*>(part)) ai->ResetForReuse();
}

bool PedestrianSpawner::Place(GameObject& object) {
  auto graph = world().System<TrafficRegistry>().graph;
  if (!graph || graph->pavement().empty()) return false;
  const Vector3 focusAt = FocusPosition();
  const auto& pavement = graph->pavement();
  const float nearest = minSpawnDistance, farthest = reach() * 0.9f;
  auto placeAt = [&](int node, bool clockwise, float share) {
    const PavementNode& n = pavement[node];
    Vector3 p = Vector3::Lerp(n.position, pavement[clockwise ? n.ringNext : n.ringPrev].position, share);
    float d = FlatDistance(p, focusAt);
    if (d < nearest || d > farthest || Seen(p, 1)) return false;
    object.SetActive(true);
    if (auto* ai = object.GetComponent<PedestrianAI>()) {
      ai->SetEnabled(true);
      ai->PlaceBetween(node, clockwise, share);
    }
    return true;
  };
  for (int attempt = 0; attempt < kTries; ++attempt) {
    int node = Random::RangeExclusive(kPedestrianStream, 0, static_cast<int>(pavement.size()));
    bool clockwise = Random::Chance(kPedestrianStream, 0.5f);
    float share = Random::Range(kPedestrianStream, 0.05f, 0.95f);
    if (placeAt(node, clockwise, share)) return true;
  }
  // Drawn from the whole city, those tries mostly land too near or too far, and when the focus
  // moves fast the people left behind are taken back faster than new ones are found. Then try the
  // stretches of pavement that pass through the ring round the focus, mostly those ahead of it.
  const Vector3 f = Flat(focusAt), heading = FocusHeading();
  candidates_.clear();
  for (int node = 0; node < static_cast<int>(pavement.size()); ++node)
    for (bool clockwise : {true, false}) {
      int next = clockwise ? pavement[node].ringNext : pavement[node].ringPrev;
      if (next < 0) continue;
      Vector3 a = Flat(pavement[node].position), ab = Flat(pavement[next].position) - a;
      float t = ab.SqrMagnitude() > 1e-6f
                    ? std::clamp(Vector3::Dot(f - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f)
                    : 0.0f;
      float closest = Vector3::Distance(a + ab * t, f);
      float far = std::max(Vector3::Distance(a, f), Vector3::Distance(a + ab, f));
      if (closest <= farthest && far >= nearest) candidates_.push_back({node, clockwise});
    }
  if (candidates_.empty()) return false;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const Stretch& c =
        candidates_[Random::RangeExclusive(kPedestrianStream, 0, static_cast<int>(candidates_.size()))];
    float share = Random::Range(kPedestrianStream, 0.05f, 0.95f);
    const PavementNode& n = pavement[c.node];
    Vector3 p = Vector3::Lerp(n.position, pavement[c.clockwise ? n.ringNext : n.ringPrev].position, share);
    if (heading.SqrMagnitude() > 0.25f && Vector3::Dot(Flat(p) - f, heading) < 0 &&
        Random::Chance(kPedestrianStream, 0.7f))
      continue;
    if (placeAt(c.node, c.clockwise, share)) return true;
  }
  return false;
}

Component* PedestrianSpawner::PartOf(GameObject& object) const {
  return object.GetComponent<PedestrianAI>();
}

bool PedestrianSpawner::Unwanted(GameObject& object, Component* part) const {
  if (FocusSpawner::Unwanted(object, part)) return true;
  auto* ai = static_cast<PedestrianAI*>(part);
  if (!ai) return true;
  // The fallen are taken away once nobody is looking.
  bool down = ai->dead() || !ai->enabled();
  return down && !Seen(object.transform().position(), 1);
}

}  // namespace velorand::traffic
