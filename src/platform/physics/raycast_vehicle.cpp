/*
 * Runs Bullet's ray-cast vehicle on a Rigidbody, with its own ray caster so that wheel rays obey
 * the layer matrix and report the collider under each wheel. In a step, Vehicle::updateVehicle
 * resets the wheel counter, then Bullet calls castRay for the wheels in index order, filling the
 * ground list that ReadWheel returns. The constructor links the vehicle and the body's PhysObject
 * both ways; the destructor undoes this unless OnVehicleBodyGone has already dropped the body.
 * Controls set between steps wait in Bullet's wheel records until the next one.
 */
#include "platform/physics/raycast_vehicle.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/rigidbody.h"

namespace velorand {

using physics_detail::Backend;
using physics_detail::FromBt;
using physics_detail::Kind;
using physics_detail::PhysObject;
using physics_detail::ToBt;

namespace {

// Wheel rays see what the car's layer collides with, never triggers and never the car itself.
struct WheelRaycaster : btVehicleRaycaster {
  Backend* backend = nullptr;
  PhysObject* chassis = nullptr;
  std::vector<Collider*> ground;  // per wheel, from the last step
  // Index of the wheel whose ray comes next. Bullet does not pass the wheel to castRay, so it has
  // to be counted.
  int next = 0;

  // Settles single boxes inside the broadphase filter and leaves other shapes to Bullet's own ray
  // test. Both compete for the same closest fraction, so the nearest hit wins whichever path found
  // it.
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const btCollisionObject* chassis = nullptr;
    std::uint32_t mask = 0;
    // Child shape of the closest hit so far, or -1 when the hit names none; castRay turns it into
    // a collider.
    int child = -1;
    // Runs for every candidate of every wheel ray, so it decides from what the broadphase already
    // touched (the proxy's layer bit, the object's flags) and never reaches into our own records.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      // The car's own chassis (its trigger volumes carry no contact response, like every trigger).
      if (object == chassis || !object->hasContactResponse() || !object->getUserPointer()) return false;
      if (const btBoxShape* box = physics_detail::SingleBox(*object)) {
        // Exact for boxes (road slabs, kerbs, ramps); see RayBox.
        btScalar fraction;
        btVector3 normal;
        if (physics_detail::RayBox(object->getWorldTransform(), box->getHalfExtentsWithMargin(),
                                   m_rayFromWorld, m_rayToWorld, fraction, normal) &&
            fraction < m_closestHitFraction) {
          // Bullet declares this filter const, yet a box hit has to be recorded here. The cast is
          // valid because castRay creates the callback as a non-const local.
          auto* self = const_cast<Callback*>(this);
          // Lowering the fraction also prunes later candidates: after a hit at 0.4, a box at 0.6
          // is rejected.
          self->m_closestHitFraction = fraction;
          self->m_collisionObject = object;
          self->m_hitNormalWorld = normal;
          self->m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, fraction);
          // Clears the child index a farther compound hit may have left behind.
          self->child = -1;
        }
        // False for a hit as well as a miss: the box is already decided, and true would make
        // Bullet test it again.
        return false;
      }
      return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // Bullet marks a compound child with shape part -1 and puts the child index in the triangle
      // field. Child 2 arrives as (-1, 2) and gives 2; triangle 57 of mesh part 0 is not a child
      // and gives -1.
      child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1
                  ? r.m_localShapeInfo->m_triangleIndex
                  : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
  };

  // Casts one wheel's ray. A null return tells Bullet the wheel is in the air, and the result is
  // then left unfilled.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Callback cb(from, to);
    cb.chassis = chassis->object.get();
    // Read again for each ray, so a change to the layer matrix reaches the wheels at the next
    // step.
    cb.mask = backend->LayerMask(chassis->layer);
    backend->dynamics().rayTest(from, to, cb);
    // Advances on a miss too; otherwise the following wheels would write into the wrong ground
    // slots.
    int wheel = next++;
    Collider* hit = nullptr;
    void* object = nullptr;
    if (cb.hasHit()) {
      result.m_hitPointInWorld = cb.m_hitPointWorld;
      result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
      result.m_distFraction = cb.m_closestHitFraction;
      auto* o = static_cast<PhysObject*>(cb.m_collisionObject->getUserPointer());
      hit = o ? o->ColliderAt(cb.child) : nullptr;
      object = const_cast<btCollisionObject*>(cb.m_collisionObject);
    }
    // A miss stores null, so no wheel keeps the ground of an earlier step.
    if (wheel < static_cast<int>(ground.size())) ground[wheel] = hit;
    return object;
  }
};

class Vehicle : public btRaycastVehicle {
 public:
  Vehicle(const btVehicleTuning& tuning, btRigidBody* chassis, WheelRaycaster* raycaster)
      : btRaycastVehicle(tuning, chassis, raycaster), raycaster_(raycaster) {}
  void updateVehicle(btScalar step) override {
    raycaster_->next = 0;  // the wheels cast in order; count them to know whose ground is whose
    btRaycastVehicle::updateVehicle(step);
  }

 private:
  WheelRaycaster* raycaster_;
};

// Writes straight into the wheel record, so it serves both new wheels and later retuning. Bullet
// wants the travel in centimetres: a rest length of 0.5 m gives 50.
void Tune(btWheelInfo& w, const WheelSetup& s) {
  w.m_wheelsRadius = s.radius;
  w.m_suspensionRestLength1 = s.restLength;
  // The spring may compress all the way up to the mount.
  w.m_maxSuspensionTravelCm = s.restLength * 100.0f;
  w.m_suspensionStiffness = s.stiffness;
  w.m_wheelsDampingCompression = s.dampingCompression;
  w.m_wheelsDampingRelaxation = s.dampingRelaxation;
  w.m_frictionSlip = s.grip;
  w.m_maxSuspensionForce = s.maxSuspensionForce;
  w.m_rollInfluence = s.rollInfluence;
}

}  // namespace

struct RaycastVehicle::Impl {
  Rigidbody* body = nullptr;  // cleared when the body is destroyed first
  Backend* backend = nullptr;
  // Declared before the vehicle so that it is destroyed after it; the vehicle holds a plain
  // pointer to it.
  WheelRaycaster raycaster;
  std::unique_ptr<Vehicle> vehicle;
  std::vector<Vector3> mounts;
};

// With the pointer cleared, the destructor and forwardSpeed no longer touch the body.
void physics_detail::OnVehicleBodyGone(RaycastVehicle& vehicle) {
  vehicle.impl_->body = nullptr;
}

RaycastVehicle::RaycastVehicle(Rigidbody& body) : impl_(std::make_unique<Impl>()) {
  Backend& backend = physics_detail::BackendOf(body.world());
  // The Bullet body must exist before the vehicle, which keeps a pointer to it, even if the
  // Rigidbody is not yet enabled.
  backend.CreateBodyObject(body);
  PhysObject& o = *body.physObject();
  impl_->body = &body;
  impl_->backend = &backend;
  impl_->raycaster.backend = &backend;
  impl_->raycaster.chassis = &o;
  // Default values only satisfy the constructor; each wheel brings its own tuning in AddWheel.
  btRaycastVehicle::btVehicleTuning tuning;
  impl_->vehicle = std::make_unique<Vehicle>(tuning, o.rigid(), &impl_->raycaster);
  impl_->vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
  // A parked car must keep its suspension working.
  body.SetSleepEnabled(false);
  o.vehicle = impl_->vehicle.get();
  o.vehicleOwner = this;
  // Bullet updates the vehicle as an action of the world. A body still outside the world gets only
  // the links above.
  if (o.inWorld()) backend.dynamics().addAction(impl_->vehicle.get());
}

RaycastVehicle::~RaycastVehicle() {
  if (!impl_->body) return;
  PhysObject* o = impl_->body->physObject();
  if (!o) return;
  // Must come before impl_ frees the vehicle, or the world would go on calling a deleted action.
  if (o->inWorld()) impl_->backend->dynamics().removeAction(impl_->vehicle.get());
  o->vehicle = nullptr;
  o->vehicleOwner = nullptr;
}

int RaycastVehicle::AddWheel(const WheelSetup& s) {
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.stiffness;
  tuning.m_suspensionCompression = s.dampingCompression;
  tuning.m_suspensionDamping = s.dampingRelaxation;
  tuning.m_maxSuspensionTravelCm = s.restLength * 100.0f;
  tuning.m_frictionSlip = s.grip;
  tuning.m_maxSuspensionForce = s.maxSuspensionForce;
  Vector3 com = impl_->body ? impl_->body->centerOfMass() : Vector3{};
  // Bullet's chassis frame is centred on the centre of mass, so the mount is shifted by it: mount
  // (0.8, 0.3, 1.2) with centre (0, -0.2, 0) becomes (0.8, 0.5, 1.2). The returned reference
  // points into Bullet's wheel array and holds only until another wheel is added.
  btWheelInfo& w = impl_->vehicle->addWheel(ToBt(s.mountPoint - com), btVector3(0, -1, 0),
                                            btVector3(-1, 0, 0), s.restLength, s.radius, tuning, s.front);
  // Also sets the roll influence, for which Bullet's tuning struct has no field.
  Tune(w, s);
  // Bullet leaves these unset until the first step.
  w.m_raycastInfo.m_suspensionLength = s.restLength;
  w.m_raycastInfo.m_isInContact = false;
  w.m_raycastInfo.m_contactNormalWS = btVector3(0, 1, 0);
  w.m_raycastInfo.m_contactPointWS = btVector3(0, 0, 0);
  w.m_raycastInfo.m_groundObject = nullptr;
  w.m_skidInfo = 1;
  w.m_wheelsSuspensionForce = 0;
  w.m_suspensionRelativeVelocity = 0;
  w.m_clippedInvContactDotSuspension = 1;
  // Grows together with Bullet's wheel array, since castRay and ReadWheel index it by wheel
  // number.
  impl_->raycaster.ground.push_back(nullptr);
  impl_->mounts.push_back(s.mountPoint);
  return impl_->vehicle->getNumWheels() - 1;
}

int RaycastVehicle::wheelCount() const {
  return impl_->vehicle->getNumWheels();
}

void RaycastVehicle::TuneWheel(int wheel, const WheelSetup& setup) {
  // The setters ignore an index outside 0 to wheelCount() - 1.
  if (wheel < 0 || wheel >= wheelCount()) return;
  Tune(impl_->vehicle->getWheelInfo(wheel), setup);
}

void RaycastVehicle::SetEngineForce(int wheel, float newtons) {
  if (wheel >= 0 && wheel < wheelCount()) impl_->vehicle->applyEngineForce(newtons, wheel);
}

// At a step of 0.02 s, 3000 N is stored as 60. The conversion happens at the call, so a brake held
// across a change of step length has to be set again.
void RaycastVehicle::SetBrake(int wheel, float newtons) {
  // Bullet's brake is the largest impulse per step.
  if (wheel >= 0 && wheel < wheelCount())
    impl_->vehicle->setBrake(newtons * impl_->backend->fixedStep(), wheel);
}

void RaycastVehicle::SetSteering(int wheel, float degrees) {
  if (wheel >= 0 && wheel < wheelCount()) impl_->vehicle->setSteeringValue(degrees * kDeg2Rad, wheel);
}

void RaycastVehicle::SetControls(int wheel, float engineNewtons, float brakeNewtons, float steerDegrees) {
  if (wheel < 0 || wheel >= wheelCount()) return;
  // Fills the record directly after one bounds check. The conversions must stay the same as in the
  // single setters.
  btWheelInfo& w = impl_->vehicle->m_wheelInfo[wheel];
  w.m_engineForce = engineNewtons;
  w.m_brake = brakeNewtons * impl_->backend->fixedStep();
  w.m_steering = steerDegrees * kDeg2Rad;
}

void RaycastVehicle::SetGrip(int wheel, float grip) {
  if (wheel >= 0 && wheel < wheelCount()) impl_->vehicle->m_wheelInfo[wheel].m_frictionSlip = grip;
}

WheelState RaycastVehicle::wheel(int index) const {
  WheelState s;
  ReadWheel(index, s);
  return s;
}

// A bad index resets the caller's state to defaults, so values from an earlier read do not linger.
void RaycastVehicle::ReadWheel(int index, WheelState& s) const {
  if (index < 0 || index >= wheelCount()) {
    s = WheelState{};
    return;
  }
  const btWheelInfo& w = impl_->vehicle->m_wheelInfo[index];
  s.grounded = w.m_raycastInfo.m_isInContact;
  s.contactPoint = FromBt(w.m_raycastInfo.m_contactPointWS);
  s.contactNormal = FromBt(w.m_raycastInfo.m_contactNormalWS);
  s.suspensionLength = static_cast<float>(w.m_raycastInfo.m_suspensionLength);
  // In the air, force, skid and ground are reported as zero or null whatever the wheel record
  // still holds.
  s.suspensionForce = s.grounded ? static_cast<float>(w.m_wheelsSuspensionForce) : 0.0f;
  // Bullet's figure is 1 at full grip and falls as the tyre slides, so 0.7 reads as a skid of 0.3.
  s.skid = s.grounded ? 1.0f - static_cast<float>(w.m_skidInfo) : 0.0f;
  s.ground = s.grounded ? impl_->raycaster.ground[index] : nullptr;
}

float RaycastVehicle::forwardSpeed() const {
  if (!impl_->body || !impl_->body->physObject()) return 0;
  btRigidBody* r = impl_->body->physObject()->rigid();
  // Column 2 of the basis is the body's z axis in world space. Facing +z with velocity (3, 0, -5),
  // the speed is -5; sideways motion does not count.
  btVector3 forward = r->getWorldTransform().getBasis().getColumn(2);
  return static_cast<float>(forward.dot(r->getLinearVelocity()));
}

}  // namespace velorand
