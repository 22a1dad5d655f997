#include "platform/engine/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"

namespace velorand {

namespace {

World* gCurrent = nullptr;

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

World::World() : previous_(gCurrent), scenes_(*this) {
  gCurrent = this;
}

World::~World() {
  Shutdown();
  if (gCurrent == this) gCurrent = previous_;
}

World& World::Current() {
  if (!gCurrent) std::abort();  // game code ran with no world: a programming error
  return *gCurrent;
}

bool World::HasCurrent() {
  return gCurrent != nullptr;
}

// ---------------------------------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
    object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  }
  object.built_ = buildDepth_ == 0;
  if (!object.built_) building_.push_back(&object);
  return object;
}

GameObject& World::Instantiate(const Template& prefab, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  BeginBuild();
  GameObject& root = CreateObject(prefab.name + "(Clone)", parent);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  if (prefab.build) prefab.build(root);
  EndBuild();
  return root;
}

GameObject& World::Instantiate(const Template& prefab, Transform* parent) {
  BeginBuild();
  GameObject& root = CreateObject(prefab.name + "(Clone)", parent);
  if (prefab.build) prefab.build(root);
  EndBuild();
  return root;
}

void World::BeginBuild() {
  ++buildDepth_;
}

void World::EndBuild() {
  if (--buildDepth_ > 0) return;
  std::vector<GameObject*> built;
  built.swap(building_);
  for (GameObject* object : built)
    object->built_ = true;
  for (GameObject* object : built)
    if (object->activeInHierarchy_ && !object->destroyed_) Activate(*object);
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
  std::string_view first = nameOrPath.substr(0, slash);
  for (auto& o : objects_) {
    if (o->destroyed_ || o->name != first) continue;
    if (slash == std::string_view::npos) {
      if (o->activeInHierarchy_) return o.get();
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

void World::OnComponentAttached(GameObject& object, Component& component) {
  if (component.phases_ & 1u) updates_.push_back(&component);
  if (component.phases_ & 2u) lateUpdates_.push_back(&component);
  if (component.phases_ & 4u) fixedUpdates_.push_back(&component);
  if (object.built_ && object.activeInHierarchy_) Activate(object);
}

void World::OnActiveChanged(GameObject& object) {
  Transform* parent = object.transform_.parent_;
  RefreshHierarchy(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::RefreshHierarchy(GameObject& object, bool parentActive) {
  bool active = object.activeSelf_ && parentActive;
  if (active != object.activeInHierarchy_) {
    object.activeInHierarchy_ = active;
    if (object.built_ && !object.destroyed_) {
      if (active) {
        Activate(object);
      } else {
        Deactivate(object);
      }
    }
  }
  auto children = object.transform_.children_;
  for (Transform* child : children)
    RefreshHierarchy(child->gameObject(), object.activeInHierarchy_);
}

void World::Activate(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      SafeCall(c, "Awake", [&] { c.Awake(); });
    }
    if (!object.activeInHierarchy_) return;  // Awake hid the object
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
  GameObject& object = *c.owner_;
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
    SafeCall(*c, "Start", [&] { c->Start(); });
  }
  startQueue_.clear();
}

void World::RunPhase(std::vector<Component*>& list, void (Component::*callback)(), const char* name) {
  // Components added during the phase are appended; they have not started, so they wait for the next
  // frame. Destroyed ones stay in the list (marked) until the end of the frame.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    const GameObject* object = c->owner_;
    if (c->started_ && c->enabled_ && !c->destroyed_ && object->activeInHierarchy_ && !object->destroyed_)
      SafeCall(*c, name, [&] { (c->*callback)(); });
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
  k.deltaTime = k.unscaledDeltaTime * k.timeScale;
  k.time += k.deltaTime;

  for (size_t s = 0; s < systemOrder_.size(); ++s)
    systemOrder_[s].second->BeginFrame(*this);
  RunStarts();
  RunPhase(updates_, &Component::Update, "Update");
  ResumeRoutines(routine_detail::Wait::kNextFrame);
  PruneRoutines();
  RunPhase(lateUpdates_, &Component::LateUpdate, "LateUpdate");

  if (k.timeScale > 0 && k.fixedDeltaTime > 0) {
    physicsAccumulator_ += k.deltaTime;
    // A little slack so that 0.02 s frames give exactly one step each despite rounding.
    const double slack = k.fixedDeltaTime * 1e-4;
    while (physicsAccumulator_ + slack >= k.fixedDeltaTime) {
      physicsAccumulator_ -= k.fixedDeltaTime;
      k.fixedTime += k.fixedDeltaTime;
      k.inFixedStep = true;
      RunPhase(fixedUpdates_, &Component::FixedUpdate, "FixedUpdate");
      for (size_t s = 0; s < systemOrder_.size(); ++s)
        systemOrder_[s].second->PhysicsStep(*this, k.fixedDeltaTime);
      ResumeRoutines(routine_detail::Wait::kPhysicsStep);
      k.inFixedStep = false;
      PruneRoutines();
    }
  }

  for (size_t s = 0; s < systemOrder_.size(); ++s)
    systemOrder_[s].second->Render(*this);
  ResumeRoutines(routine_detail::Wait::kEndOfFrame);
  PruneRoutines();
  ProcessDestroys();
  scenes_.Advance();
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
}

void World::DestroyNow(GameObject& root) {
  if (root.destroyed_) return;
  std::vector<GameObject*> tree;
  std::vector<GameObject*> pending{&root};
  while (!pending.empty()) {
    GameObject* o = pending.back();
    pending.pop_back();
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    tree.push_back(o);
    auto& children = o->transform_.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      pending.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : tree)
    for (auto& c : o->components_) {
      StopRoutinesOf(*c);
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        SafeCall(*c, "OnDisable", [&] { c->OnDisable(); });
      }
    }
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      if (c->awoken_) SafeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
      c->destroyed_ = true;
      c->life_.End();
    }
    phaseListsDirty_ = true;
    o->activeInHierarchy_ = false;
    o->life_.End();
  }
  if (Transform* parent = root.transform_.parent_) {
    auto& siblings = parent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &root.transform_));
    root.transform_.parent_ = nullptr;
  }
  std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
  needsCompact_ = true;
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  StopRoutinesOf(c);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.awoken_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.destroyed_ = true;
  c.life_.End();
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
  std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
}

}  // namespace velorand
