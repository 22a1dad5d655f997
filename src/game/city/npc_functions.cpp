#include "game/city/npc_functions.h"

#include "game/city/breakables.h"
#include "game/shell/data.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/packages/traffic/traffic_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace velorand::game {

void Npc_Functions::Awake() {
  CollectBones();
}

void Npc_Functions::CollectBones() {
  if (!Hips || !rigidbodies.empty() || !colliders.empty()) return;
  for (Rigidbody* b : Hips->gameObject().GetComponentsInChildren<Rigidbody>(true))
    rigidbodies.emplace_back(b);
  for (Collider* c : Hips->gameObject().GetComponentsInChildren<Collider>(true))
    colliders.emplace_back(c);
}

void Npc_Functions::Start() {
  // Added to a live figure, the component wakes before it is told its hips: collect them now.
  CollectBones();
  Ragdoll(false);
  if (auto* source = gameObject().GetComponent<audio::AudioSource>())
    source->volume = DATA::GetFloat("EffectVol");
}

void Npc_Functions::OnEnable() {
  if (auto* ai = gameObject().GetComponent<traffic::PedestrianAI>()) ai->speedMultiplier = kCalmMultiplier;
  Ragdoll(false);
  if (Collider* own = OwnCollider(); own && own->isTrigger) {
    own->isTrigger = false;
    own->Refresh();
  }
  if (auto* figure = gameObject().GetComponent<traffic::PedestrianFigure>()) figure->SetEnabled(true);
}

Collider* Npc_Functions::OwnCollider() const {
  return gameObject().GetComponent<Collider>();
}

void Npc_Functions::Ragdoll(bool on) {
  isDead = on;
  wakeSteps_ = on ? 3 : 0;
  Collider* own = OwnCollider();
  for (auto& c : colliders)
    if (c && c.get() != own) c->SetEnabled(on);
  for (auto& b : rigidbodies) {
    if (!b) continue;
    b->SetKinematic(false);
    b->SetUseGravity(on);
    if (!on) {
      b->SetVelocity({});
      b->SetAngularVelocity({});
    }
  }
}

void Npc_Functions::FixedUpdate() {
  // The bones rested while the figure walked, and switching their colliders on rebuilds the body at
  // the next step, still asleep: wake them over the first steps of the fall.
  if (wakeSteps_ <= 0) return;
  --wakeSteps_;
  for (auto& b : rigidbodies)
    if (b) {
      b->WakeUp();
      if (b->velocity().SqrMagnitude() < 0.01f) b->SetVelocity(push_);
      // A figure that is one stiff body would land on its feet and stand: tip it over.
      if (b->angularVelocity().SqrMagnitude() < 0.01f) b->SetAngularVelocity(spin_);
    }
}

void Npc_Functions::LateUpdate() {
  if (isDead) return;
  // The walk cycle places the bones; their bodies must not drift off on their own.
  for (auto& b : rigidbodies)
    if (b) {
      b->SetVelocity({});
      b->SetAngularVelocity({});
    }
}

void Npc_Functions::OnCollisionEnter(const Collision& collision) {
  if (isDead || !collision.collider) return;
  Vector3 v;
  if (PlayerImpactSpeed(collision, &v) <= kKillSpeed) return;
  // Thrown the way the car was going, a little up.
  push_ = Vector3{v.x, 0, v.z}.Normalized() * 3 + Vector3{0, 2, 0};
  log::Info("Pedestrian run over by the player");
  Die();
}

void Npc_Functions::DeadWithBulletTank() {
  if (isDead) return;
  log::Info("Pedestrian shot down");
  Die();
}

void Npc_Functions::Die() {
  // Hit by a car, the legs go the car's way and the head comes back over the bonnet; shot (no push
  // along the ground), it falls backwards.
  Vector3 along{push_.x, 0, push_.z};
  Vector3 back = transform().forward() * -1.0f;
  Vector3 head =
      along.SqrMagnitude() > 0.01f ? along.Normalized() * -1.0f : Vector3{back.x, 0, back.z}.Normalized();
  spin_ = Vector3::Cross(Vector3::Up(), head) * kToppleSpin;
  Ragdoll(true);
  if (Collider* own = OwnCollider()) {
    own->isTrigger = true;
    own->Refresh();
  }
  if (auto* figure = gameObject().GetComponent<traffic::PedestrianFigure>()) figure->SetEnabled(false);
  Scream();
  StartRoutine(DeathRoutine());
  Panic();
}

Routine Npc_Functions::DeathRoutine() {
  co_await Seconds(kDeathDelay);
  if (auto* ai = gameObject().GetComponent<traffic::PedestrianAI>()) ai->SetEnabled(false);
}

void Npc_Functions::Scream() {
  const auto& clips = Woman ? ScreamSoundsWoman : ScreamSoundsMan;
  if (clips.empty()) return;
  audio::AudioClipPtr clip = clips[Random::RangeExclusive(0, static_cast<int>(clips.size()))];
  Invoke(
      [this, clip] {
        if (auto* source = gameObject().GetComponent<audio::AudioSource>()) source->PlayOneShot(clip);
      },
      kScreamDelay);
}

void Npc_Functions::Panic() {
  Vector3 here = transform().position();
  for (traffic::PedestrianAI* p : traffic::TrafficRegistry::Instance().pedestrians())
    if (Vector3::Distance(p->transform().position(), here) <= kPanicRadius)
      p->speedMultiplier = kPanicMultiplier;
}

}  // namespace velorand::game
