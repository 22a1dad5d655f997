// Keeps traffic and people around a focus (the player): the spawners fill their numbers from pools
// of reused objects, placing each out of the camera's sight at a distance, and take back those that
// wandered beyond `maxDistance` or got stuck, once nobody sees them go. One object is placed and one
// taken back per frame (one more of each for every 25 asked for beyond the first 25), so spawning
// never makes a frame stand out. However many are asked for, at most kMaxObjects are kept out.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"

namespace velorand {
class GameObject;
}

namespace velorand::traffic {

class RoadGraph;
class TrafficCar;
class PedestrianAI;

// Shared by both spawners.
class FocusSpawner : public Component {
 public:
  static constexpr int kMaxObjects = 100;
  // What `maxDistance` is held to (it may come from a stored setting); not a number gives the default.
  static constexpr float kMinReach = 20, kMaxReach = 1000, kDefaultReach = 200;

  Ref<Transform> focus;
  float maxDistance = kDefaultReach;  // beyond it objects are taken back
  float minSpawnDistance = 45;        // nothing is placed closer to the focus

  // The number kept out (`wanted`, within 0..kMaxObjects) and the distance used (`maxDistance`, held).
  int wantedCount() const;
  float reach() const;

  // On or off: off takes every object back at once and places none.
  void SetOn(bool on);
  bool isOn() const { return on_; }
  // Objects out in the world now.
  int activeCount() const;
  // Every object the pool has made, in the world or waiting.
  const std::vector<Ref<GameObject>>& pool() const { return pool_; }
  // How many times an object was made, placed or taken back so far.
  long changes() const { return changes_; }

  void Update() override;

 protected:
  virtual int wanted() const = 0;
  // Makes a new object for the pool. It runs inside a build: the object's components wake when it
  // returns, and if it throws, whatever it made is destroyed unawoken.
  virtual GameObject* Make() = 0;
  // Called on a waiting object that was out in the world before, just before it is placed again:
  // undoes what its last life left on it (a pool object gets no fresh construction).
  virtual void Renew(GameObject& object, Component* part) {}
  // Puts a waiting object somewhere out of sight; false if no place was found this frame.
  virtual bool Place(GameObject& object) = 0;
  // The component a pooled object is looked after through (its car, its walker), or null. Found once
  // per object and kept: asking the object every frame costs a cast for each of its components.
  virtual Component* PartOf(GameObject& object) const { return nullptr; }
  // Whether an object out in the world should be taken back; `part` is what PartOf gave for it.
  virtual bool Unwanted(GameObject& object, Component* part) const;
  // True when a point is in the main camera's view (and near enough to be seen).
  static bool Seen(Vector3 point, float radius);
  Vector3 FocusPosition() const;
  Vector3 FocusHeading() const { return heading_; }

 private:
  std::vector<Ref<GameObject>> pool_;
  std::vector<Ref<Component>> parts_;  // PartOf each pooled object, by the same index
  bool on_ = true;
  Vector3 lastFocus_;
  bool focusKnown_ = false;
  Vector3 heading_;
  size_t recycleCursor_ = 0;
  int placeCooldown_ = 0;  // frames to wait after no place was found
  long changes_ = 0;
};

class TrafficSpawner : public FocusSpawner {
 public:
  std::vector<TemplateRef> carTemplates;  // picked at random for each new car
  int numberOfCars = 15;
  // Called once for each new car while it is being built, before its components wake: dresses it (a
  // random look) and may add components. A car keeps what this gave it when it is reused. If it
  // throws, the car is destroyed before anything saw it.
  std::function<void(GameObject& car)> onCarCreated;

  std::vector<TrafficCar*> activeCars() const;

 protected:
  int wanted() const override { return numberOfCars; }
  GameObject* Make() override;
  void Renew(GameObject& object, Component* part) override;
  bool Place(GameObject& object) override;
  Component* PartOf(GameObject& object) const override;
  bool Unwanted(GameObject& object, Component* part) const override;
};

class PedestrianSpawner : public FocusSpawner {
 public:
  PedestrianSpawner() {
    maxDistance = 120;
    minSpawnDistance = 30;
  }
  TemplateRef pedestrianTemplate;  // null: the package's own random figures
  int numberOfPedestrians = 20;
  // As onCarCreated, for each new pedestrian.
  std::function<void(GameObject& pedestrian)> onPedestrianCreated;

  std::vector<PedestrianAI*> activePedestrians() const;

 protected:
  int wanted() const override { return numberOfPedestrians; }
  GameObject* Make() override;
  void Renew(GameObject& object, Component* part) override;
  bool Place(GameObject& object) override;
  Component* PartOf(GameObject& object) const override;
  bool Unwanted(GameObject& object, Component* part) const override;

 private:
  // A stretch of pavement from a corner to its neighbour, walked one way round the block.
  struct Stretch {
    int node;
    bool clockwise;
  };
  std::vector<Stretch> candidates_;  // kept between calls for its storage
};

}  // namespace velorand::traffic
