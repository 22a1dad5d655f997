/*
 * Moves a bullet step by step and deals with whatever it meets. FixedUpdate picks the step's end
 * from MovementType and FinalPoint, sweeps a ray over the path and passes hits to HandleContact,
 * which the trigger event calls too. A zero FinalPoint means that no aim point was given, so
 * SetTarget has to run before Start for a Teleport bullet to jump to its target. Once done_ is
 * set, further steps and contacts are ignored.
 */
#include "game/character/bullet.h"

#include "game/character/character_layers.h"
#include "game/character/destructible_object.h"
#include "game/character/third_person_controller.h"
#include "game/city/breakables.h"
#include "game/city/npc_car_function.h"
#include "game/city/npc_functions.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/packages/tps/hit_receiver.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::game {

void Bullet::Start() {
  if (!rb) rb = gameObject().GetComponent<Rigidbody>();
  if (rb) {
    rb->SetCollisionDetectionMode(CollisionDetectionMode::kContinuous);
    if (MovementType == BulletMovementType::Physics) {
      rb->SetVelocity(transform().forward() * BulletVelocity);
    } else {
      rb->SetUseGravity(false);
    }
  }
  if (MovementType == BulletMovementType::Teleport && FinalPoint != Vector3{})
    transform().SetPosition(FinalPoint);
}

void Bullet::FixedUpdate() {
  if (done_) return;
  float dt = Time::deltaTime();
  Vector3 from = transform().position();
  Vector3 to = from;
  // An aimed Calculated bullet stops exactly at its aim point: at 250 m/s, a 0.02 s step covers up
  // to 5 m. An aimed Teleport bullet keeps to == from and sweeps nothing.
  if (MovementType == BulletMovementType::Calculated && FinalPoint != Vector3{})
    to = Vector3::MoveTowards(from, FinalPoint, BulletVelocity * dt);
  if (FinalPoint == Vector3{}) to = from + transform().forward() * (BulletVelocity * dt);
  // This only predicts the path for the sweep; the rigidbody does the moving, so the position is
  // not written below.
  if (MovementType == BulletMovementType::Physics && rb && FinalPoint != Vector3{})
    to = from + rb->velocity() * dt;
  // Sweep the step's path: at bullet speeds one step is metres long.
  Vector3 path = to - from;
  float length = path.Magnitude();
  // Guards the division by length for a bullet that stands still.
  if (length > 1e-5f) {
    // The ray reaches 5 cm past the step's end. The loop ends at the first hit that is not a
    // bullet, so it needs the hits ordered from near to far.
    for (const RaycastHit& hit : Physics::world().RaycastAll(from, path / length, length + 0.05f, kGroundMask,
                                                             QueryTriggers::kIgnore)) {
      if (!hit.collider) continue;
      // Other bullets are flown through; anything else stops this one where it struck.
      bool passes = hit.collider->gameObject().CompareTag("Bullet");
      if (!passes) {
        // Must come before HandleContact, which reads the position for the rocket's distance and
        // for a missing FinalPoint.
        transform().SetPosition(hit.point);
        // An aimed bullet keeps the surface normal it got from SetTarget.
        if (FinalPoint == Vector3{}) DestroyBulletRotation = hit.normal;
      }
      HandleContact(*hit.collider);
      // Going on would move the bullet to the step's end, beyond the point it struck.
      if (!passes) return;
    }
  }
  if (MovementType != BulletMovementType::Physics || FinalPoint == Vector3{}) transform().SetPosition(to);
  // The flag keeps a resting bullet from queuing a new removal each step. A contact may remove the
  // bullet within the 0.2 s, hence the check of self.
  if (transform().position() == FinalPoint && !removalScheduled_) {
    removalScheduled_ = true;
    Invoke(
        [self = Ref<Bullet>(this)] {
          if (self) self->DestroyBullet();
        },
        0.2f);
    if (rb) rb->SetVelocity(transform().forward() * BulletVelocity);
  }
}

void Bullet::OnTriggerEnter(Collider& other) {
  HandleContact(other);
}

void Bullet::HandleContact(Collider& other) {
  if (done_) return;
  GameObject& hitObject = other.gameObject();
  // A rocket costs the walker 50 health within 5 m of the contact, whatever it struck. Under an
  // open parachute the controller is disabled, so the walker is spared.
  if (gameObject().name.find("RPGBullet") != std::string::npos) {
    auto* walker = world().FindObjectOfType<ThirdPersonController>();
    if (walker && walker->isActiveAndEnabled() &&
        Vector3::Distance(walker->transform().position(), transform().position()) < 5)
      walker->Health -= 50;
  }
  // Each lookup stands alone, so one object can answer to several of them.
  if (auto* receiver = hitObject.GetComponentInParent<tps::HitReceiver>()) receiver->Hit();
  if (auto* pedestrian = hitObject.GetComponentInParent<Npc_Functions>()) pedestrian->DeadWithBulletTank();
  if (auto* traffic = hitObject.GetComponentInParent<Npc_Car_Function>()) traffic->ReceveBullet();
  if (auto* cityObject = hitObject.GetComponentInParent<DestroyCityObjects>())
    cityObject->DestroyWithBulletTank();
  if (auto* breakable = hitObject.GetComponentInParent<DestructibleObject>()) breakable->Break();
  if (hitObject.CompareTag("Bullet")) return;
  if (FinalPoint == Vector3{}) FinalPoint = transform().position();
  Quaternion rotation = transform().rotation();
  if (DestroyBulletParticle) {
    // Turns the effect from the flight direction towards the surface normal.
    Quaternion turn = Quaternion::FromToRotation(transform().forward(), DestroyBulletRotation);
    GameObject& fx = world().Instantiate(*DestroyBulletParticle, FinalPoint, turn * rotation);
    world().Destroy(fx, 2);
  }
  if (BulletHole &&
      (MovementType == BulletMovementType::Calculated || MovementType == BulletMovementType::Teleport)) {
    // Here the up axis is turned onto the normal, so the 0.001 shift along the hole's own up lifts
    // it just off the surface.
    Quaternion turn = Quaternion::FromToRotation(transform().up(), DestroyBulletRotation);
    GameObject& hole = world().Instantiate(*BulletHole, FinalPoint, turn * rotation);
    hole.transform().Translate({0, 0.001f, 0}, Space::kSelf);
    // As a child of the struck object, the hole follows it when it moves.
    hole.transform().SetParent(&hitObject.transform(), true);
    world().Destroy(hole, 4);
  }
  DestroyBullet();
}

void Bullet::DestroyBullet() {
  // Set first, so that a trigger event for a hit the sweep has already handled does nothing.
  done_ = true;
  world().Destroy(gameObject());
}

}  // namespace velorand::game
