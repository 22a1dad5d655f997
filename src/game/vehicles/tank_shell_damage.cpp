/*
 * Applies one blast in Start: a sphere query gathers the city objects in reach into four lists,
 * then each list gets its own kind of damage. The walking character is looked up separately and
 * loses health by distance.
 */
#include "game/vehicles/tank_shell_damage.h"

#include <algorithm>
#include <vector>

#include "game/character/destructible_object.h"
#include "game/character/third_person_controller.h"
#include "game/city/breakables.h"
#include "game/city/npc_car_function.h"
#include "game/city/npc_functions.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace velorand::game {

namespace {

// Adds `c` to `seen` when it is new; true then.
template <class T>
bool First(std::vector<T*>& seen, T* c) {
  // A linear search is enough for the few things a blast reaches, and it keeps them in the order
  // found.
  if (!c || std::find(seen.begin(), seen.end(), c) != seen.end()) return false;
  seen.push_back(c);
  return true;
}

}  // namespace

void TankShellDamage::Start() {
  const Vector3 centre = transform().position();
  std::vector<DestroyCityObjects*> furniture;
  std::vector<DestructibleObject*> props;
  std::vector<Npc_Car_Function*> cars;
  std::vector<Npc_Functions*> people;
  // Each thing once, however many of its colliders the blast reaches; the query's order is the same
  // on every run.
  for (Collider* c : Physics::world().OverlapSphere(centre, Radius, kAllLayers, QueryTriggers::kCollide)) {
    GameObject& o = c->gameObject();
    // The collider may sit on a child object, so the search goes up through the parents. A null
    // result is dropped by First.
    First(furniture, o.GetComponentInParent<DestroyCityObjects>());
    First(props, o.GetComponentInParent<DestructibleObject>());
    First(cars, o.GetComponentInParent<Npc_Car_Function>());
    First(people, o.GetComponentInParent<Npc_Functions>());
  }
  // Damage starts only once the gathering loop is over, so breaking one thing cannot disturb the
  // lookup of another.
  for (auto* f : furniture)
    f->DestroyWithBulletTank();
  for (auto* p : props)
    p->Break();
  for (auto* car : cars)
    if (!car->isDestroyed) car->DestroyWithBulletTank();
  for (auto* person : people)
    if (!person->isDead) person->DeadWithBulletTank();
  victims_ = static_cast<int>(furniture.size() + props.size() + cars.size() + people.size());

  auto* walker = world().FindObjectOfType<ThirdPersonController>();
  if (walker && walker->isActiveAndEnabled()) {
    const float distance = Vector3::Distance(walker->transform().position(), centre);
    if (distance < Radius) {
      // Falls off in a straight line: with the defaults, 120 at the centre, 60 at 3 m, and nothing
      // from 6 m on.
      walker->Health -= Damage * (1 - distance / Radius);
      ++victims_;
    }
  }
}

}  // namespace velorand::game
