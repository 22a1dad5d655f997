#include "game/city/breakables.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::game {

namespace {

void ShowTree(Transform& t) {
  for (Transform* child : t.children()) {
    child->gameObject().SetActive(true);
    ShowTree(*child);
  }
}

}  // namespace

float PlayerImpactSpeed(const Collision& collision, Vector3* velocity) {
  if (!collision.collider) return 0;
  GameObject& other = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject();
  if (!other.CompareTag("Player") || !collision.rigidbody) return 0;
  Vector3 v = collision.rigidbody->velocity();
  if (velocity) *velocity = v;
  // By the time the contact is told, the impact has already slowed the body (to nothing against a
  // person's solid figure); how fast it came is the speed the two met at.
  return std::max(v.Magnitude(), collision.relativeSpeed());
}

void DestroyCityObjects::OnCollisionEnter(const Collision& collision) {
  Vector3 v;
  if (!broken_ && PlayerImpactSpeed(collision, &v) > kBreakSpeed) Break(v);
}

void DestroyCityObjects::DestroyWithBulletTank() {
  if (!broken_) Break({0, 4, 0});
}

void DestroyCityObjects::Break(Vector3 push) {
  broken_ = true;
  if (auto* mesh = gameObject().GetComponent<render::MeshRenderer>()) mesh->visible = false;
  // Its whole shape goes with its mesh, so the car runs on through the pieces.
  for (Collider* c : gameObject().GetComponents<Collider>())
    c->SetEnabled(false);
  ShowTree(transform());
  for (Rigidbody* piece : gameObject().GetComponentsInChildren<Rigidbody>()) {
    if (&piece->gameObject() == &gameObject()) continue;
    piece->SetKinematic(false);
    piece->SetVelocity(push * 0.6f +
                       Vector3{Random::Range(-1.5f, 1.5f), Random::Range(2, 4), Random::Range(-1.5f, 1.5f)});
    piece->SetAngularVelocity({Random::Range(-6, 6), Random::Range(-6, 6), Random::Range(-6, 6)});
  }
  world().Destroy(gameObject(), kRemoveAfter);
}

void DestroyCitySigns::OnCollisionEnter(const Collision& collision) {
  Vector3 v;
  if (knocked_ || PlayerImpactSpeed(collision, &v) <= kBreakSpeed) return;
  knocked_ = true;
  log::Info("Sign knocked down");
  // A sign on a kinematic body falls over under the push; a static one is simply taken away.
  if (auto* body = gameObject().GetComponent<Rigidbody>()) {
    body->SetKinematic(false);
    body->SetVelocity(v * 0.5f + Vector3{0, 1.5f, 0});
    body->SetAngularVelocity(Vector3::Cross(Vector3::Up(), v.Normalized()) * 4);
  }
  world().Destroy(gameObject(), kRemoveAfter);
}

}  // namespace velorand::game
