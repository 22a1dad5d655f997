// An object in the world: a name, a tag, a layer, an active flag, a transform and components.
// Objects are owned by their World; hold them through Ref<GameObject>, never by raw pointer across
// frames.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace velorand {

class World;
class GameObject;

// The world's objects by name, each list in creation order.
using ObjectsByName = std::map<std::string, std::vector<GameObject*>, std::less<>>;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string name;  // fixed for the object's life: the world finds objects by it
  std::string tag = "Untagged";
  int layer = 0;  // 0..31

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const LifeToken& lifeToken() const { return life_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Sets the layer of this object and all its descendants.
  void SetLayerRecursively(int newLayer);

  // Adds a component. Outside a scene builder or template an active object's new component is awoken
  // and enabled at once; inside one, Awake waits until the whole tree is built, so a builder can set
  // the component's fields first.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), PhasesOf<T>());
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive descendants only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyQueued() const { return destroyQueued_; }
  bool destroyed() const { return destroyed_; }
  // Being destroyed right now: its OnDisable or OnDestroy callbacks are running. Nothing can be
  // attached under it any more.
  bool dying() const { return dying_ || destroyed_; }
  bool survivesSceneChange() const { return dontDestroyOnLoad_; }

 private:
  friend class World;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>())
      out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }
  // The per-frame callbacks T overrides, so the world calls only those. A callback the type hides
  // from us (declared private) counts as overridden.
  template <class T>
  static constexpr unsigned PhasesOf() {
    unsigned phases = 0;
    if constexpr (requires { &T::Update; }) {
      if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= Component::kUpdatePhase;
    } else {
      phases |= Component::kUpdatePhase;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        phases |= Component::kLateUpdatePhase;
    } else {
      phases |= Component::kLateUpdatePhase;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
      if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        phases |= Component::kFixedUpdatePhase;
    } else {
      phases |= Component::kFixedUpdatePhase;
    }
    return phases;
  }
  void Attach(std::unique_ptr<Component> component, unsigned phases);

  World& world_;
  Transform transform_;
  LifeToken life_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  bool dying_ = false;        // its destroy has begun; cleared again if a callback moves it out of the tree
  bool destroyRoot_ = false;  // the object a destroy was asked for (its descendants go with it)
  bool built_ = false;        // false while a scene builder or template is still building it
  uint64_t serial_ = 0;       // the world's count of objects made before it
  ObjectsByName::iterator sameName_;  // its entry in the world's objects by name
};

// Shows or hides the object if it still exists (a scene's panels are held by weak references).
inline void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace velorand
