// Inside the physics module only: the Bullet side of bodies, colliders and the world. Nothing outside
// src/platform/physics includes this header, so Bullet's headers stay out of the rest of the game.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"

namespace velorand {
class Collider;
class Rigidbody;
class Transform;
class RaycastVehicle;
}  // namespace velorand

namespace velorand::physics_detail {

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
          static_cast<float>(q.w())};
}

// World position and rotation of a transform, composed without building matrices (this runs for
// every body every step).
struct Pose {
  Vector3 position;
  Quaternion rotation;
  bool operator==(const Pose&) const = default;
};
Pose WorldPose(const Transform& t);
// The world pose and the product of the local scales down to t (scale along each local axis).
void PoseAndScale(const Transform& t, Pose& pose, Vector3& scale);
Vector3 WorldScale(const Transform& t);

struct ShapeData {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // kept alive for triangle mesh shapes
};

enum class Kind { kStatic, kBody, kTrigger };

// One Bullet collision object and what it stands for.
struct PhysObject {
  Kind kind = Kind::kStatic;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody when kind is kBody
  std::unique_ptr<btCompoundShape> compound;  // when the body's colliders need one
  std::vector<Collider*> colliders;           // by compound child index, or the single collider
  Rigidbody* body = nullptr;                  // kBody: the body; kTrigger: the body carrying it, if any
  Collider* collider = nullptr;               // kStatic, kTrigger: the collider it is
  Transform* follow = nullptr;                // the transform whose pose the object takes
  Vector3 offset;              // kStatic/kTrigger: the collider's scaled centre; kBody: centre of mass
  Pose cached;                 // the follow transform's pose as last synchronised
  std::uint64_t cachedAt = 0;  // Transform::changeClock() when `cached` was taken
  int layer = 0;
  int listIndex = -1;  // position in the backend's list while in the world
  bool shapeDirty = false;
  Vector3 preStepVelocity, preStepAngularVelocity;
  btActionInterface* vehicle = nullptr;  // kBody: a vehicle stepping with this body
  RaycastVehicle* vehicleOwner = nullptr;

  bool inWorld() const { return listIndex >= 0; }
  btRigidBody* rigid() const {
    return kind == Kind::kBody ? static_cast<btRigidBody*>(object.get()) : nullptr;
  }
  bool dynamic() const;
  // The collider a contact or ray hit on this object refers to (child index from Bullet, or -1).
  Collider* ColliderAt(int childIndex) const;
};

class Backend {
 public:
  explicit Backend(World& world);
  ~Backend();

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  World& world() { return world_; }

  // --- bodies and colliders (called by Rigidbody and Collider)
  // Makes the Bullet body of a Rigidbody without adding it to the world.
  void CreateBodyObject(Rigidbody& body);
  void EnableBody(Rigidbody& body);
  void DisableBody(Rigidbody& body);
  void DestroyBody(Rigidbody& body);
  void EnableCollider(Collider& collider);
  void DisableCollider(Collider& collider);
  // Re-adds an object so that Bullet re-filters its pairs (after a kind, layer or shape change).
  void Readd(PhysObject& object);
  void ApplyBodySettings(Rigidbody& body, bool kindChanged);
  void UpdateMassProperties(Rigidbody& body);
  // Resolves pending colliders and rebuilds dirty shapes. Cheap when nothing changed.
  void Flush();

  // --- stepping
  void Step(float dt);

  // --- settings
  std::uint32_t LayerMask(int layer) const { return layerMasks_[layer & 31]; }
  void SetLayerCollision(int a, int b, bool collide);
  float fixedStep() const { return fixedStep_; }

  // --- queries
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
               bool hitTriggers, RaycastHit* nearest, std::vector<RaycastHit>* all);
  std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, std::uint32_t layerMask,
                                 bool hitTriggers);

 private:
  struct PairKey {
    std::int64_t a, b;  // collider serials, a < b
    auto operator<=>(const PairKey&) const = default;
  };
  struct Pair {
    PairKey key;
    Collider* a;
    Collider* b;
    bool trigger;
    bool awake;        // at least one side moves; sleeping pairs get no stay callbacks
    int firstContact;  // into contacts_ (oriented for a), count
    int contactCount;
  };
  enum class Phase { kEnter, kStay, kExit };
  struct Event {
    Phase phase;
    Pair pair;
    Ref<Collider> a, b;
  };
  struct Item {
    PairKey key;
    int order;
    Collider* a;
    Collider* b;
    bool awake;
    ContactPoint contact;  // oriented for a
  };

  void AddObject(PhysObject& object, int group, int mask);
  void RemoveObject(PhysObject& object);
  void PlaceBody(PhysObject& object);
  void MarkDirty(Rigidbody& body);
  void Requeue(Collider& collider);
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void RebuildBodyShape(Rigidbody& body);
  void MakeOwnObject(Collider& collider, Rigidbody* carrier);
  void SyncIn();
  void SyncOut();
  void GatherContacts();
  void Dispatch();
  void DispatchTo(Collider& self, Collider& other, const Pair& pair, Phase phase, bool sideA);
  void ForgetPairs(const Collider& collider);
  void UpdateDamping(float dt);
  Vector3 PointVelocity(const PhysObject& object, Vector3 point, bool preStep) const;

  World& world_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btEmptyShape> emptyShape_;

  std::vector<PhysObject*> objects_;     // everything in the Bullet world, for synchronisation
  std::vector<Collider*> pending_;       // colliders waiting to be attached
  std::vector<Rigidbody*> dirtyBodies_;  // bodies whose compound shape must be rebuilt
  std::uint32_t layerMasks_[32];
  std::int64_t nextSerial_ = 1;
  float fixedStep_ = 0;  // the step the bodies' damping was computed for

  // Contact bookkeeping, reused every step.
  std::vector<Item> items_;
  std::vector<Pair> previous_, current_;
  std::vector<ContactPoint> contacts_;
  std::vector<ContactPoint> flipped_;
  std::vector<Event> events_;
  bool dispatching_ = false;
};

Backend& BackendOf(World& world);

// Exact ray test against a box (Bullet's iterative ray cast loses centimetres to decimetres on large
// boxes such as a ground slab). True on a hit from outside; fraction along from..to, world normal.
bool RayBox(const btTransform& pose, const btVector3& halfExtents, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal);
// The box shape of an object when it is a single box, else null.
const btBoxShape* SingleBox(const btCollisionObject& object);
// Tells a vehicle that its body is being destroyed (defined with the vehicle).
void OnVehicleBodyGone(RaycastVehicle& vehicle);

}  // namespace velorand::physics_detail
