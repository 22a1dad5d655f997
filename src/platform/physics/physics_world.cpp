#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace velorand {

namespace physics_detail {

namespace {

// Surfaces closer than this count as touching (Bullet keeps contact points a little before contact).
constexpr float kTouchDistance = 0.01f;
// Rays need an end; this is far beyond any map.
constexpr float kLongestRay = 10000.0f;

bool InMask(const Collider& c, std::uint32_t mask) {
  return ((mask >> (c.gameObject().layer & 31)) & 1u) != 0;
}
bool RayMayHit(const Collider& c, std::uint32_t mask) {
  return (c.gameObject().layer & 31) != kIgnoreRaycastLayer && InMask(c, mask);
}

// Which Bullet pairs are worth testing: only pairs in which something moves can touch, and static
// or kinematic things meet each other only through triggers.
bool PairAllowed(const PhysObject& a, const PhysObject& b) {
  if (a.body && a.body == b.body) return false;  // a body's own trigger volumes
  if (a.dynamic() || b.dynamic()) return true;
  bool trigger = a.kind == Kind::kTrigger || b.kind == Kind::kTrigger;
  return trigger && (a.body || b.body);
}

struct FilterCallback : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* o0 =
        static_cast<PhysObject*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* o1 =
        static_cast<PhysObject*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    if (!o0 || !o1) return true;
    return PairAllowed(*o0, *o1);
  }
};

// The damping Bullet applies as v *= (1 - d)^dt, chosen so that one step gives v *= 1 - drag * dt.
btScalar Damping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  float keep = 1.0f - drag * dt;
  if (keep <= 0) return 1;
  return 1.0f - std::pow(keep, 1.0f / dt);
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
  pose = {p.position + p.rotation * Vector3::Scale(s, t.localPosition()), p.rotation * t.localRotation()};
  scale = Vector3::Scale(s, t.localScale());
}

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

bool NearlyZero(Vector3 v) {
  return v.SqrMagnitude() < 1e-10f;
}
bool NearlyIdentity(Quaternion q) {
  return std::fabs(std::fabs(q.w) - 1.0f) < 1e-6f;
}

}  // namespace

Pose WorldPose(const Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation()};
  Pose pose;
  Vector3 scale;
  PoseAndScale(t, pose, scale);
  return pose;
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
  if (compound && object && object->getCollisionShape() == compound.get()) {
    if (childIndex >= 0 && childIndex < static_cast<int>(colliders.size())) return colliders[childIndex];
    return colliders[0];
  }
  return colliders[0];
}

Backend& BackendOf(World& world) {
  return world.System<PhysicsWorld>().backend();
}

const btBoxShape* SingleBox(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape) : nullptr;
}

bool RayBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
  btTransform inverse = pose.inverse();
  btVector3 a = inverse * from;
  btVector3 d = inverse * to - a;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(d[i]) < SIMD_EPSILON) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar t1 = (-half[i] - a[i]) / d[i];
    btScalar t2 = (half[i] - a[i]) / d[i];
    btScalar s = -1;  // entering through the negative face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > enter) {
      enter = t1;
      axis = i;
      side = s;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside: like any collider around the ray's origin, not hit
  btVector3 local(0, 0, 0);
  local[axis] = side;
  fraction = enter;
  normal = pose.getBasis() * local;
  return true;
}

// ------------------------------------------------------------------------------------------- setup

Backend::Backend(World& world) : world_(world) {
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
  PhysObject* last = objects_.back();
  objects_[o.listIndex] = last;
  last->listIndex = o.listIndex;
  objects_.pop_back();
  o.listIndex = -1;
}

void Backend::Readd(PhysObject& o) {
  if (!o.inWorld()) return;
  RemoveObject(o);
  AddObject(o, 1 << (o.layer & 31), static_cast<int>(LayerMask(o.layer)));
}

void Backend::SetLayerCollision(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  if (collide) {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  } else {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  }
  std::vector<PhysObject*> affected;
  for (PhysObject* o : objects_)
    if (o->layer == a || o->layer == b) affected.push_back(o);
  for (PhysObject* o : affected)
    Readd(*o);
}

// -------------------------------------------------------------------------------------------- bodies

void Backend::CreateBodyObject(Rigidbody& rb) {
  if (rb.object_) return;
  auto o = std::make_unique<PhysObject>();
  o->kind = Kind::kBody;
  o->body = &rb;
  o->follow = &rb.transform();
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, emptyShape_.get());
  o->object = std::make_unique<btRigidBody>(info);
  o->object->setUserPointer(o.get());
  rb.object_ = std::move(o);
  rb.backend_ = this;
  btRigidBody* r = rb.object_->rigid();
  r->setLinearVelocity(ToBt(rb.pendingVelocity_));
  r->setAngularVelocity(ToBt(rb.pendingAngularVelocity_));
}

void Backend::PlaceBody(PhysObject& o) {
  Pose p = WorldPose(*o.follow);
  btTransform wt(ToBt(p.rotation), ToBt(p.position + p.rotation * o.offset));
  o.object->setWorldTransform(wt);
  o.object->setInterpolationWorldTransform(wt);
  o.cached = p;
}

void Backend::EnableBody(Rigidbody& rb) {
  CreateBodyObject(rb);
  PhysObject& o = *rb.object_;
  o.offset = rb.centerOfMass_;
  o.layer = rb.gameObject().layer & 31;
  PlaceBody(o);
  ApplyBodySettings(rb, false);
  AddObject(o, 1 << o.layer, static_cast<int>(LayerMask(o.layer)));
  // Colliders in the tree below may have been static or part of a body higher up until now.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->owner_) Requeue(*c);
  MarkDirty(rb);
}

void Backend::DisableBody(Rigidbody& rb) {
  PhysObject& o = *rb.object_;
  std::vector<Collider*> colliders = o.colliders;
  for (PhysObject* other : objects_)
    if (other->kind == Kind::kTrigger && other->body == &rb) colliders.push_back(other->collider);
  RemoveObject(o);  // first, so that letting go of the colliders below does not re-add it each time
  for (Collider* c : colliders)
    Requeue(*c);
  std::erase(dirtyBodies_, &rb);
  o.shapeDirty = false;
}

void Backend::DestroyBody(Rigidbody& rb) {
  if (!rb.object_) return;
  if (rb.object_->inWorld()) DisableBody(rb);
  if (rb.object_->vehicleOwner) OnVehicleBodyGone(*rb.object_->vehicleOwner);
  rb.object_.reset();
}

void Backend::MarkDirty(Rigidbody& rb) {
  if (rb.object_->shapeDirty) return;
  rb.object_->shapeDirty = true;
  dirtyBodies_.push_back(&rb);
}

void Backend::ApplyBodySettings(Rigidbody& rb, bool kindChanged) {
  PhysObject& o = *rb.object_;
  btRigidBody* r = o.rigid();
  int flags = r->getCollisionFlags();
  if (rb.kinematic_) {
    r->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    r->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  UpdateMassProperties(rb);
  if (rb.useGravity_) {
    r->setFlags(r->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    r->setGravity(rb.kinematic_ ? btVector3(0, 0, 0) : dynamics_->getGravity());
  } else {
    r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r->setGravity(btVector3(0, 0, 0));
  }
  r->setDamping(Damping(rb.drag_, fixedStep_), Damping(rb.angularDrag_, fixedStep_));
  auto c = rb.constraints_;
  r->setLinearFactor(btVector3(Has(c, RigidbodyConstraints::kFreezePositionX) ? 0 : 1,
                               Has(c, RigidbodyConstraints::kFreezePositionY) ? 0 : 1,
                               Has(c, RigidbodyConstraints::kFreezePositionZ) ? 0 : 1));
  r->setAngularFactor(btVector3(Has(c, RigidbodyConstraints::kFreezeRotationX) ? 0 : 1,
                                Has(c, RigidbodyConstraints::kFreezeRotationY) ? 0 : 1,
                                Has(c, RigidbodyConstraints::kFreezeRotationZ) ? 0 : 1));
  if (rb.kinematic_ || !rb.sleepEnabled_) {
    r->forceActivationState(DISABLE_DEACTIVATION);
  } else if (r->getActivationState() == DISABLE_DEACTIVATION) {
    r->forceActivationState(ACTIVE_TAG);
  }
  r->activate(true);
  if (kindChanged) Readd(o);
}

void Backend::UpdateMassProperties(Rigidbody& rb) {
  PhysObject& o = *rb.object_;
  btRigidBody* r = o.rigid();
  btCollisionShape* shape = r->getCollisionShape();
  if (rb.kinematic_) {
    r->setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (shape == emptyShape_.get()) {
      // No collider yet: behave like a half-metre ball so that torques stay finite.
      btScalar i = 0.4f * rb.mass_ * 0.25f;
      inertia = btVector3(i, i, i);
    } else {
      shape->calculateLocalInertia(rb.mass_, inertia);
    }
    r->setMassProps(rb.mass_, inertia);
  }
  r->updateInertiaTensor();
  if (rb.detection_ == CollisionDetectionMode::kContinuous && shape != emptyShape_.get()) {
    btVector3 center;
    btScalar radius;
    shape->getBoundingSphere(center, radius);
    r->setCcdMotionThreshold(radius * 0.5f);
    r->setCcdSweptSphereRadius(radius * 0.3f);
  } else {
    r->setCcdMotionThreshold(0);
  }
}

void Backend::UpdateDamping(float dt) {
  fixedStep_ = dt;
  for (PhysObject* o : objects_)
    if (o->kind == Kind::kBody)
      o->rigid()->setDamping(Damping(o->body->drag_, dt), Damping(o->body->angularDrag_, dt));
}

void Backend::RebuildBodyShape(Rigidbody& rb) {
  PhysObject& o = *rb.object_;
  o.shapeDirty = false;
  std::sort(o.colliders.begin(), o.colliders.end(),
            [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
  btRigidBody* r = o.rigid();
  Pose bodyPose = WorldPose(rb.transform());
  Quaternion toBody = Quaternion::Inverse(bodyPose.rotation);
  btCollisionShape* shape = emptyShape_.get();
  std::unique_ptr<btCompoundShape> compound;
  if (!o.colliders.empty()) {
    struct Child {
      Vector3 position;
      Quaternion rotation;
    };
    std::vector<Child> children;
    for (Collider* c : o.colliders) {
      Pose cp;
      Vector3 cs;
      PoseAndScale(c->transform(), cp, cs);
      Vector3 centre = cp.position + cp.rotation * Vector3::Scale(cs, c->center);
      children.push_back({toBody * (centre - bodyPose.position) - o.offset, toBody * cp.rotation});
    }
    if (o.colliders.size() == 1 && NearlyZero(children[0].position) && NearlyIdentity(children[0].rotation)) {
      shape = o.colliders[0]->shape_->shape.get();
    } else {
      compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
      for (size_t i = 0; i < children.size(); ++i)
        compound->addChildShape(btTransform(ToBt(children[i].rotation), ToBt(children[i].position)),
                                o.colliders[i]->shape_->shape.get());
      shape = compound.get();
    }
    const Collider& first = *o.colliders[0];
    r->setFriction(std::sqrt(std::max(0.0f, first.friction)));
    r->setRestitution(std::sqrt(std::clamp(first.bounciness, 0.0f, 1.0f)));
  }
  bool wasIn = o.inWorld();
  if (wasIn) RemoveObject(o);
  r->setCollisionShape(shape);
  o.compound = std::move(compound);
  UpdateMassProperties(rb);
  if (wasIn) AddObject(o, 1 << o.layer, static_cast<int>(LayerMask(o.layer)));
}

// ----------------------------------------------------------------------------------------- colliders

void Backend::EnableCollider(Collider& c) {
  c.backend_ = this;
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
  Detach(c);
  ForgetPairs(c);
  c.shape_.reset();
}

void Backend::Requeue(Collider& c) {
  Detach(c);
  ForgetPairs(c);
  if (!c.pending_) {
    c.pending_ = true;
    pending_.push_back(&c);
  }
}

void Backend::Detach(Collider& c) {
  if (!c.owner_) return;
  PhysObject& o = *c.owner_;
  c.owner_ = nullptr;
  if (&o == c.ownObject_.get()) {
    RemoveObject(o);
    c.ownObject_.reset();
    return;
  }
  std::erase(o.colliders, &c);
  // The body must stop using the shape at once: the collider may be freed before the next step.
  RebuildBodyShape(*o.body);
  std::erase(dirtyBodies_, o.body);
}

void Backend::Attach(Collider& c) {
  c.pending_ = false;
  Rigidbody* carrier = nullptr;
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->object_ && rb->object_->inWorld()) {
      carrier = rb;
      break;
    }
  }
  c.shape_ = c.BuildShape(Abs(WorldScale(c.transform())));
  if (!c.shape_ || !c.shape_->shape) {
    log::Error("Collider on \"" + c.gameObject().name + "\" has no usable shape");
    c.shape_.reset();
    return;
  }
  if (c.isTrigger || !carrier) {
    MakeOwnObject(c, c.isTrigger ? carrier : nullptr);
    return;
  }
  PhysObject& o = *carrier->object_;
  o.colliders.push_back(&c);
  c.owner_ = &o;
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
  o->offset = Vector3::Scale(scale, c.center);
  o->cached = p;
  o->object = std::make_unique<btCollisionObject>();
  o->object->setCollisionShape(c.shape_->shape.get());
  o->object->setUserPointer(o.get());
  o->object->setWorldTransform(btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * o->offset)));
  o->object->setFriction(std::sqrt(std::max(0.0f, c.friction)));
  o->object->setRestitution(std::sqrt(std::clamp(c.bounciness, 0.0f, 1.0f)));
  int flags = o->object->getCollisionFlags();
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
    std::vector<Collider*> pending;
    pending.swap(pending_);
    for (Collider* c : pending)
      if (c->pending_) Attach(*c);
  }
  if (!dirtyBodies_.empty()) {
    std::vector<Rigidbody*> dirty;
    dirty.swap(dirtyBodies_);
    for (Rigidbody* rb : dirty)
      if (rb->object_ && rb->object_->shapeDirty) RebuildBodyShape(*rb);
  }
}

// ------------------------------------------------------------------------------------------ stepping

void Backend::SyncIn() {
  std::vector<PhysObject*> relayered;
  for (PhysObject* o : objects_) {
    Transform& t = *o->follow;
    int layer = t.gameObject().layer & 31;
    if (layer != o->layer) {
      o->layer = layer;
      relayered.push_back(o);
    }
    Pose p = WorldPose(t);
    if (o->kind == Kind::kBody) {
      btRigidBody* r = o->rigid();
      if (!(p == o->cached)) {
        // Code moved the object: the body follows. A kinematic body keeps its previous pose as the
        // interpolation start, so Bullet gives it the velocity of that move and it pushes others.
        btTransform wt(ToBt(p.rotation), ToBt(p.position + p.rotation * o->offset));
        r->setWorldTransform(wt);
        if (!o->body->isKinematic()) {
          r->setInterpolationWorldTransform(wt);
          r->activate(true);
        }
        dynamics_->updateSingleAabb(r);
        o->cached = p;
      }
      o->preStepVelocity = FromBt(r->getLinearVelocity());
      o->preStepAngularVelocity = FromBt(r->getAngularVelocity());
    } else if (!(p == o->cached)) {
      o->object->setWorldTransform(btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * o->offset)));
      dynamics_->updateSingleAabb(o->object.get());
      o->cached = p;
    }
  }
  for (PhysObject* o : relayered)
    Readd(*o);
}

void Backend::SyncOut() {
  for (PhysObject* o : objects_) {
    if (o->kind != Kind::kBody || o->body->isKinematic()) continue;
    btRigidBody* r = o->rigid();
    if (!r->isActive()) continue;
    const btTransform& wt = r->getWorldTransform();
    Quaternion rotation = FromBt(wt.getRotation());
    Transform& t = *o->follow;
    t.SetPosition(FromBt(wt.getOrigin()) - rotation * o->offset);
    t.SetRotation(rotation);
    o->cached = WorldPose(t);
  }
}

void Backend::Step(float dt) {
  if (dt != fixedStep_) UpdateDamping(dt);
  Flush();
  SyncIn();
  dynamics_->stepSimulation(dt, 0, dt);
  SyncOut();
  GatherContacts();
  Dispatch();
}

// ------------------------------------------------------------------------------------------ contacts

void Backend::GatherContacts() {
  items_.clear();
  int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    int points = manifold->getNumContacts();
    if (points == 0) continue;
    auto* o0 = static_cast<PhysObject*>(manifold->getBody0()->getUserPointer());
    auto* o1 = static_cast<PhysObject*>(manifold->getBody1()->getUserPointer());
    if (!o0 || !o1) continue;
    bool awake = manifold->getBody0()->isActive() || manifold->getBody1()->isActive();
    for (int i = 0; i < points; ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* c0 = o0->ColliderAt(pt.m_index0);
      Collider* c1 = o1->ColliderAt(pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (!awake) {
        // A sleeping pair gets no stay callbacks: one bare entry keeps it touching.
        bool first = c0->serial_ < c1->serial_;
        items_.push_back({{first ? c0->serial_ : c1->serial_, first ? c1->serial_ : c0->serial_},
                          static_cast<int>(items_.size()),
                          first ? c0 : c1,
                          first ? c1 : c0,
                          false,
                          {}});
        break;
      }
      Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
      float separation = static_cast<float>(pt.getDistance());
      int order = static_cast<int>(items_.size());
      if (c0->serial_ < c1->serial_) {
        items_.push_back(
            {{c0->serial_, c1->serial_}, order, c0, c1, awake, {point, normal, separation, c0, c1}});
      } else {
        items_.push_back(
            {{c1->serial_, c0->serial_}, order, c1, c0, awake, {point, -normal, separation, c1, c0}});
      }
    }
  }
  // By pair, then in Bullet's order within a pair: the same every run.
  std::sort(items_.begin(), items_.end(), [](const Item& x, const Item& y) {
    return x.key < y.key || (x.key == y.key && x.order < y.order);
  });
  current_.clear();
  contacts_.clear();
  for (const Item& item : items_) {
    if (current_.empty() || !(current_.back().key == item.key)) {
      bool trigger = item.a->isTrigger || item.b->isTrigger;
      current_.push_back(
          {item.key, item.a, item.b, trigger, item.awake, static_cast<int>(contacts_.size()), 0});
    }
    Pair& pair = current_.back();
    pair.awake = pair.awake || item.awake;
    contacts_.push_back(item.contact);
    ++pair.contactCount;
  }
}

void Backend::Dispatch() {
  events_.clear();
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
      Pair gone = previous_[i++];
      gone.contactCount = 0;
      events_.push_back({Phase::kExit, gone, gone.a, gone.b});
    } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
      const Pair& now = current_[j++];
      events_.push_back({Phase::kEnter, now, now.a, now.b});
    } else {
      const Pair& now = current_[j++];
      ++i;
      if (now.awake) events_.push_back({Phase::kStay, now, now.a, now.b});
    }
  }
  previous_.swap(current_);
  if (events_.empty()) return;
  dispatching_ = true;
  auto live = [](const Ref<Collider>& c) { return c && c->owner_ != nullptr; };
  for (const Event& e : events_) {
    if (!live(e.a) || !live(e.b)) continue;
    DispatchTo(*e.a, *e.b, e.pair, e.phase, true);
    if (!live(e.a) || !live(e.b)) continue;
    DispatchTo(*e.b, *e.a, e.pair, e.phase, false);
  }
  dispatching_ = false;
}

Vector3 Backend::PointVelocity(const PhysObject& o, Vector3 point, bool preStep) const {
  if (o.kind != Kind::kBody) return {};
  btRigidBody* r = o.rigid();
  Vector3 v = preStep ? o.preStepVelocity : FromBt(r->getLinearVelocity());
  Vector3 w = preStep ? o.preStepAngularVelocity : FromBt(r->getAngularVelocity());
  return v + Vector3::Cross(w, point - FromBt(r->getCenterOfMassPosition()));
}

void Backend::DispatchTo(Collider& self, Collider& other, const Pair& pair, Phase phase, bool sideA) {
  GameObject& own = self.gameObject();
  Rigidbody* body = self.attachedRigidbody();
  GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;

  auto each = [&](auto&& call) {
    for (GameObject* target : {&own, bodyObject}) {
      if (!target) continue;
      Ref<GameObject> alive(target);
      for (size_t k = 0; alive && k < target->components().size(); ++k) {
        Component* c = target->components()[k].get();
        if (c->isActiveAndEnabled()) world_.SafeCall(*c, "contact callback", [&] { call(*c); });
      }
    }
  };

  if (pair.trigger) {
    switch (phase) {
      case Phase::kEnter:
        each([&](Component& c) { c.OnTriggerEnter(other); });
        break;
      case Phase::kStay:
        each([&](Component& c) { c.OnTriggerStay(other); });
        break;
      case Phase::kExit:
        each([&](Component& c) { c.OnTriggerExit(other); });
        break;
    }
    return;
  }

  Collision collision;
  collision.collider = &other;
  collision.rigidbody = other.attachedRigidbody();
  if (pair.contactCount > 0) {
    const ContactPoint* first = contacts_.data() + pair.firstContact;
    std::span<const ContactPoint> points(first, pair.contactCount);
    if (!sideA) {
      flipped_.assign(points.begin(), points.end());
      for (ContactPoint& p : flipped_) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
      points = std::span<const ContactPoint>(flipped_);
    }
    Vector3 centre;
    for (const ContactPoint& p : points)
      centre += p.point;
    centre = centre / static_cast<float>(points.size());
    bool preStep = phase == Phase::kEnter;
    collision.relativeVelocity =
        PointVelocity(*self.owner_, centre, preStep) - PointVelocity(*other.owner_, centre, preStep);
    collision.contacts = points;
  }
  switch (phase) {
    case Phase::kEnter:
      each([&](Component& c) { c.OnCollisionEnter(collision); });
      break;
    case Phase::kStay:
      each([&](Component& c) { c.OnCollisionStay(collision); });
      break;
    case Phase::kExit:
      each([&](Component& c) { c.OnCollisionExit(collision); });
      break;
  }
}

void Backend::ForgetPairs(const Collider& c) {
  std::erase_if(previous_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

// ------------------------------------------------------------------------------------------- queries

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  std::uint32_t mask;
  bool triggers;
  std::vector<RaycastHit>* all;
  RaycastHit nearest;

  // Boxes are tested exactly here and kept from Bullet's own (less precise) test.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* o = static_cast<PhysObject*>(object->getUserPointer());
    if (!o) return false;
    if (o->kind == Kind::kTrigger && !triggers) return false;
    if (o->compound && object->getCollisionShape() == o->compound.get()) return true;  // per child below
    Collider* c = o->ColliderAt(-1);
    if (!c || !RayMayHit(*c, mask)) return false;
    if (const btBoxShape* box = SingleBox(*object)) {
      btScalar fraction;
      btVector3 normal;
      if (RayBox(object->getWorldTransform(), box->getHalfExtentsWithMargin(), from, to, fraction, normal))
        const_cast<RayCallback*>(this)->Add(object, c, fraction, normal);
      return false;
    }
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* o = static_cast<PhysObject*>(r.m_collisionObject->getUserPointer());
    int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1
                    ? r.m_localShapeInfo->m_triangleIndex
                    : -1;
    Collider* c = o->ColliderAt(child);
    if (!c || !RayMayHit(*c, mask)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace
                           ? r.m_hitNormalLocal
                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Add(r.m_collisionObject, c, r.m_hitFraction, normal);
    return all ? m_closestHitFraction : r.m_hitFraction;
  }

  void Add(const btCollisionObject* object, Collider* c, btScalar fraction, const btVector3& normal) {
    RaycastHit hit;
    hit.point = FromBt(from.lerp(to, fraction));
    hit.normal = FromBt(normal.normalized());
    hit.distance = static_cast<float>((to - from).length() * fraction);
    hit.collider = c;
    if (all) {
      all->push_back(hit);
    } else if (fraction <= m_closestHitFraction) {
      m_closestHitFraction = fraction;
      m_collisionObject = object;
      nearest = hit;
    }
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query;
  std::uint32_t mask;
  bool triggers;
  std::vector<Collider*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o =
        static_cast<PhysObject*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    return o && (triggers || o->kind != Kind::kTrigger);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool firstIsQuery = w0->getCollisionObject() == query;
    const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
    auto* o = static_cast<PhysObject*>(other->getUserPointer());
    if (!o) return 0;
    Collider* c = o->ColliderAt(firstIsQuery ? index1 : index0);
    if (c && InMask(*c, mask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

}  // namespace

bool Backend::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      bool hitTriggers, RaycastHit* nearest, std::vector<RaycastHit>* all) {
  Flush();
  if (direction.SqrMagnitude() < kEpsilon || !(maxDistance > 0)) return false;
  float length = std::min(maxDistance, kLongestRay);
  RayCallback cb;
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + direction.Normalized() * length);
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  cb.all = all;
  dynamics_->rayTest(cb.from, cb.to, cb);
  if (all) {
    std::sort(all->begin(), all->end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return !all->empty();
  }
  if (!cb.nearest.collider) return false;
  *nearest = cb.nearest;
  return true;
}

std::vector<Collider*> Backend::Overlap(btCollisionShape& shape, const btTransform& pose,
                                        std::uint32_t layerMask, bool hitTriggers) {
  Flush();
  btCollisionObject query;
  query.setCollisionShape(&shape);
  query.setWorldTransform(pose);
  OverlapCallback cb;
  cb.query = &query;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  dynamics_->contactTest(&query, cb);
  std::sort(cb.found.begin(), cb.found.end(),
            [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
  return cb.found;
}

}  // namespace physics_detail

// ------------------------------------------------------------------------------------ PhysicsWorld

using physics_detail::Backend;
using physics_detail::FromBt;
using physics_detail::ToBt;

PhysicsWorld::PhysicsWorld(World& world) : backend_(std::make_unique<Backend>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(World& world, float dt) {
  backend_->Step(dt);
}

Vector3 PhysicsWorld::gravity() const {
  return FromBt(backend_->dynamics().getGravity());
}

void PhysicsWorld::SetGravity(Vector3 g) {
  backend_->dynamics().setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  backend_->SetLayerCollision(a, b, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return ((backend_->LayerMask(a) >> (b & 31)) & 1u) == 0;
}

namespace {
bool HitTriggers(QueryTriggers q, bool global) {
  return q == QueryTriggers::kUseGlobal ? global : q == QueryTriggers::kCollide;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
  return backend_->Raycast(origin, direction, maxDistance, layerMask,
                           HitTriggers(triggers, queriesHitTriggers), &hit, nullptr);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  backend_->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers, queriesHitTriggers),
                    nullptr, &hits);
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
  btBoxShape box(ToBt(Vector3::Max(halfExtents, Vector3{1e-3f, 1e-3f, 1e-3f})));
  box.setMargin(0);
  return backend_->Overlap(box, btTransform(ToBt(orientation.Normalized()), ToBt(center)), layerMask,
                           HitTriggers(triggers, queriesHitTriggers));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
  btSphereShape sphere(std::max(radius, 1e-3f));
  return backend_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
                           HitTriggers(triggers, queriesHitTriggers));
}

PhysicsWorld& Physics::world() {
  return World::Current().System<PhysicsWorld>();
}

// ------------------------------------------------------------------------------ small accessors

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}
Transform& RaycastHit::transform() const {
  return collider->transform();
}
GameObject& Collision::gameObject() const {
  return collider->gameObject();
}
Transform& Collision::transform() const {
  return collider->transform();
}

}  // namespace velorand
