/*
 * Passes engine calls on to the Bullet backend, converting vectors, layer numbers and trigger
 * settings on the way. A step goes straight to Backend::Step, which moves transforms in,
 * simulates, writes poses out and then dispatches contacts. Queries settle their trigger choice
 * first, then share one backend ray cast and one overlap routine.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace velorand {

using physics_detail::Backend;
using physics_detail::FromBt;
using physics_detail::ToBt;

PhysicsWorld::PhysicsWorld(World& world) : backend_(std::make_unique<Backend>(world)) {}

// Defined here because the header only forward-declares Backend, and unique_ptr needs the complete
// type to delete it.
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
  // The backend stores whether two layers collide, the opposite of ignoring, so the flag is
  // inverted here and again when read back.
  backend_->SetLayerCollision(a, b, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // Bit b of a's mask is set when the layers collide. Masking b with 31 keeps the shift inside the
  // word, so 33 reads bit 1.
  return ((backend_->LayerMask(a) >> (b & 31)) & 1u) == 0;
}

namespace {
bool HitTriggers(QueryTriggers q, bool global) {
  return q == QueryTriggers::kUseGlobal ? global : q == QueryTriggers::kCollide;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
  // The single-hit pointer asks for the nearest hit; RaycastAll passes the list instead.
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
  // Each half extent is raised to at least 0.001, so a flat {2, 0, 2} becomes {2, 0.001, 2} and
  // keeps some volume.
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
  // Needs a filled hit: unlike rigidbody(), there is no null to return.
  return collider->transform();
}
GameObject& Collision::gameObject() const {
  return collider->gameObject();
}
Transform& Collision::transform() const {
  return collider->transform();
}

}  // namespace velorand
