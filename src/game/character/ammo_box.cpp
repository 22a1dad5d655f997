/*
 * Handles two kinds of touch: the player's collider meeting an ammunition box, and an attacking
 * fist meeting a pedestrian. The box reacts to the engine's trigger event. The fist makes its own
 * enter events: Update compares this frame's sphere query with inside_ from the frame before and
 * passes only the newcomers to Entered.
 */
#include "game/character/ammo_box.h"

#include <algorithm>

#include "game/character/character_layers.h"
#include "game/character/third_person_controller.h"
#include "game/city/npc_functions.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/tps/hit_receiver.h"
#include "platform/packages/tps/weapon.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace velorand::game {

void AmmoBox::OnTriggerEnter(Collider& other) {
  // The tag is read from the touching object itself, while the controller may sit on a parent.
  if (!other.gameObject().CompareTag("Player")) return;
  auto* character = other.gameObject().GetComponentInParent<ThirdPersonController>();
  if (!character || !character->IsArmed || !character->WeaponInUse) return;
  tps::Weapon& weapon = *character->WeaponInUse;
  if (WeaponSwitchID == weapon.WeaponSwitchID) {
    weapon.TotalBullets += AmmoCount;
    world().Destroy(gameObject());
  } else if (WeaponSwitchID == -1) {
    weapon.TotalBullets += AmmoCount;
  }
}

void FistTrigger::Update() {
  // Stays empty while no attack runs, which clears inside_ below; the next attack can then strike
  // someone who never left the fist's reach.
  std::vector<Ref<Collider>> now;
  if (Controller && Controller->IsAttacking) {
    for (Collider* c :
         Physics::world().OverlapSphere(transform().position(), radius, kGroundMask, QueryTriggers::kIgnore))
      now.emplace_back(c);
  }
  for (auto& c : now) {
    if (!c) continue;
    bool was =
        std::any_of(inside_.begin(), inside_.end(), [&](const Ref<Collider>& o) { return o == c.get(); });
    if (!was) Entered(*c);
  }
  inside_ = std::move(now);
}

void FistTrigger::Entered(Collider& other) {
  // Checked again because Entered is public and can be called without Update.
  if (!Controller || !Controller->IsAttacking) return;
  // Only people fall to fists.
  auto* receiver = other.gameObject().GetComponentInParent<tps::HitReceiver>();
  if (receiver && receiver->kind == tps::HitKind::kPedestrian) receiver->Hit();
  if (auto* pedestrian = other.gameObject().GetComponentInParent<Npc_Functions>())
    pedestrian->DeadWithBulletTank();
}

}  // namespace velorand::game
