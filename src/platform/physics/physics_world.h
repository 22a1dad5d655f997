// The physics world of a World: Bullet underneath, stepped by the frame loop after FixedUpdate. Each
// step it moves bodies to where code put their objects, simulates, writes the results back to the
// transforms and then delivers contact and trigger callbacks (enter, stay, exit).
//
// Game code reaches it through the Physics shorthands (Physics::Raycast, Physics::OverlapBox) or
// world.System<PhysicsWorld>() for gravity and the layer collision matrix. Queries see the bodies as
// the last step left them, plus any collider added since.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/world.h"

namespace velorand {

class Collider;
class Rigidbody;

namespace physics_detail {
class Backend;
}

// Layer 2 is the layer ray casts skip whatever mask they are given.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

enum class QueryTriggers {
  kUseGlobal,  // as PhysicsWorld::queriesHitTriggers says
  kIgnore,
  kCollide,
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;  // the collider's body, or null
  Transform& transform() const;  // the collider's transform
};

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void PhysicsStep(World& world, float dt) override;

  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);

  // The layer collision matrix: by default every layer collides with every layer. Symmetric.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Whether queries report trigger colliders when they are not told otherwise.
  bool queriesHitTriggers = true;

  // The nearest hit along the ray within maxDistance, on the layers of layerMask.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::kUseGlobal);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::kUseGlobal);
  // Colliders overlapping a box (centre, half extents, orientation), each once.
  std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = {},
                                    std::uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::kUseGlobal);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::kUseGlobal);

  physics_detail::Backend& backend() { return *backend_; }

 private:
  std::unique_ptr<physics_detail::Backend> backend_;
};

// Shorthands for game code, acting on the current world's physics.
class Physics {
 public:
  static PhysicsWorld& world();
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::kUseGlobal) {
    return world().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
  }
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::kUseGlobal) {
    RaycastHit hit;
    return world().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
  }
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = {},
                                           std::uint32_t layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::kUseGlobal) {
    return world().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
  }
  static Vector3 gravity() { return world().gravity(); }
  static void SetGravity(Vector3 g) { world().SetGravity(g); }
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
    world().IgnoreLayerCollision(a, b, ignore);
  }
};

}  // namespace velorand
