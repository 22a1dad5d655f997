/*
 * Counts the player's body colliders in a trigger volume to show or hide an object, and supplies
 * the button binding and the body test that go with it.
 */
#include "game/city/service_zone.h"

#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

void BindButton(const Ref<GameObject>& holder, std::function<void()> action) {
  if (!holder) return;
  if (auto* button = holder->GetComponent<ui::Button>()) button->onClick.AddListener(std::move(action));
}

bool IsPlayerCarBody(const Collider& collider) {
  if (collider.gameObject().tag != "BodyCollider") return false;
  const car::CarController* player = car::CarSceneManager::Instance().activePlayerVehicle();
  const Rigidbody* body = collider.attachedRigidbody();
  return player && body && &body->gameObject() == &player->gameObject();
}

void ServiceZone::Start() {
  // An enter that came before Start has already shown the object, and must not be undone here.
  if (inside_ == 0) SetActive(Shown, false);
}

void ServiceZone::OnTriggerEnter(Collider& other) {
  if (!IsPlayerCarBody(other)) return;
  // Counted rather than flagged, since a car may have several body colliders: with two inside, the
  // first exit leaves 1 and the object stays shown.
  ++inside_;
  SetActive(Shown, true);
}

void ServiceZone::OnTriggerExit(Collider& other) {
  // The zero test keeps the count from going negative when an exit arrives after OnDisable has
  // reset it.
  if (!IsPlayerCarBody(other) || inside_ == 0) return;
  if (--inside_ == 0) SetActive(Shown, false);
}

void ServiceZone::OnDisable() {
  inside_ = 0;
  SetActive(Shown, false);
}

}  // namespace velorand::game
