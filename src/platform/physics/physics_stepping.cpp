// One physics step: transforms into Bullet, the step, poses back out, then contacts.

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/rigidbody.h"

namespace velorand::physics_detail {

void Backend::SyncIn() {
  std::vector<PhysObject*> relayered;
  for (PhysObject* o : objects_) {
    Transform& t = *o->follow;
    int layer = t.gameObject().layer & 31;
    if (layer != o->layer) {
      o->layer = layer;
      relayered.push_back(o);
    }
    if (t.UnchangedSince(o->cachedAt)) {
      // Nothing on the way to the root moved (static geometry, sleeping bodies): no pose to compose.
      if (o->kind == Kind::kBody) {
        btRigidBody* r = o->rigid();
        o->preStepVelocity = FromBt(r->getLinearVelocity());
        o->preStepAngularVelocity = FromBt(r->getAngularVelocity());
      }
      continue;
    }
    Pose p = WorldPose(t);
    o->cachedAt = Transform::changeClock();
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
    o->cachedAt = Transform::changeClock();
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

}  // namespace velorand::physics_detail
