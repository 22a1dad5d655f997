// Colliders: attaching them to the body that carries them, or to an object of their own.

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace velorand::physics_detail {

namespace {

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

void Backend::EnableCollider(Collider& c) {
  c.backend_ = this;
  // A new serial each time, so a collider enabled again sorts after those already there. Body and
  // shape are worked out later, in Flush.
  c.serial_ = nextSerial_++;
  if (!c.pending_) {
    c.pending_ = true;
    pending_.push_back(&c);
  }
}

void Backend::DisableCollider(Collider& c) {
  if (c.pending_) {
    c.pending_ = false;
    std::erase(pending_, &c);
  }
  // Detach goes before the shape is released, since a Bullet object may still point to it.
  Detach(c);
  ForgetPairs(c);
  c.shape_.reset();
}

void Backend::Requeue(Collider& c) {
  Detach(c);
  // With the old pair forgotten, a touch that goes on after the rebuild is reported as a new
  // Enter, with no Exit before it.
  ForgetPairs(c);
  if (!c.pending_) {
    c.pending_ = true;
    pending_.push_back(&c);
  }
}

void Backend::Detach(Collider& c) {
  if (!c.owner_) return;
  PhysObject& o = *c.owner_;
  // Cleared first: a null owner_ is also how Dispatch sees that a collider left during a callback.
  c.owner_ = nullptr;
  if (&o == c.ownObject_.get()) {
    RemoveObject(o);
    c.ownObject_.reset();
    return;
  }
  std::erase(o.colliders, &c);
  // The body must stop using the shape at once: the collider may be freed before the next step.
  RebuildBodyShape(*o.body);
  // The rebuild above has cleared shapeDirty, so an entry still waiting in the list is no longer
  // needed.
  std::erase(dirtyBodies_, o.body);
}

void Backend::Attach(Collider& c) {
  c.pending_ = false;
  Rigidbody* carrier = nullptr;
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    // The nearest body wins, starting with the collider's own object. Bodies out of the world are
    // passed over, so the search goes on to one higher up.
    if (rb && rb->object_ && rb->object_->inWorld()) {
      carrier = rb;
      break;
    }
  }
  c.shape_ = c.BuildShape(Abs(WorldScale(c.transform())));
  if (!c.shape_ || !c.shape_->shape) {
    log::Error("Collider on \"" + c.gameObject().name + "\" has no usable shape");
    // With owner_ still null, the collider stays out of the world until it is queued again.
    c.shape_.reset();
    return;
  }
  // A trigger gets its own object even below a body, because Bullet's no-response flag covers a
  // whole object and not one child of a compound.
  if (c.isTrigger || !carrier) {
    MakeOwnObject(c, c.isTrigger ? carrier : nullptr);
    return;
  }
  PhysObject& o = *carrier->object_;
  o.colliders.push_back(&c);
  c.owner_ = &o;
  // Only marked, so several colliders attached in one Flush cost a single rebuild.
  MarkDirty(*carrier);
}

void Backend::MakeOwnObject(Collider& c, Rigidbody* carrier) {
  auto o = std::make_unique<PhysObject>();
  o->kind = c.isTrigger ? Kind::kTrigger : Kind::kStatic;
  o->collider = &c;
  o->body = carrier;
  o->follow = &c.transform();
  o->colliders = {&c};
  o->layer = c.gameObject().layer & 31;
  Pose p;
  Vector3 scale;
  PoseAndScale(c.transform(), p, scale);
  // The scale keeps its sign here, though the shape was built with absolute values: scale -2 on x
  // moves a centre of (1,0,0) to (-2,0,0).
  o->offset = Vector3::Scale(scale, c.center);
  o->cached = p;
  o->cachedAt = Transform::changeClock();
  o->object = std::make_unique<btCollisionObject>();
  o->object->setCollisionShape(c.shape_->shape.get());
  o->object->setUserPointer(o.get());
  o->object->setWorldTransform(btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * o->offset)));
  o->object->setFriction(std::sqrt(std::max(0.0f, c.friction)));
  o->object->setRestitution(std::sqrt(std::clamp(c.bounciness, 0.0f, 1.0f)));
  int flags = o->object->getCollisionFlags();
  // Bullet still finds contact points for such an object but applies no forces.
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (carrier) {
    // Carried along by a body: moved every step, so treat it as kinematic and keep it awake.
    o->object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o->object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    o->object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    // Static geometry never wakes anything by itself; sleeping bodies resting on it cost nothing.
    o->object->forceActivationState(ISLAND_SLEEPING);
  }
  c.ownObject_ = std::move(o);
  c.owner_ = c.ownObject_.get();
  AddObject(*c.owner_, 1 << c.owner_->layer, static_cast<int>(LayerMask(c.owner_->layer)));
}

void Backend::Flush() {
  if (!pending_.empty()) {
    // Taken out of the member list first, so that anything queued meanwhile waits for the next
    // Flush.
    std::vector<Collider*> pending;
    pending.swap(pending_);
    for (Collider* c : pending)
      if (c->pending_) Attach(*c);
  }
  // Bodies come after colliders, because Attach is what marks many of them dirty; this way their
  // new shapes are ready in the same Flush.
  if (!dirtyBodies_.empty()) {
    std::vector<Rigidbody*> dirty;
    dirty.swap(dirtyBodies_);
    for (Rigidbody* rb : dirty)
      if (rb->object_ && rb->object_->shapeDirty) RebuildBodyShape(*rb);
  }
}

}  // namespace velorand::physics_detail
