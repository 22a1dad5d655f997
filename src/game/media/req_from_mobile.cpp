#include "game/media/req_from_mobile.h"

#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/toast.h"

namespace velorand::game {

bool ReqFromMobile::Bring(const Ref<GameObject>& vehicle) {
  if (!vehicle) {
    ui::Toast::Show("این وسیله به‌زودی می‌آید");
    return false;
  }
  if (!Player) return false;
  // Seated in a vehicle (or the car) the player brings nothing: it would come down beside a moving one.
  if (Player->parent()) return false;
  Transform& t = vehicle->transform();
  if (Vector3::Distance(t.position(), Player->position()) <= kStayWithin) return false;
  t.SetPosition(Player->position() + Player->forward() * 10 + Vector3::Up() * 3);
  t.SetLocalRotation(Quaternion::Identity());
  // A body keeps no speed from where it was.
  if (auto* body = vehicle->GetComponent<Rigidbody>()) {
    body->SetVelocity(Vector3::Zero());
    body->SetAngularVelocity(Vector3::Zero());
  }
  return true;
}

}  // namespace velorand::game
