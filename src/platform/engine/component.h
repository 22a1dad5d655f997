// The base of every behaviour. The world calls the lifecycle in this order: Awake when the object is
// first active, OnEnable, Start once before the first Update, then every frame Update and LateUpdate,
// every physics step FixedUpdate and the contact callbacks, OnDisable, OnDestroy. Components of
// inactive objects get no calls.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace velorand {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class alignas(64) Component {
 public:
  // The per-frame callbacks a type can override. The world keeps one list per phase and puts a
  // component only in the lists of the callbacks its type overrides.
  enum PhaseBits : unsigned {
    kUpdatePhase = 1u << 0,
    kLateUpdatePhase = 1u << 1,
    kFixedUpdatePhase = 1u << 2
  };

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const LifeToken& lifeToken() const { return life_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle. Exceptions thrown here are caught and logged; the frame goes on.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}

  // Timed routines owned by this component. Starting one on an inactive object does nothing.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  // Calls `fn` after `delay` seconds of game time, or every `every` seconds after `delay`.
  void Invoke(std::function<void()> fn, float delay);
  void InvokeRepeating(std::function<void()> fn, float delay, float every);
  void CancelInvoke();
  bool IsInvoking() const;

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  LifeToken life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  // It has started a routine or an invoke at some time: only such a component has any to stop, and
  // disabling or destroying the hundreds of parts of a car need not look through every routine.
  bool startedRoutines_ = false;
  // Started, enabled, not destroyed, and its object active and alive: the one flag the per-frame
  // phases test, kept up to date by the world whenever one of its parts changes.
  bool runsInPhases_ = false;
  unsigned phases_ = 0;  // PhaseBits of the callbacks the concrete type overrides
};

}  // namespace velorand
