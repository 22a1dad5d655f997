// Ray casts and overlaps, with an exact ray test for boxes.

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/collider.h"

namespace velorand::physics_detail {

const btBoxShape* SingleBox(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  // Only a bare box qualifies; boxes inside a compound are left to Bullet's own ray test.
  return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape) : nullptr;
}

bool RayBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
  // In the box's own frame the faces lie on the axes, so the ray is clipped against three slabs.
  // Half size 1 and a ray from x = -3 to 3 give enter 1/3, leave 2/3 and a normal along -x.
  btTransform inverse = pose.inverse();
  btVector3 a = inverse * from;
  btVector3 d = inverse * to - a;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // The ray runs parallel to these faces. Dividing would blow up, so it is enough to see whether
    // it starts between them.
    if (btFabs(d[i]) < SIMD_EPSILON) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar t1 = (-half[i] - a[i]) / d[i];
    btScalar t2 = (half[i] - a[i]) / d[i];
    btScalar s = -1;  // entering through the negative face
    // A ray running towards negative values meets the positive face first, so the two crossings
    // trade places.
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    // Since enter starts at 0, faces crossed behind the origin never set the axis.
    if (t1 > enter) {
      enter = t1;
      axis = i;
      side = s;
    }
    leave = std::min(leave, t2);
    // The ray left one slab before entering another, or the box lies past its end, as leave starts
    // at 1.
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside: like any collider around the ray's origin, not hit
  btVector3 local(0, 0, 0);
  local[axis] = side;
  fraction = enter;
  normal = pose.getBasis() * local;
  return true;
}

namespace {

// Rays need an end; this is far beyond any map.
constexpr float kLongestRay = 10000.0f;

bool InMask(const Collider& c, std::uint32_t mask) {
  return ((mask >> (c.gameObject().layer & 31)) & 1u) != 0;
}
bool RayMayHit(const Collider& c, std::uint32_t mask) {
  // The ignore layer is left out even when the mask names it. Overlap checks only InMask, so it
  // does find such colliders.
  return (c.gameObject().layer & 31) != kIgnoreRaycastLayer && InMask(c, mask);
}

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
    // Children may sit on different layers, so the mask is applied to each child in
    // addSingleResult.
    if (o->compound && object->getCollisionShape() == o->compound.get()) return true;  // per child below
    Collider* c = o->ColliderAt(-1);
    if (!c || !RayMayHit(*c, mask)) return false;
    if (const btBoxShape* box = SingleBox(*object)) {
      btScalar fraction;
      btVector3 normal;
      if (RayBox(object->getWorldTransform(), box->getHalfExtentsWithMargin(), from, to, fraction, normal))
        const_cast<RayCallback*>(this)->Add(object, c, fraction, normal);
      // The box is already settled, hit or not, and letting Bullet test it too could add it twice.
      return false;
    }
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* o = static_cast<PhysObject*>(r.m_collisionObject->getUserPointer());
    // For a compound child Bullet sets the part to -1 and puts the child's index in
    // m_triangleIndex; any other part number belongs to a mesh and must not pick a collider.
    int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1
                    ? r.m_localShapeInfo->m_triangleIndex
                    : -1;
    Collider* c = o->ColliderAt(child);
    // Returning the fraction unchanged keeps the ray at its length, so a filtered child does not
    // hide what lies behind it.
    if (!c || !RayMayHit(*c, mask)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace
                           ? r.m_hitNormalLocal
                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Add(r.m_collisionObject, c, r.m_hitFraction, normal);
    // When all hits are wanted the ray is never shortened; otherwise Bullet may skip whatever is
    // farther than this hit.
    return all ? m_closestHitFraction : r.m_hitFraction;
  }

  void Add(const btCollisionObject* object, Collider* c, btScalar fraction, const btVector3& normal) {
    RaycastHit hit;
    hit.point = FromBt(from.lerp(to, fraction));
    hit.normal = FromBt(normal.normalized());
    hit.distance = static_cast<float>((to - from).length() * fraction);
    hit.collider = c;
    // Hits are gathered unsorted when a list is given. Without one, the closest so far is kept,
    // and lowering m_closestHitFraction makes exact box hits and Bullet's own hits compete on one
    // scale.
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
    // A positive distance is a gap: Bullet also reports points that are near but not touching.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the query object on either side, and the child index has to come from the
    // other one.
    bool firstIsQuery = w0->getCollisionObject() == query;
    const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
    auto* o = static_cast<PhysObject*>(other->getUserPointer());
    if (!o) return 0;
    Collider* c = o->ColliderAt(firstIsQuery ? index1 : index0);
    // One collider can yield many contact points but is listed once.
    if (c && InMask(*c, mask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

}  // namespace

bool Backend::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      bool hitTriggers, RaycastHit* nearest, std::vector<RaycastHit>* all) {
  // Colliders enabled or changed since the last step are brought in first, so the query sees them.
  Flush();
  // Written as a negation so that a NaN distance is refused too.
  if (direction.SqrMagnitude() < kEpsilon || !(maxDistance > 0)) return false;
  // An infinite distance is cut to a finite ray here.
  float length = std::min(maxDistance, kLongestRay);
  RayCallback cb;
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + direction.Normalized() * length);
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  cb.all = all;
  dynamics_->rayTest(cb.from, cb.to, cb);
  if (all) {
    // Hits arrive in the order Bullet visits objects. The list should come in empty, as entries
    // already in it would be sorted in and count as hits.
    std::sort(all->begin(), all->end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return !all->empty();
  }
  // On a miss the caller's nearest is left untouched.
  if (!cb.nearest.collider) return false;
  *nearest = cb.nearest;
  return true;
}

std::vector<Collider*> Backend::Overlap(btCollisionShape& shape, const btTransform& pose,
                                        std::uint32_t layerMask, bool hitTriggers) {
  Flush();
  // A temporary object that is never added to the world; contactTest only compares it with what is
  // there.
  btCollisionObject query;
  query.setCollisionShape(&shape);
  query.setWorldTransform(pose);
  OverlapCallback cb;
  cb.query = &query;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  dynamics_->contactTest(&query, cb);
  // Serial order hides the order of Bullet's search, so the same overlap gives the same list.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
  return cb.found;
}

}  // namespace velorand::physics_detail
