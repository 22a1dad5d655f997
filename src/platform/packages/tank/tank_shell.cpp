#include "platform/packages/tank/tank_shell.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/packages/tps/hit_receiver.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::tank {

namespace {

constexpr float kMaxKick = 14;  // m/s

}  // namespace

void TankShell::FixedUpdate() {
  if (exploded_) return;
  const float dt = Time::fixedDeltaTime();
  age_ += dt;
  const Vector3 from = transform().position();
  velocity += Physics::gravity() * dt;
  const Vector3 step = velocity * dt;
  const float length = step.Magnitude();
  if (length > 1e-6f) {
    for (const RaycastHit& hit :
         Physics::world().RaycastAll(from, step / length, length, hitMask, QueryTriggers::kIgnore)) {
      if (firedFrom && hit.rigidbody() == firedFrom.get()) continue;
      Explode(hit.point, hit.normal);
      return;
    }
    transform().SetPositionAndRotation(from + step,
                                       Quaternion::LookRotation(velocity / velocity.Magnitude()));
  }
  if (age_ >= lifetime) Explode(transform().position(), Vector3::Up());
}

void TankShell::Explode(Vector3 point, Vector3 normal) {
  if (exploded_) return;
  exploded_ = true;
  if (blastTemplate) {
    // The blast's up leans from the struck face towards the sky: fire and smoke rise off a wall too.
    Vector3 up = (normal.SqrMagnitude() > 1e-6f ? normal.Normalized() : Vector3::Up()) + Vector3::Up();
    up = up.SqrMagnitude() > 1e-6f ? up.Normalized() : Vector3::Up();
    world().Instantiate(*blastTemplate, point, Quaternion::FromToRotation(Vector3::Up(), up));
  }
  // Each receiver and each body once, however many of its colliders the blast reaches, in the order
  // the query gives them (the same on every run).
  std::vector<tps::HitReceiver*> receivers;
  std::vector<Rigidbody*> bodies;
  for (Collider* c : Physics::world().OverlapSphere(point, blastRadius, kAllLayers, QueryTriggers::kIgnore)) {
    if (auto* receiver = c->gameObject().GetComponentInParent<tps::HitReceiver>())
      if (std::find(receivers.begin(), receivers.end(), receiver) == receivers.end())
        receivers.push_back(receiver);
    Rigidbody* rb = c->attachedRigidbody();
    if (rb && !rb->isKinematic() && std::find(bodies.begin(), bodies.end(), rb) == bodies.end())
      bodies.push_back(rb);
  }
  for (Rigidbody* rb : bodies) {
    Vector3 away = rb->worldCenterOfMass() - point;
    const float distance = away.Magnitude();
    const float share = std::max(0.0f, 1 - distance / blastRadius);
    away = distance > 1e-3f ? away / distance : Vector3::Up();
    // Thrown outwards and a little up, as a blast on the ground throws things; light things fly no
    // faster than debris does.
    const float kick = std::min(blastImpulse * share / rb->mass(), kMaxKick);
    rb->AddForce((away + Vector3::Up() * 0.5f).Normalized() * kick, ForceMode::kVelocityChange);
  }
  // Receivers may destroy or re-parent things as they are hit; they are held only for this loop.
  for (tps::HitReceiver* receiver : receivers)
    receiver->Hit();
  onExploded.Invoke(point);
  world().Destroy(gameObject());
}

}  // namespace velorand::tank
