#include "platform/engine/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"

namespace velorand {

namespace {

// How many destroyed objects are freed at the end of a frame; a car has a few hundred.
constexpr size_t kFreedPerFrame = 64;

std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return name;
}

std::string Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

World::World() : current_(*this), scenes_(*this) {}

World::~World() {
  Shutdown();
}

World& World::Current() {
  World* current = CurrentInstance<World>::current();
  if (!current) std::abort();  // game code ran with no world: a programming error
  return *current;
}

bool World::HasCurrent() {
  return CurrentInstance<World>::current() != nullptr;
}

// ---------------------------------------------------------------------------------------- objects

bool World::AcceptsChildren(const Transform& parent, const std::string& childName) const {
  const GameObject& owner = parent.gameObject();
  if (!owner.dying()) return true;
  log::Error("\"" + childName + "\" cannot go under \"" + owner.name +
             "\", which is being destroyed; it is placed at the root");
  return false;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  if (parent && !AcceptsChildren(*parent, name)) parent = nullptr;
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  object.serial_ = objectsMade_++;
  object.sameName_ = byName_.try_emplace(object.name).first;
  object.sameName_->second.push_back(&object);
  if (parent) {
    object.transform_.parent_ = parent;
    object.transform_.Touch();
    parent->children_.push_back(&object.transform_);
    object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  }
  object.built_ = buildDepth_ == 0;
  if (!object.built_) building_.push_back(&object);
  return object;
}

GameObject& World::Instantiate(const Template& prefab, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  BuildScope build(*this);
  GameObject& root = CreateObject(prefab.name + "(Clone)", parent);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  if (prefab.build) prefab.build(root);
  return root;
}

GameObject& World::Instantiate(const Template& prefab, Transform* parent) {
  BuildScope build(*this);
  GameObject& root = CreateObject(prefab.name + "(Clone)", parent);
  if (prefab.build) prefab.build(root);
  return root;
}

void World::BeginBuild() {
  ++buildDepth_;
  buildStarts_.push_back(building_.size());
}

void World::EndBuild() {
  if (buildDepth_ == 0) return;
  buildStarts_.pop_back();
  if (--buildDepth_ > 0) return;
  std::vector<GameObject*> built;
  built.swap(building_);
  for (GameObject* object : built)
    object->built_ = true;
  for (GameObject* object : built)
    if (object->activeInHierarchy_ && !object->destroyed_) Activate(*object);
}

void World::AbandonBuild() {
  if (buildDepth_ == 0) return;
  const size_t first = buildStarts_.back();
  buildStarts_.pop_back();
  --buildDepth_;
  std::vector<GameObject*> abandoned(building_.begin() + static_cast<std::ptrdiff_t>(first), building_.end());
  building_.resize(first);
  // Never awoken, so no callback runs; the objects are only unlinked and freed.
  for (GameObject* object : abandoned) {
    object->built_ = true;
    DestroyNow(*object);
  }
}

void World::Destroy(GameObject& object, float delay) {
  if (delay > 0) {
    delayed_.push_back({clock_.time + delay, Ref<GameObject>(object), {}});
    return;
  }
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component& component, float delay) {
  if (delay > 0) {
    delayed_.push_back({clock_.time + delay, {}, Ref<Component>(component)});
    return;
  }
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject& object) {
  object.transform().root().gameObject().dontDestroyOnLoad_ = true;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyed_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyed_ && o->tag == tag) out.push_back(o.get());
  return out;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  auto named = byName_.find(nameOrPath.substr(0, slash));
  if (named == byName_.end()) return nullptr;
  for (GameObject* o : named->second) {
    if (o->destroyed_) continue;
    if (slash == std::string_view::npos) {
      if (o->activeInHierarchy_) return o;
      continue;
    }
    if (o->transform_.parent_) continue;  // a path starts at a root
    Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
  }
  return nullptr;
}

size_t World::objectCount() const {
  return std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed_; });
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
  systems_[type] = system.get();
  systemOrder_.emplace_back(type, std::move(system));
}

// ------------------------------------------------------------------------------------- activation

void World::RefreshRuns(Component& c) {
  const GameObject& o = *c.owner_;
  c.runsInPhases_ = c.started_ && c.enabled_ && !c.destroyed_ && o.activeInHierarchy_ && !o.destroyed_;
}

void World::RefreshRuns(GameObject& object) {
  for (auto& c : object.components_)
    RefreshRuns(*c);
}

void World::OnComponentAttached(GameObject& object, Component& component) {
  if (component.phases_ & Component::kUpdatePhase) updates_.push_back(&component);
  if (component.phases_ & Component::kLateUpdatePhase) lateUpdates_.push_back(&component);
  if (component.phases_ & Component::kFixedUpdatePhase) fixedUpdates_.push_back(&component);
  if (object.built_ && object.activeInHierarchy_ && !object.dying()) Activate(object);
}

void World::OnActiveChanged(GameObject& object) {
  if (object.dying()) return;  // it is on its way out; its destroy deactivates it
  Transform* parent = object.transform_.parent_;
  RefreshHierarchy(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::OnReparented(GameObject& object) {
  Transform* parent = object.transform_.parent_;
  // Moved out of a tree that is being destroyed, by one of its callbacks: it lives on.
  if (object.dying_ && !object.destroyRoot_ && !object.destroyed_ &&
      !(parent && parent->gameObject().dying()))
    Rescue(object);
  OnActiveChanged(object);
}

void World::Rescue(GameObject& object) {
  if (!object.dying_ || object.destroyed_) return;
  object.dying_ = false;
  for (Transform* child : object.transform_.children_)
    Rescue(child->gameObject());
}

void World::RefreshHierarchy(GameObject& object, bool parentActive) {
  if (object.dying()) return;  // its destroy deactivates it
  bool active = object.activeSelf_ && parentActive;
  if (active != object.activeInHierarchy_) {
    object.activeInHierarchy_ = active;
    RefreshRuns(object);
    if (object.built_ && !object.destroyed_) {
      if (active) {
        Activate(object);
      } else {
        Deactivate(object);
      }
    }
  }
  // A callback above may have moved children elsewhere; those are no longer this object's to refresh.
  auto children = object.transform_.children_;
  for (Transform* child : children)
    if (child->parent_ == &object.transform_)
      RefreshHierarchy(child->gameObject(), object.activeInHierarchy_);
}

void World::Activate(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // An earlier component's Awake or OnEnable may have hidden or destroyed the object.
    if (!object.activeInHierarchy_ || object.dying()) return;
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      SafeCall(c, "Awake", [&] { c.Awake(); });
    }
    if (!object.activeInHierarchy_ || object.dying()) return;  // Awake hid the object
    if (c.enabled_ && !c.enableCalled_) {
      c.enableCalled_ = true;
      SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
    }
    if (c.enabled_ && !c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  }
}

void World::Deactivate(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    StopRoutinesOf(c);
    if (c.enableCalled_) {
      c.enableCalled_ = false;
      SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
  }
}

void World::OnEnabledChanged(Component& c) {
  RefreshRuns(c);
  GameObject& object = *c.owner_;
  if (object.dying()) return;
  if (!object.built_ || !object.activeInHierarchy_ || c.destroyed_ || !c.awoken_) return;
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  } else if (!c.enabled_ && c.enableCalled_) {
    c.enableCalled_ = false;
    SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::ReportException(Component& component, const char* callback, std::exception_ptr error) {
  log::Error("Exception in " + TypeName(component) + "." + callback + " on \"" + component.gameObject().name +
             "\": " + Describe(error));
}

// ------------------------------------------------------------------------------------ frame loop

void World::RunStarts() {
  // Start may add components whose Start must also run before their first Update.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    RefreshRuns(*c);
    SafeCall(*c, "Start", [&] { c->Start(); });
  }
  startQueue_.clear();
}

template <void (Component::*Callback)()>
void World::RunPhase(std::vector<Component*>& list, const char* name) {
  // Components added during the phase are appended; they have not started, so they wait for the next
  // frame. Destroyed ones stay in the list (marked) until the end of the frame. The one flag tested
  // lives in the component, so a frame touches no object memory for components it calls.
  // Components live wherever their objects were allocated; fetching a few ahead hides the wait.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i + kAhead < list.size()) __builtin_prefetch(list[i + kAhead]);
    Component* c = list[i];
    if (c->runsInPhases_) SafeCall(*c, name, [c] { (c->*Callback)(); });
  }
}

void World::PurgePhaseLists() {
  if (!phaseListsDirty_) return;
  phaseListsDirty_ = false;
  auto gone = [](Component* c) { return c->destroyed_; };
  std::erase_if(updates_, gone);
  std::erase_if(lateUpdates_, gone);
  std::erase_if(fixedUpdates_, gone);
}

// Systems are walked by index: a callback they run (contacts, input) may create the first component
// that needs a new system, which is then appended.
void World::Tick(float realDelta) {
  if (shutDown_) return;
  Clock& k = clock_;
  ++k.frameCount;
  k.unscaledDeltaTime = std::clamp(realDelta, 0.0f, k.maximumDeltaTime);
  k.unscaledTime += k.unscaledDeltaTime;
  k.EndOrphanedLeases();
  k.deltaTime = k.unscaledDeltaTime * k.timeScale;
  k.time += k.deltaTime;

  for (size_t s = 0; s < systemOrder_.size(); ++s)
    systemOrder_[s].second->BeginFrame(*this);
  RunStarts();
  RunPhase<&Component::Update>(updates_, "Update");
  ResumeRoutines(routine_detail::Wait::kNextFrame);
  PruneRoutines();
  RunPhase<&Component::LateUpdate>(lateUpdates_, "LateUpdate");

  if (k.timeScale > 0 && k.fixedDeltaTime > 0) {
    physicsAccumulator_ += k.deltaTime;
    // A little slack so that 0.02 s frames give exactly one step each despite rounding.
    const double slack = k.fixedDeltaTime * 1e-4;
    while (physicsAccumulator_ + slack >= k.fixedDeltaTime) {
      physicsAccumulator_ -= k.fixedDeltaTime;
      k.fixedTime += k.fixedDeltaTime;
      k.inFixedStep = true;
      RunPhase<&Component::FixedUpdate>(fixedUpdates_, "FixedUpdate");
      for (size_t s = 0; s < systemOrder_.size(); ++s)
        systemOrder_[s].second->PhysicsStep(*this, k.fixedDeltaTime);
      ResumeRoutines(routine_detail::Wait::kPhysicsStep);
      k.inFixedStep = false;
      PruneRoutines();
    }
  }

  if (renderingEnabled_)
    for (size_t s = 0; s < systemOrder_.size(); ++s)
      systemOrder_[s].second->Render(*this);
  ResumeRoutines(routine_detail::Wait::kEndOfFrame);
  PruneRoutines();
  ProcessDestroys();
  scenes_.Advance();
  k.EndOrphanedLeases();  // the next frame starts at the scale of the leases still owned
  for (size_t s = 0; s < systemOrder_.size(); ++s)
    systemOrder_[s].second->EndFrame(*this);
}

void World::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // OnDestroy may create objects, so walk by index.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (!objects_[i]->transform_.parent_ && !objects_[i]->destroyed_) DestroyNow(*objects_[i]);
  ProcessDestroys();
  FreeDestroyed(unfreed_.size());
  for (auto& task : tasks_)
    task->stopped = true;
  PruneRoutines();
  for (size_t s = 0; s < systemOrder_.size(); ++s)
    systemOrder_[s].second->Shutdown(*this);
}

// ---------------------------------------------------------------------------------------- destroy

void World::ProcessDestroys() {
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (clock_.time >= it->at || shutDown_) {
      if (auto* o = it->object.get()) Destroy(*o);
      if (auto* c = it->component.get()) Destroy(*c);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (auto& c : components)
      if (c) DestroyComponentNow(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (auto& o : objects)
      if (o) DestroyNow(*o);
  }
  PruneRoutines();
  Compact();
  FreeDestroyed(kFreedPerFrame);
}

// Destroying a tree runs in two passes, OnDisable for the whole tree and then OnDestroy, each walking
// the tree as it is at that moment: a callback may re-parent, create, destroy or add components. A
// child moved out of the tree by a callback (a car's OnDestroy detaching its camera) lives on, and
// nothing can be attached under a dying object, so what is freed is exactly what is still in the tree.
void World::DestroyNow(GameObject& root) {
  if (root.dying()) return;
  root.destroyRoot_ = true;  // destroyed wherever its callbacks move it
  DisableTree(root);
  std::vector<GameObject*> destroyed;
  DestroyTree(root, destroyed);
  destroyedObjects_.insert(destroyedObjects_.end(), destroyed.begin(), destroyed.end());
  for (GameObject* o : destroyed) {
    Transform& t = o->transform_;
    if (Transform* parent = t.parent_; parent && !parent->gameObject().destroyed_) {
      auto& siblings = parent->children_;
      siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
    }
    t.parent_ = nullptr;
    t.Touch();
    // Children attached after the OnDestroy pass went past them cannot exist (refused), but a live
    // child must never keep a pointer to a freed parent: anything left goes to the root.
    for (Transform* child : t.children_) {
      if (child->gameObject().destroyed_) continue;
      child->parent_ = nullptr;
      child->Touch();
      log::Error("\"" + child->gameObject().name + "\" outlived its destroyed parent \"" + o->name +
                 "\"; it is placed at the root");
    }
    t.children_.clear();
  }
  std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
  needsCompact_ = true;
}

void World::DisableTree(GameObject& o) {
  o.dying_ = true;
  o.activeInHierarchy_ = false;
  RefreshRuns(o);
  // By index: a callback may add components to the dying object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.dying_) return;  // a callback moved it out of the tree, and it was enabled again
    Component& c = *o.components_[i];
    StopRoutinesOf(c);
    if (c.enableCalled_) {
      c.enableCalled_ = false;
      SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
  }
  auto children = o.transform_.children_;
  for (Transform* child : children) {
    GameObject& g = child->gameObject();
    if (child->parent_ == &o.transform_ && o.dying_ && !g.dying()) DisableTree(g);
  }
}

void World::DestroyTree(GameObject& o, std::vector<GameObject*>& destroyed) {
  destroyed.push_back(&o);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    StopRoutinesOf(c);  // a routine started by a callback of the first pass
    if (c.awoken_ && !c.destroyed_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  for (auto& c : o.components_) {
    c->destroyed_ = true;
    c->runsInPhases_ = false;
    c->life_.End();
    StopRoutinesOf(*c);
  }
  o.destroyed_ = true;
  o.life_.End();
  phaseListsDirty_ = true;
  auto children = o.transform_.children_;
  for (Transform* child : children) {
    GameObject& g = child->gameObject();
    if (child->parent_ == &o.transform_ && g.dying_ && !g.destroyed_) DestroyTree(g, destroyed);
  }
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  c.runsInPhases_ = false;
  StopRoutinesOf(c);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.awoken_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.destroyed_ = true;
  c.life_.End();
  StopRoutinesOf(c);
  std::erase(startQueue_, &c);
  phaseListsDirty_ = true;
  PurgePhaseLists();
  PruneRoutines();
  auto& list = c.owner_->components_;
  list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }));
}

void World::Compact() {
  PurgePhaseLists();
  if (!needsCompact_) return;
  needsCompact_ = false;
  // Only the destroyed objects and the list of pointers are read, not the thousands of objects that
  // live on: objects_ is in creation order, and what is destroyed together (a car and its parts) was
  // mostly made together, so each run of it is found with one search. They leave the name index when
  // they are freed (Find passes over destroyed objects).
  std::vector<GameObject*> gone;
  gone.swap(destroyedObjects_);
  std::sort(gone.begin(), gone.end(), [](auto* a, auto* b) { return a->serial_ < b->serial_; });
  gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
  if (gone.empty()) return;
  std::vector<bool> goes(objects_.size());
  size_t first = objects_.size(), at = 0;
  for (size_t i = 0; i < gone.size();) {
    if (at >= objects_.size() || objects_[at].get() != gone[i]) {
      const uint64_t serial = gone[i]->serial_;
      at = static_cast<size_t>(std::lower_bound(objects_.begin() + static_cast<std::ptrdiff_t>(at),
                                                objects_.end(), serial,
                                                [](const auto& o, uint64_t s) { return o->serial_ < s; }) -
                               objects_.begin());
      if (at >= objects_.size() || objects_[at].get() != gone[i]) {
        ++i;  // not among the objects: cannot happen, and must not take another object with it
        continue;
      }
    }
    goes[at] = true;
    first = std::min(first, at);
    ++at, ++i;
  }
  // The destroyed wait in unfreed_ in the order they were created.
  auto kept = objects_.begin() + static_cast<std::ptrdiff_t>(first);
  for (size_t i = first; i < objects_.size(); ++i) {
    if (goes[i]) {
      unfreed_.push_back(std::move(objects_[i]));
    } else {
      if (&*kept != &objects_[i]) *kept = std::move(objects_[i]);
      ++kept;
    }
  }
  objects_.erase(kept, objects_.end());
}

void World::FreeDestroyed(size_t most) {
  for (; most > 0 && !unfreed_.empty(); --most) {
    std::unique_ptr<GameObject> object = std::move(unfreed_.front());
    unfreed_.pop_front();
    // The newest objects are the likeliest to go: the list is searched from its end.
    auto& list = object->sameName_->second;
    list.erase(std::find(list.rbegin(), list.rend(), object.get()).base() - 1);
    if (list.empty()) byName_.erase(object->sameName_);
  }
}

}  // namespace velorand
