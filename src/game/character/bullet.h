// A bullet fired by a weapon: flies along its heading (or straight for the aim point), sweeps a ray
// over each step's movement so it cannot pass through thin things at speed, and on contact hurts
// what it hit, leaves an impact effect and a hole, and removes itself.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"
#include "platform/packages/tps/weapon.h"

namespace velorand {
class Rigidbody;
class Collider;
}  // namespace velorand

namespace velorand::game {

enum class BulletMovementType { Physics = 0, Calculated = 1, Teleport = 2 };

class Bullet : public Component, public tps::Projectile {
 public:
  Ref<Rigidbody> rb;
  float BulletVelocity = 250;
  TemplateRef DestroyBulletParticle;
  TemplateRef BulletHole;
  Vector3 DestroyBulletRotation;
  BulletMovementType MovementType = BulletMovementType::Physics;
  Vector3 FinalPoint;

  void SetTarget(Vector3 finalPoint, Vector3 surfaceNormal) override {
    FinalPoint = finalPoint;
    DestroyBulletRotation = surfaceNormal;
  }
  void DestroyBullet();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  // What happens when it meets `other` (public so tests can strike with it).
  void HandleContact(Collider& other);

 private:
  bool removalScheduled_ = false;
  bool done_ = false;
};

}  // namespace velorand::game
