/*
 * Damage is one bullet counter and one destroyed flag. Bullets carry the counter through the
 * smoke, fire and explosion thresholds; the explosion adds the blast effects and then calls the
 * method that swaps intact parts for wreck parts. That method can also be called directly, which
 * skips the blast and its harm to the walker. Enabling the object undoes all of this.
 */
#include "game/city/npc_car_function.h"

#include "game/city/walking_character.h"
#include "game/shell/data.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::game {

namespace {

// Scans the components of all active objects and returns the first match, or null. It is costly,
// but runs only when a car explodes.
WalkingCharacter* FindWalkingCharacter(World& world) {
  for (auto& o : world.objects())
    if (o->activeInHierarchy())
      for (auto& c : o->components())
        if (auto* w = dynamic_cast<WalkingCharacter*>(c.get())) return w;
  return nullptr;
}

}  // namespace

void Npc_Car_Function::Start() {
  if (auto* source = gameObject().GetComponent<audio::AudioSource>())
    source->volume = DATA::GetFloat("EffectVol");
  // Both conditions must hold: at night in another scene the lights stay off.
  SetActive(NightLights, DATA::GetBool("IsNight") && world().scenes().activeSceneName() == "City_v2");
}

void Npc_Car_Function::OnEnable() {
  RecevedBullet = 0;
  isDestroyed = false;
  SetActive(ExlosSmoke, false);
  SetActive(ExplosFlamor, false);
  if (auto* body = gameObject().GetComponent<Rigidbody>()) body->SetKinematic(false);
  for (size_t i = 0; i < DestroyedObj.size(); ++i) {
    if (!DestroyedObj[i]) continue;
    // Wreck parts and rest points pair up by index; a part without a rest point stays where it is
    // and is only hidden.
    if (i < DefaultPosition.size() && DefaultPosition[i])
      DestroyedObj[i]->transform().SetPositionAndRotation(DefaultPosition[i]->position(),
                                                          DefaultPosition[i]->rotation());
    DestroyedObj[i]->SetActive(false);
  }
  for (auto& part : DefaultObj)
    SetActive(part, true);
}

void Npc_Car_Function::ReceveBullet() {
  // Further bullets into a wreck are ignored, so it cannot explode twice.
  if (isDestroyed) return;
  ++RecevedBullet;
  if (RecevedBullet >= kSmokeAt) SetActive(ExlosSmoke, true);
  if (RecevedBullet >= kFireAt) SetActive(ExplosFlamor, true);
  if (RecevedBullet < kExplodeAt) return;
  if (ExplosionPrefab)
    world().Instantiate(*ExplosionPrefab, transform().position(), transform().rotation(), &transform());
  // The damage does not fade with distance: at 7.9 m the walker loses the full 70, at 8 m nothing.
  if (WalkingCharacter* walker = FindWalkingCharacter(world()))
    if (Vector3::Distance(walker->CharacterPosition(), transform().position()) < kBlastRadius)
      walker->CharacterHealth() -= kBlastDamage;
  if (ExplosionSound)
    if (auto* source = gameObject().GetComponent<audio::AudioSource>()) source->PlayOneShot(ExplosionSound);
  log::Info("Traffic car exploded");
  DestroyWithBulletTank();
}

void Npc_Car_Function::DestroyWithBulletTank() {
  isDestroyed = true;
  // A kinematic body ignores forces and collisions, so the wreck stays put.
  if (auto* body = gameObject().GetComponent<Rigidbody>()) body->SetKinematic(true);
  for (auto& part : DefaultObj)
    SetActive(part, false);
  for (auto& part : DestroyedObj)
    SetActive(part, true);
}

}  // namespace velorand::game
