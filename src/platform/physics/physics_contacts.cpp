// Contacts: gathered from Bullet's manifolds after a step, then enter, stay and exit callbacks.

#include <algorithm>
#include <span>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace velorand::physics_detail {

namespace {

// Surfaces closer than this count as touching (Bullet keeps contact points a little before contact).
constexpr float kTouchDistance = 0.01f;

}  // namespace

void Backend::GatherContacts() {
  items_.clear();
  int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    int points = manifold->getNumContacts();
    // Bullet can keep a manifold for a pair whose bounds overlap without touching, so having no
    // points is normal.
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
        // One entry is enough to keep the pair in current_, where its absence would be read as an
        // Exit.
        break;
      }
      Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
      float separation = static_cast<float>(pt.getDistance());
      int order = static_cast<int>(items_.size());
      // The lower serial always goes first, so a pair has the same key whichever way round Bullet
      // holds it: serials 7 and 3 give {3,7}. When the sides are swapped, the normal is turned to
      // keep pointing towards thisCollider.
      if (c0->serial_ < c1->serial_) {
        items_.push_back(
            {{c0->serial_, c1->serial_}, order, c0, c1, awake, {point, normal, separation, c0, c1}});
      } else {
        items_.push_back(
            {{c1->serial_, c0->serial_}, order, c1, c0, awake, {point, -normal, separation, c1, c0}});
      }
    }
  }
  // By pair, then in Bullet's order within a pair: the same every run. Bullet keeps its manifolds
  // in a steady order, so the items often arrive sorted already, and then a check is all it takes.
  auto byPair = [](const Item& x, const Item& y) {
    // The order number breaks ties, so std::sort, which is not stable, still has just one possible
    // result.
    return x.key < y.key || (x.key == y.key && x.order < y.order);
  };
  if (!std::is_sorted(items_.begin(), items_.end(), byPair)) std::sort(items_.begin(), items_.end(), byPair);
  current_.clear();
  contacts_.clear();
  for (const Item& item : items_) {
    // Equal keys are adjacent after the sort, so one pass groups them. Keys {1,2}, {1,2}, {1,5}
    // give a pair with contacts 0 and 1 and a pair with contact 2.
    if (current_.empty() || !(current_.back().key == item.key)) {
      bool trigger = item.a->isTrigger || item.b->isTrigger;
      current_.push_back(
          {item.key, item.a, item.b, trigger, item.awake, static_cast<int>(contacts_.size()), 0});
    }
    Pair& pair = current_.back();
    // A pair can be spread over several manifolds, and one awake item makes the whole pair awake.
    pair.awake = pair.awake || item.awake;
    contacts_.push_back(item.contact);
    ++pair.contactCount;
  }
}

void Backend::Dispatch() {
  events_.clear();
  size_t i = 0, j = 0;
  // Both lists are sorted by key, so they are merged in step. Previous {1,2}, {1,5} against
  // current {1,5}, {2,3} gives Exit, Stay and Enter, in that order.
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
      Pair gone = previous_[i++];
      // The pair's firstContact refers to an earlier step's contacts_, which has since been
      // refilled, so the count is zeroed to keep DispatchTo from reading it.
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
  // Swapped before any callback runs: a callback that disables a collider reaches ForgetPairs,
  // which must edit the list that the next step compares against.
  previous_.swap(current_);
  if (events_.empty()) return;
  dispatching_ = true;
  // A callback may destroy or detach either collider, so this is checked before each side is told.
  // DispatchTo relies on it when it dereferences both owner_ pointers.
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
  // Static geometry and triggers count as standing still, even a trigger carried by a body.
  if (o.kind != Kind::kBody) return {};
  btRigidBody* r = o.rigid();
  Vector3 v = preStep ? o.preStepVelocity : FromBt(r->getLinearVelocity());
  Vector3 w = preStep ? o.preStepAngularVelocity : FromBt(r->getAngularVelocity());
  // Rotation adds speed with distance from the centre of mass: spin (0,2,0) at a point 1 m along x
  // adds (0,0,-2).
  return v + Vector3::Cross(w, point - FromBt(r->getCenterOfMassPosition()));
}

void Backend::DispatchTo(Collider& self, Collider& other, const Pair& pair, Phase phase, bool sideA) {
  GameObject& own = self.gameObject();
  Rigidbody* body = self.attachedRigidbody();
  // Null when the collider sits on the body's own object, so that its components are not called
  // twice.
  GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;

  auto each = [&](auto&& call) {
    for (GameObject* target : {&own, bodyObject}) {
      if (!target) continue;
      Ref<GameObject> alive(target);
      // The size is read again on every pass because a callback may add or remove components, and
      // alive ends the loop if the object itself is gone.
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
      // contacts_ is written from side a's view, so side b gets a turned copy. The buffer is
      // reused by later events, and a span into it does not outlast the callback.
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
    // One velocity stands for the whole pair, taken at the mean of its contact points.
    centre = centre / static_cast<float>(points.size());
    // Once the step is over the impact has been resolved. A ball that fell at 5 m/s may already be
    // at rest, so Enter uses the velocities saved before it.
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
  // Erasing keeps the remaining pairs in key order, which the merge in Dispatch needs.
  std::erase_if(previous_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

}  // namespace velorand::physics_detail
