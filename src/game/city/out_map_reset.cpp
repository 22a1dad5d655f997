#include "game/city/out_map_reset.h"

#include "game/customization/customizeation_v3.h"
#include "platform/physics/collider.h"

namespace velorand::game {

namespace {

void Place(Transform& t, const Transform& start) {
  t.SetPositionAndRotation(start.position(), start.rotation());
}

}  // namespace

void OutMapReset::Start() {
  StartRoutine(LookUpPlayerCar(PlayerCar));
}

void OutMapReset::OnTriggerEnter(Collider& other) {
  if (!StartPos) return;
  GameObject& entering = other.gameObject();
  if (entering.tag != "BodyCollider") return;
  Transform& root = entering.transform().root();
  auto* car = root.gameObject().GetComponent<car::CarController>();
  if (!car) return;
  // The player's own car (it wears the garage's look): the one the lookup found goes back.
  if (root.gameObject().GetComponent<Customizeation_V3>() && PlayerCar)
    Place(PlayerCar->transform(), *StartPos);
  // A drivable city car.
  if (root.gameObject().GetComponent<Drivable_Customs>()) Place(root, *StartPos);
}

}  // namespace velorand::game
