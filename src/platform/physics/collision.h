// What a contact callback is told. The data is transient: it describes one physics step and its
// pointers are only valid during the callback. Keep a Ref to anything you need later.
#pragma once

#include <span>

#include "platform/core/math.h"

namespace velorand {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point;     // world position, midway between the two surfaces
  Vector3 normal;    // unit, pointing from the other collider towards this one
  float separation;  // negative while the surfaces overlap, in metres
  Collider* thisCollider;
  Collider* otherCollider;
};

// Handed to OnCollisionEnter/Stay/Exit of the components on either side.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null for static geometry
  // Velocity of this side's contact point relative to the other's, in m/s. On Enter it is taken from
  // before the step that resolved the impact, so it measures how hard the two met.
  Vector3 relativeVelocity;
  std::span<const ContactPoint> contacts;  // empty on Exit

  float relativeSpeed() const { return relativeVelocity.Magnitude(); }
  GameObject& gameObject() const;  // the other collider's object
  Transform& transform() const;
};

}  // namespace velorand
