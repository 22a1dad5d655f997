/*
 * Moves the player's character between walking and sitting in the active player car. Each frame
 * the manager polls the toggle. GetIn asks the probe for a car and passes it to SeatIn, while
 * GetOut checks the speed and passes the car to Leave. Both ends switch the character's
 * components, the car's control flag and the canvas, whose inCar is kept in step with the
 * manager's. A guard placed on the car also calls Leave when that car is being destroyed.
 */
#include "platform/packages/car/car_enter_exit.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::car {

CarController* CarEnterExitPlayer::CarInReach() const {
  CarController* mine = CarSceneManager::Instance().activePlayerVehicle();
  if (!mine) return nullptr;
  // The sphere sits rayHeight along the character's own up axis, so with the defaults it is 1
  // above the feet and 2.6 in radius.
  Vector3 centre = transform().position() + transform().up() * rayHeight;
  for (Collider* c : Physics::world().OverlapSphere(centre, reach, mask, QueryTriggers::kIgnore)) {
    // A collider counts through the body it is attached to, so touching one part of the car is
    // enough. Colliders without a body and other cars are passed over.
    Rigidbody* body = c->attachedRigidbody();
    if (body && body->gameObject().GetComponent<CarController>() == mine) return mine;
  }
  return nullptr;
}

void CharacterUiCanvas::Update() {
  if (anyVehicleFlag()) return;
  Show();
}

void CharacterUiCanvas::Show() {
  // Skips empty references and objects already in the wanted state, so calling Show every frame
  // changes nothing once the display is right.
  auto set = [](const Ref<GameObject>& o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
  };
  for (auto& o : onFootUi)
    set(o, !inCar);
  for (auto& o : carUi)
    set(o, inCar);
  // Hide before showing, so there is never a frame with two cameras or none drawing.
  set(inCar ? onFootCamera : carCamera, false);
  set(inCar ? carCamera : onFootCamera, true);
}

bool CarEnterExitManager::TogglePressed() {
  return Input::GetButtonDown("EnterExit");
}

void CarEnterExitManager::Update() {
  if (!TogglePressed()) return;
  // One key press is one change, even when two frames see it.
  if (Time::time() - lastToggle_ < 0.3f) return;
  // Stamped before the attempt, so a refused one also starts the 0.3 s wait: after a press at 10.0
  // s, one at 10.2 s is ignored.
  lastToggle_ = Time::time();
  if (inCar)
    GetOut();
  else
    GetIn();
}

void CarEnterExitManager::SwitchComponents(bool driving) {
  for (auto& c : onFootComponents)
    if (c) c->SetEnabled(!driving);
  for (auto& c : inCarComponents)
    if (c) c->SetEnabled(driving);
  if (player)
    if (auto* body = player->GetComponent<Rigidbody>()) {
      // The body is kinematic while seated, so the car's transform carries the character. The
      // velocity is cleared after the body is dynamic again, so the character starts walking from
      // rest.
      body->SetKinematic(driving);
      if (!driving) body->SetVelocity({});
    }
}

void CarEnterExitManager::SeatIn(CarController& target) {
  if (!player) return;
  car = &target;
  inCar = true;
  SwitchComponents(true);
  Transform& t = player->transform();
  // Read before the parent changes and written back at the end, so the local scale survives the
  // move. Leave does the same.
  Vector3 scale = t.localScale();
  t.SetParent(&target.transform(), false);
  // Without a hood camera a fixed view point is used. With the default offset and drop the seat is
  // then at (-0.35, 1.0 + 0.05 - 0.9, 0) = (-0.35, 0.15, 0) in car space.
  Vector3 eye = target.hoodCamera ? target.hoodCamera->localPosition() : Vector3{-0.35f, 1.0f, 0};
  t.SetLocalPosition(eye + seatOffset - Vector3{0, seatDrop, 0});
  t.SetLocalRotation(Quaternion::Identity());
  t.SetLocalScale(scale);
  target.canControl = true;
  if (!target.engineRunning) target.StartEngine();
  // One guard per car is reused on later seatings; only its manager is set again.
  auto* guard = target.gameObject().GetComponent<SeatedPlayerGuard>();
  if (!guard) guard = &target.gameObject().AddComponent<SeatedPlayerGuard>();
  guard->manager = this;
  if (canvas) {
    // Set even while a vehicle flag holds the interface, so the canvas shows the right display
    // once the flag clears.
    canvas->inCar = true;
    if (!canvas->anyVehicleFlag()) canvas->Show();
  }
}

bool CarEnterExitManager::GetIn() {
  if (inCar || !player || !probe) return false;
  // A switched-off probe is a character seated in another vehicle: it cannot get into the car.
  if (probe->blocked || !probe->enabled()) return false;
  CarController* target = probe->CarInReach();
  if (!target) return false;
  SeatIn(*target);
  log::Info("Player got into the car");
  onEntered.Invoke(*target);
  return true;
}

bool CarEnterExitManager::GetOut() {
  if (!inCar || !player) return false;
  CarController* c = car.get();
  // Exactly maxExitSpeed still lets the player out, and so does a car reference that has become
  // empty.
  if (c && c->speed > maxExitSpeed) return false;
  Leave(c);
  return true;
}

// Needs a player, which both callers check. The car reference is kept afterwards, so inCar is what
// tells whether the character is seated.
void CarEnterExitManager::Leave(CarController* c) {
  inCar = false;
  Transform& t = player->transform();
  Vector3 scale = t.localScale();
  t.SetParent(nullptr, true);
  t.SetLocalScale(scale);
  // With no car the character is only detached: it is not moved to a door, and onExited is not
  // raised.
  if (c) {
    c->canControl = false;
    c->throttleInput = 0;
    if (Rigidbody* body = c->rigidbody()) body->SetVelocity({});
    Transform& ct = c->transform();
    Vector3 door = ct.position() - ct.right() * doorSide;
    // Stand on whatever is under the door.
    RaycastHit hit;
    // The ray starts 2 above the door point and is 6 long, so it finds ground down to 4 below it.
    // On a miss the character stands at the door point's height.
    Vector3 ground = door;
    if (Physics::Raycast(door + Vector3{0, 2, 0}, Vector3::Down(), hit, 6, probe ? probe->mask : 0xFFFFFFFFu,
                         QueryTriggers::kIgnore))
      ground = hit.point;
    // Only the heading is taken from the car, so the character stands upright beside a tilted one.
    // A forward of (1, 0, 0) gives a yaw of 90 degrees.
    Vector3 f = ct.forward();
    t.SetPositionAndRotation(ground + Vector3{0, 0.05f, 0},
                             Quaternion::Euler(0, std::atan2(f.x, f.z) * kRad2Deg, 0));
  }
  SwitchComponents(false);
  if (canvas) {
    canvas->inCar = false;
    if (!canvas->anyVehicleFlag()) canvas->Show();
  }
  log::Info("Player got out of the car");
  if (c) onExited.Invoke(*c);
}

namespace {

// Whether the object's destroy was asked for during play (on it or on an ancestor), rather than
// being part of a scene change or quit, which take every object down without a request.
bool DestroyRequested(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().destroyQueued()) return true;
  return false;
}

}  // namespace

void SeatedPlayerGuard::OnDisable() {
  if (!gameObject().dying() || !DestroyRequested(gameObject())) return;
  CarEnterExitManager* m = manager.get();
  auto* mine = gameObject().GetComponent<CarController>();
  // The guard stays on the car after the player leaves, so it acts only if the manager still has
  // the player in this very car.
  if (!m || !m->inCar || !m->player || m->car.get() != mine) return;
  if (!m->player->transform().IsChildOf(transform())) return;
  log::Info("The player's car is being destroyed with the player inside; the player is put down beside it");
  m->Leave(mine);
}

}  // namespace velorand::car
