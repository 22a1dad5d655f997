// The world: every object, the frame loop's phases, the clock, routines, deferred destroys, templates,
// finders and the scene manager. One world is current at a time (the game's, or a test's).
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/current_instance.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"

namespace velorand {

// A service the frame loop drives: input, physics, rendering, audio, the preference store.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void BeginFrame(World& world) {}             // before any update: poll input
  virtual void PhysicsStep(World& world, float dt) {}  // after FixedUpdate: step and report contacts
  virtual void Render(World& world) {}
  virtual void EndFrame(World& world) {}  // after destroys and scene changes: commit saved data
  // Once on quit, after every object has been destroyed (their OnDestroy may still write saved
  // data), in the order the systems were installed.
  virtual void Shutdown(World& world) {}
};

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The world game components and Time read: the most recently made world still alive.
  static World& Current();
  static bool HasCurrent();

  // --- objects
  // A parent that is destroyed or being destroyed is refused (logged): the object goes to the root.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds an object tree from a template; the root is named "<template name>(Clone)". Awake and
  // OnEnable run when the whole tree is built.
  GameObject& Instantiate(const Template& prefab, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  GameObject& Instantiate(const Template& prefab, Transform* parent = nullptr);
  // Destroyed at the end of this frame, or after `delay` seconds of game time.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component, float delay = 0);
  // The object survives scene changes (applied to its root).
  void DontDestroyOnLoad(GameObject& object);

  // While building (a scene builder, a template), new components wait for EndBuild to be awoken.
  // Prefer BuildScope, which also ends a build that throws.
  void BeginBuild();
  void EndBuild();
  // Ends the innermost build by destroying, unawoken, every object it created: a builder failed.
  void AbandonBuild();
  int buildDepth() const { return buildDepth_; }

  // --- finders (active objects only, in creation order)
  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : objects_)
      if (o->activeInHierarchy() && !o->destroyed_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o->activeInHierarchy() && !o->destroyed_)
        for (T* t : o->GetComponents<T>())
          out.push_back(t);
    return out;
  }
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // By name, or by a path "root/child/grandchild" from a root object.
  GameObject* Find(std::string_view nameOrPath) const;
  // Every live object, active or not, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const;

  // --- systems
  template <class T>
  T& System() {
    auto it = systems_.find(typeid(T));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    AddSystem(typeid(T), std::move(system));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Installs a system under a base type, so a backend can stand behind an interface.
  template <class Base>
  Base& InstallSystem(std::unique_ptr<Base> system) {
    Base& ref = *system;
    AddSystem(typeid(Base), std::move(system));
    return ref;
  }

  // --- the frame loop
  // Runs one frame of `realDelta` seconds: input, Start, Update, routines, LateUpdate, physics steps
  // with FixedUpdate, render, end-of-frame routines, destroys, scene activation, end of frame.
  void Tick(float realDelta);
  // Tears everything down (OnDisable, OnDestroy), as on quit.
  void Shutdown();
  // Off: frames skip the render phase, so a run simulates without building anything to draw (the
  // simulation benchmark). On by default.
  void SetRenderingEnabled(bool on) { renderingEnabled_ = on; }
  bool renderingEnabled() const { return renderingEnabled_; }

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  SceneManager& scenes() { return scenes_; }

  // Routine scheduling, used by Component.
  RoutineHandle StartRoutine(Component& owner, Routine routine, bool isInvoke = false);
  void StopRoutine(long id);
  void StopRoutinesOf(const Component& owner, bool invokesOnly = false);
  bool HasInvokes(const Component& owner) const;
  // Where a suspending routine records its wait.
  void RecordWait(routine_detail::Task& task, const routine_detail::WaitAwaiter& wait);

  // Component callbacks run through here: an exception is logged with the component's type and
  // object name and stops only that callback.
  template <class F>
  void SafeCall(Component& component, const char* callback, F&& f) {
    try {
      f();
    } catch (...) {
      ReportException(component, callback, std::current_exception());
    }
  }
  void ReportException(Component& component, const char* callback, std::exception_ptr error);

  // Activation bookkeeping, used by GameObject and Component.
  void OnComponentAttached(GameObject& object, Component& component);
  void OnActiveChanged(GameObject& object);
  void OnEnabledChanged(Component& component);

 private:
  friend class SceneManager;
  struct DelayedDestroy {
    double at;
    Ref<GameObject> object;
    Ref<Component> component;
  };

  void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
  void ActivateTree(GameObject& object);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void RefreshHierarchy(GameObject& object, bool parentActive);
  void RunStarts();
  // Calls one per-frame callback on every started, enabled component of an active object whose type
  // overrides it, in the order the components were added.
  template <void (Component::*Callback)()>
  void RunPhase(std::vector<Component*>& list, const char* name);
  // Recomputes the flag RunPhase tests, for one component or every component of an object.
  static void RefreshRuns(Component& component);
  static void RefreshRuns(GameObject& object);
  void DisableTree(GameObject& object);
  void DestroyTree(GameObject& object, std::vector<GameObject*>& destroyed);
  void Rescue(GameObject& object);
  // Drops destroyed components from the phase lists (before their memory goes).
  void PurgePhaseLists();
  void ResumeRoutines(routine_detail::Wait kind);
  void Resume(routine_detail::Task& task);
  void PruneRoutines();
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Compact();
  void FreeDestroyed(size_t most);
  void EndTask(routine_detail::Task& task);

  friend class Transform;
  // Called by Transform::SetParent after the move.
  void OnReparented(GameObject& object);
  // Whether `parent` may take a new child; logs the refusal.
  bool AcceptsChildren(const Transform& parent, const std::string& childName) const;

  CurrentInstance<World> current_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // The objects of each name, in creation order, for Find: a name looked up in a city of many thousand
  // objects (the police car's light bars look one up as each car is placed) needs no walk over them all.
  ObjectsByName byName_;
  // Destroyed objects not freed yet. Freeing hundreds of objects (five police cars called off at once)
  // takes a millisecond, so they are freed a few at a time over the next frames; a scene change and
  // shutdown free them all at once.
  std::deque<std::unique_ptr<GameObject>> unfreed_;
  // Destroyed since the last compaction: what it takes out, without looking at every object.
  std::vector<GameObject*> destroyedObjects_;
  uint64_t objectsMade_ = 0;
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systemOrder_;
  std::unordered_map<std::type_index, WorldSystem*> systems_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> updates_, lateUpdates_, fixedUpdates_;
  bool phaseListsDirty_ = false;
  std::vector<std::unique_ptr<routine_detail::Task>> tasks_;
  long nextTaskId_ = 1;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<GameObject*> building_;
  std::vector<size_t> buildStarts_;  // per open build: where its objects begin in building_
  int buildDepth_ = 0;
  bool needsCompact_ = false;
  bool shutDown_ = false;
  bool renderingEnabled_ = true;
  double physicsAccumulator_ = 0;
  Clock clock_;
  SceneManager scenes_;
};

// Begins a build and ends it however the scope is left. Left by an exception, it abandons the build:
// the objects it created are destroyed without ever being awoken, and the build depth is restored.
class BuildScope {
 public:
  explicit BuildScope(World& world) : world_(world), exceptions_(std::uncaught_exceptions()) {
    world_.BeginBuild();
  }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
  ~BuildScope() {
    if (std::uncaught_exceptions() > exceptions_) {
      world_.AbandonBuild();
    } else {
      world_.EndBuild();
    }
  }

 private:
  World& world_;
  int exceptions_;
};

// Shorthands for game code, acting on the current world.
template <class T>
T* FindObjectOfType() {
  return World::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return World::Current().FindObjectsOfType<T>();
}
inline void Destroy(GameObject& object, float delay = 0) {
  World::Current().Destroy(object, delay);
}

}  // namespace velorand
