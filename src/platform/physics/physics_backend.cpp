// The Bullet world itself: which pairs Bullet tests, membership of the world and layer masks.

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace velorand::physics_detail {

namespace {

// Which Bullet pairs are worth testing: only pairs in which something moves can touch, and static
// or kinematic things meet each other only through triggers.
bool PairAllowed(const PhysObject& a, const PhysObject& b) {
  // A trigger carried by a body holds that body in its own body field, so equal pointers mean two
  // objects that travel together and would otherwise overlap for good.
  if (a.body && a.body == b.body) return false;  // a body's own trigger volumes
  if (a.dynamic() || b.dynamic()) return true;
  bool trigger = a.kind == Kind::kTrigger || b.kind == Kind::kTrigger;
  // Neither side is dynamic here, and a trigger still needs a body on one side. A kinematic body
  // against a static trigger passes; a static trigger against static geometry does not.
  return trigger && (a.body || b.body);
}

struct FilterCallback : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Once a callback is set, Bullet's pair cache asks it instead of doing its own group and mask
    // test, so that test has to be done here, in both directions.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* o0 =
        static_cast<PhysObject*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* o1 =
        static_cast<PhysObject*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    // An object that carries no PhysObject is judged by the masks alone.
    if (!o0 || !o1) return true;
    return PairAllowed(*o0, *o1);
  }
};

}  // namespace

Pose WorldPose(const Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation()};
  Pose pose;
  Vector3 scale;
  PoseAndScale(t, pose, scale);
  return pose;
}

void PoseAndScale(const Transform& t, Pose& pose, Vector3& scale) {
  const Transform* parent = t.parent();
  if (!parent) {
    pose = {t.localPosition(), t.localRotation()};
    scale = t.localScale();
    return;
  }
  Pose p;
  Vector3 s;
  PoseAndScale(*parent, p, s);
  // The parent's scale stretches the child's offset before the parent's rotation turns it. An
  // unrotated parent at (10,0,0) with scale 2 puts a child at local (1,0,0) at (12,0,0).
  pose = {p.position + p.rotation * Vector3::Scale(s, t.localPosition()), p.rotation * t.localRotation()};
  scale = Vector3::Scale(s, t.localScale());
}

Vector3 WorldScale(const Transform& t) {
  return t.lossyScale();
}

bool PhysObject::dynamic() const {
  return kind == Kind::kBody && body && !body->isKinematic();
}

Collider* PhysObject::ColliderAt(int childIndex) const {
  if (collider) return collider;
  if (colliders.empty()) return nullptr;
  // A child index means something only while the compound is the shape in use. Its children were
  // added in the order of colliders, so the index picks the collider directly; -1 or an index out
  // of range falls back to the first.
  if (compound && object && object->getCollisionShape() == compound.get()) {
    if (childIndex >= 0 && childIndex < static_cast<int>(colliders.size())) return colliders[childIndex];
    return colliders[0];
  }
  return colliders[0];
}

Backend& BackendOf(World& world) {
  return world.System<PhysicsWorld>().backend();
}

Backend::Backend(World& world) : world_(world) {
  // The dynamics world keeps raw pointers to the parts built before it, so they must live as long
  // as it does.
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get());
  dynamics_->setGravity(btVector3(0, -9.81f, 0));
  // Only objects that move need their bounds refreshed each step; we refresh the rest when code
  // moves them.
  dynamics_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<FilterCallback>();
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  emptyShape_ = std::make_unique<btEmptyShape>();
  for (auto& mask : layerMasks_)
    mask = kAllLayers;
  fixedStep_ = world.clock().fixedDeltaTime;
}

Backend::~Backend() {
  // Objects still in the world belong to components that outlive us only during teardown.
  for (PhysObject* o : objects_) {
    if (o->vehicle) dynamics_->removeAction(o->vehicle);
    dynamics_->removeCollisionObject(o->object.get());
    o->listIndex = -1;
  }
  objects_.clear();
}

void Backend::AddObject(PhysObject& o, int group, int mask) {
  if (o.inWorld()) return;
  // A rigid body has to go in through addRigidBody, or Bullet would not integrate it or give it
  // gravity.
  if (btRigidBody* r = o.rigid()) {
    dynamics_->addRigidBody(r, group, mask);
  } else {
    dynamics_->addCollisionObject(o.object.get(), group, mask);
  }
  if (o.vehicle) dynamics_->addAction(o.vehicle);
  o.listIndex = static_cast<int>(objects_.size());
  objects_.push_back(&o);
}

void Backend::RemoveObject(PhysObject& o) {
  if (!o.inWorld()) return;
  if (o.vehicle) dynamics_->removeAction(o.vehicle);
  if (btRigidBody* r = o.rigid()) {
    dynamics_->removeRigidBody(r);
  } else {
    dynamics_->removeCollisionObject(o.object.get());
  }
  // The last entry fills the gap, so removal takes constant time but changes the list's order.
  // Removing index 1 of 4 moves entry 3 to slot 1.
  PhysObject* last = objects_.back();
  objects_[o.listIndex] = last;
  last->listIndex = o.listIndex;
  objects_.pop_back();
  // Set after the swap, because o may itself be the last entry and the swap would then write its
  // old index back.
  o.listIndex = -1;
}

void Backend::Readd(PhysObject& o) {
  if (!o.inWorld()) return;
  RemoveObject(o);
  // Bullet takes group and mask only when an object is added, so a changed mask or kind takes
  // effect only by leaving and joining again.
  AddObject(o, 1 << (o.layer & 31), static_cast<int>(LayerMask(o.layer)));
}

void Backend::SetLayerCollision(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  if (collide) {
    // Both entries change because the filter wants agreement from both sides: layers 2 and 5 set
    // bit 5 in entry 2 and bit 2 in entry 5.
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  } else {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  }
  // Collected first, since Readd reorders objects_ and a direct loop could skip or repeat entries.
  std::vector<PhysObject*> affected;
  for (PhysObject* o : objects_)
    if (o->layer == a || o->layer == b) affected.push_back(o);
  for (PhysObject* o : affected)
    Readd(*o);
}

}  // namespace velorand::physics_detail
