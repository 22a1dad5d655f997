/*
 * Records changes to an object in its own fields, then reports activation changes and new
 * components to its World, which owns the object.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/world.h"

namespace velorand {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.OnActiveChanged(*this);
}

void GameObject::SetLayerRecursively(int newLayer) {
  layer = newLayer;
  for (Transform* child : transform_.children())
    child->gameObject().SetLayerRecursively(newLayer);
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned phases) {
  Component& c = *component;
  // Owner and phases are filled in before the world hears of the component, so OnComponentAttached
  // can rely on both.
  c.owner_ = this;
  c.phases_ = phases;
  components_.push_back(std::move(component));
  world_.OnComponentAttached(*this, c);
}

}  // namespace velorand
