// Collision shapes. A collider on an object with a Rigidbody, or below one in the tree, is part of that
// body: several colliders make one compound body. A collider with no body above it is static
// geometry. A trigger collider takes no part in contacts; it reports what enters, stays in and leaves
// its volume. Disabling the component takes the collider out of the world.
//
// Sizes are in the object's local units and scaled by its world scale when the collider joins the
// world. After changing a size, the trigger flag or the tree above a collider, call Refresh().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace velorand {

class Rigidbody;

namespace physics_detail {
struct PhysObject;
struct ShapeData;
class Backend;
}  // namespace physics_detail

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center;         // offset of the shape from the object's origin, local
  float friction = 0.6f;  // Coulomb friction against other colliders
  float bounciness = 0;   // 0 (no bounce) .. 1

  // The body this collider moves with, or null for static geometry.
  Rigidbody* attachedRigidbody() const;
  // World-space bounds of the shape as the physics world last saw it.
  void GetBounds(Vector3& min, Vector3& max) const;
  // Rebuilds the shape from the current fields and the current tree.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Builds the shape for the given world scale (absolute values).
  virtual std::unique_ptr<physics_detail::ShapeData> BuildShape(Vector3 scale) const = 0;

 private:
  friend class physics_detail::Backend;
  std::unique_ptr<physics_detail::ShapeData> shape_;
  std::unique_ptr<physics_detail::PhysObject> ownObject_;  // static or trigger collision object
  physics_detail::PhysObject* owner_ = nullptr;            // ownObject_ or the body's object
  physics_detail::Backend* backend_ = nullptr;
  std::int64_t serial_ = 0;  // stable order for compounds and events
  bool pending_ = false;     // waits for the backend to find its body and build its shape
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};

 protected:
  std::unique_ptr<physics_detail::ShapeData> BuildShape(Vector3 scale) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  std::unique_ptr<physics_detail::ShapeData> BuildShape(Vector3 scale) const override;
};

// A cylinder with half-sphere ends; height includes the ends.
class CapsuleCollider : public Collider {
 public:
  enum class Axis { kX, kY, kZ };
  float radius = 0.5f;
  float height = 2;
  Axis direction = Axis::kY;

 protected:
  std::unique_ptr<physics_detail::ShapeData> BuildShape(Vector3 scale) const override;
};

// A triangle mesh. Static geometry may be any mesh; on a moving body the mesh must be convex (its
// convex hull is used when `convex` is set, which it must be for dynamic bodies).
class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  bool convex = false;

 protected:
  std::unique_ptr<physics_detail::ShapeData> BuildShape(Vector3 scale) const override;
};

}  // namespace velorand
