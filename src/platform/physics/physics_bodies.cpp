// Rigid bodies: their Bullet objects, settings, mass and compound shapes.

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace velorand::physics_detail {

namespace {

// The damping Bullet applies as v *= (1 - d)^dt, chosen so that one step gives v *= 1 - drag * dt.
btScalar Damping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  // With drag 1 and dt 0.02, keep is 0.98 and the result is 1 - 0.98^50, about 0.636. Bullet then
  // raises 0.364 to the power 0.02 and gets 0.98 back.
  float keep = 1.0f - drag * dt;
  // Drag this strong takes all the velocity in one step; returning here also keeps pow away from a
  // zero or negative base.
  if (keep <= 0) return 1;
  return 1.0f - std::pow(keep, 1.0f / dt);
}

bool NearlyZero(Vector3 v) {
  return v.SqrMagnitude() < 1e-10f;
}
bool NearlyIdentity(Quaternion q) {
  // q and -q are the same rotation, so only the size of w counts. The limit lets through turns of
  // up to about 0.16 degrees.
  return std::fabs(std::fabs(q.w) - 1.0f) < 1e-6f;
}

}  // namespace

void Backend::CreateBodyObject(Rigidbody& rb) {
  if (rb.object_) return;
  auto o = std::make_unique<PhysObject>();
  o->kind = Kind::kBody;
  o->body = &rb;
  o->follow = &rb.transform();
  // There is no motion state, as PlaceBody writes the pose itself. The shared empty shape stands
  // in until RebuildBodyShape sets a real one.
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
  // Bullet's body transform sits at the centre of mass, not at the object's origin. An unrotated
  // object at (0,5,0) with offset (0,-0.5,0) is placed at (0,4.5,0).
  btTransform wt(ToBt(p.rotation), ToBt(p.position + p.rotation * o.offset));
  o.object->setWorldTransform(wt);
  // Bullet derives a kinematic body's velocity from this second transform, so a stale one would
  // turn a placement into a sudden speed.
  o.object->setInterpolationWorldTransform(wt);
  o.cached = p;
  o.cachedAt = Transform::changeClock();
}

void Backend::EnableBody(Rigidbody& rb) {
  CreateBodyObject(rb);
  PhysObject& o = *rb.object_;
  // Offset, layer and kinematic state must be settled before AddObject: PlaceBody reads the
  // offset, and the pair filter asks whether the body is dynamic.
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
  // A copy, because Requeue detaches each collider and that erases it from o.colliders.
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
  // The colliders must let go before the object is freed, since their owner_ points to it.
  if (rb.object_->inWorld()) DisableBody(rb);
  if (rb.object_->vehicleOwner) OnVehicleBodyGone(*rb.object_->vehicleOwner);
  rb.object_.reset();
}

void Backend::MarkDirty(Rigidbody& rb) {
  // The flag keeps a body from being listed twice before the next Flush.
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
  // Mass comes before gravity: Bullet's setGravity turns the acceleration into a force with the
  // current mass and does nothing useful while the inverse mass is zero.
  UpdateMassProperties(rb);
  if (rb.useGravity_) {
    r->setFlags(r->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    r->setGravity(rb.kinematic_ ? btVector3(0, 0, 0) : dynamics_->getGravity());
  } else {
    // Without this flag addRigidBody would give the body the world's gravity again each time it is
    // added.
    r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r->setGravity(btVector3(0, 0, 0));
  }
  r->setDamping(Damping(rb.drag_, fixedStep_), Damping(rb.angularDrag_, fixedStep_));
  auto c = rb.constraints_;
  // A factor of 0 cancels impulses along that world axis, and 1 lets them through whole.
  r->setLinearFactor(btVector3(Has(c, RigidbodyConstraints::kFreezePositionX) ? 0 : 1,
                               Has(c, RigidbodyConstraints::kFreezePositionY) ? 0 : 1,
                               Has(c, RigidbodyConstraints::kFreezePositionZ) ? 0 : 1));
  r->setAngularFactor(btVector3(Has(c, RigidbodyConstraints::kFreezeRotationX) ? 0 : 1,
                                Has(c, RigidbodyConstraints::kFreezeRotationY) ? 0 : 1,
                                Has(c, RigidbodyConstraints::kFreezeRotationZ) ? 0 : 1));
  if (rb.kinematic_ || !rb.sleepEnabled_) {
    r->forceActivationState(DISABLE_DEACTIVATION);
  } else if (r->getActivationState() == DISABLE_DEACTIVATION) {
    // Forced, because Bullet's plain setActivationState refuses to leave DISABLE_DEACTIVATION.
    r->forceActivationState(ACTIVE_TAG);
  }
  r->activate(true);
  // PairAllowed depends on whether the body is dynamic, so its pairs have to be filtered anew.
  if (kindChanged) Readd(o);
}

void Backend::UpdateMassProperties(Rigidbody& rb) {
  PhysObject& o = *rb.object_;
  btRigidBody* r = o.rigid();
  btCollisionShape* shape = r->getCollisionShape();
  if (rb.kinematic_) {
    // Zero mass means infinite mass to Bullet: contacts cannot push the body.
    r->setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (shape == emptyShape_.get()) {
      // No collider yet: behave like a half-metre ball so that torques stay finite.
      btScalar i = 0.4f * rb.mass_ * 0.25f;
      // For a solid ball this is 2/5 of mass times radius squared; mass 10 gives 1 on each axis.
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
    // With a bounding radius of 0.5, a step longer than 0.25 m is swept with a ball of radius
    // 0.15. The ball is smaller than the shape so that grazing passes do not stop it.
    r->setCcdMotionThreshold(radius * 0.5f);
    r->setCcdSweptSphereRadius(radius * 0.3f);
  } else {
    r->setCcdMotionThreshold(0);
  }
}

void Backend::UpdateDamping(float dt) {
  // Kept for ApplyBodySettings, which gives bodies now out of the world the new damping when they
  // are enabled.
  fixedStep_ = dt;
  for (PhysObject* o : objects_)
    if (o->kind == Kind::kBody)
      o->rigid()->setDamping(Damping(o->body->drag_, dt), Damping(o->body->angularDrag_, dt));
}

void Backend::RebuildBodyShape(Rigidbody& rb) {
  PhysObject& o = *rb.object_;
  o.shapeDirty = false;
  // Serial order makes the child order, and the collider that supplies the material, independent
  // of the order of attachment.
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
      // The child is placed relative to the centre of mass, in the body's axes. For an unrotated
      // body at (10,0,0) with offset (0,-0.5,0), a shape centred at (10,1,0) lands at (0,1.5,0).
      children.push_back({toBody * (centre - bodyPose.position) - o.offset, toBody * cp.rotation});
    }
    // A lone shape already centred on the body needs no compound. SingleBox can recognise a box
    // only in this bare form.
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
    // Bullet multiplies the two sides' values, so storing roots yields the geometric mean: 0.4
    // against 0.9 gives 0.6. The whole body takes its material from its first collider.
    r->setFriction(std::sqrt(std::max(0.0f, first.friction)));
    r->setRestitution(std::sqrt(std::clamp(first.bounciness, 0.0f, 1.0f)));
  }
  bool wasIn = o.inWorld();
  if (wasIn) RemoveObject(o);
  r->setCollisionShape(shape);
  // The old compound is freed here, after the body has been pointed at the new shape.
  o.compound = std::move(compound);
  UpdateMassProperties(rb);
  if (wasIn) AddObject(o, 1 << o.layer, static_cast<int>(LayerMask(o.layer)));
}

}  // namespace velorand::physics_detail
