/*
 * Builds the Bullet shapes for box, sphere, capsule and mesh colliders and passes enabling,
 * disabling and refreshing on to the world's physics backend. Each BuildShape works the given
 * scale into the dimensions themselves and returns the shape in a ShapeData that owns it. The
 * backend's state on a collider, attached through owner_ or still waiting as pending_, decides
 * whether there is anything to undo, refresh or measure.
 */
#include "platform/physics/collider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/bullet_bridge.h"

namespace velorand {

using physics_detail::FromBt;
using physics_detail::ShapeData;
using physics_detail::ToBt;

namespace {
float Largest(Vector3 v) {
  return std::max({v.x, v.y, v.z});
}
std::unique_ptr<ShapeData> Wrap(btCollisionShape* shape) {
  auto data = std::make_unique<ShapeData>();
  data->shape.reset(shape);
  return data;
}
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  // The backend holds plain pointers to colliders, so one still attached or waiting must leave
  // before its memory goes.
  if (backend_ && (owner_ || pending_)) backend_->DisableCollider(*this);
}

void Collider::OnEnable() {
  physics_detail::BackendOf(world()).EnableCollider(*this);
}

void Collider::OnDisable() {
  if (backend_) backend_->DisableCollider(*this);
}

void Collider::OnDestroy() {}

Rigidbody* Collider::attachedRigidbody() const {
  return owner_ ? owner_->body : nullptr;
}

void Collider::Refresh() {
  // A collider neither attached nor waiting stays out: refreshing must not enable it.
  if (!backend_ || (!owner_ && !pending_)) return;
  backend_->DisableCollider(*this);
  backend_->EnableCollider(*this);
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
  // Without an attached shape the bounds shrink to a single point at the transform.
  min = max = transform().position();
  if (!owner_ || !shape_) return;
  const btCollisionObject& object = *owner_->object;
  btTransform pose = object.getWorldTransform();
  // In a compound the object's pose is the whole body's; this collider's index among the owner's
  // colliders is also its child index, which gives its own offset.
  if (owner_->compound && object.getCollisionShape() == owner_->compound.get()) {
    auto it = std::find(owner_->colliders.begin(), owner_->colliders.end(), this);
    if (it != owner_->colliders.end())
      pose = pose * owner_->compound->getChildTransform(static_cast<int>(it - owner_->colliders.begin()));
  }
  btVector3 lo, hi;
  shape_->shape->getAabb(pose, lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
}

std::unique_ptr<ShapeData> BoxCollider::BuildShape(Vector3 scale) const {
  Vector3 half = Vector3::Scale(size, scale) * 0.5f;
  // Flat, zero or negatively scaled sides still get a half extent of 0.001.
  half = Vector3::Max(half, {1e-3f, 1e-3f, 1e-3f});
  auto* box = new btBoxShape(ToBt(half));
  // Bullet's margin is inside the box; keep it smaller than thin boards so their faces stay flat.
  box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
  return Wrap(box);
}

std::unique_ptr<ShapeData> SphereCollider::BuildShape(Vector3 scale) const {
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 1) gives 1.
  return Wrap(new btSphereShape(std::max(1e-3f, radius * Largest(scale))));
}

std::unique_ptr<ShapeData> CapsuleCollider::BuildShape(Vector3 scale) const {
  float along = direction == Axis::kX ? scale.x : (direction == Axis::kY ? scale.y : scale.z);
  float across = direction == Axis::kX
                     ? std::max(scale.y, scale.z)
                     : (direction == Axis::kY ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
  float r = std::max(1e-3f, radius * across);
  // Bullet's capsule height leaves out the round ends: height 2 and radius 0.5 at scale 1 give a
  // cylinder of 1. A height below the diameter gives 0, in effect a sphere.
  float cylinder = std::max(0.0f, height * along - 2 * r);
  switch (direction) {
    case Axis::kX:
      return Wrap(new btCapsuleShapeX(r, cylinder));
    case Axis::kY:
      return Wrap(new btCapsuleShape(r, cylinder));
    case Axis::kZ:
      return Wrap(new btCapsuleShapeZ(r, cylinder));
  }
  return nullptr;
}

std::unique_ptr<ShapeData> MeshCollider::BuildShape(Vector3 scale) const {
  // A convex hull needs only points; a triangle mesh needs at least one full triangle as well.
  if (vertices.empty() || (!convex && indices.size() < 3)) return nullptr;
  if (convex) {
    btConvexHullShape hull;
    for (const Vector3& v : vertices)
      hull.addPoint(ToBt(Vector3::Scale(v, scale)), false);
    // The points were added without updating the bounds, so this does it once for all.
    hull.recalcLocalAabb();
    // Reduce the points to the hull's own vertices; a render mesh has many more than the hull needs.
    btShapeHull reduced(&hull);
    reduced.buildHull(hull.getMargin());
    // The new shape copies the points, so the local hulls may go out of scope.
    auto* shape = new btConvexHullShape(&reduced.getVertexPointer()->getX(), reduced.numVertices());
    return Wrap(shape);
  }
  auto data = std::make_unique<ShapeData>();
  data->mesh = std::make_unique<btTriangleMesh>(true, false);
  // One or two leftover indices are ignored: 7 indices make two triangles.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
      log::Error("MeshCollider on \"" + gameObject().name + "\": index out of range");
      // One bad index rejects the whole mesh, not just its triangle.
      return nullptr;
    }
    data->mesh->addTriangle(ToBt(Vector3::Scale(vertices[a], scale)),
                            ToBt(Vector3::Scale(vertices[b], scale)),
                            ToBt(Vector3::Scale(vertices[c], scale)), false);
  }
  // The shape refers to the triangle mesh without copying it, so both are returned together.
  data->shape = std::make_unique<btBvhTriangleMeshShape>(data->mesh.get(), true);
  return data;
}

}  // namespace velorand
