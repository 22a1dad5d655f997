/*
 * Runs a drag race from the start prompt to the prize. DragRacingActivitor opens a strip;
 * DragStartControl lines up the player's car, shows the countdown, spawns the opponent and takes
 * control away, while GhanGhan wakes the opponent on its own timer. DragPlan recognises a running
 * race by the opponent's tag alone, so the opponent must exist before a crossing counts. The waits
 * are separate routines that agree only through their constants: the player is held for 4 s, "GO
 * !" appears after 4 s and the opponent is released after 5 s.
 */
#include "game/city/drag_race.h"

#include "game/city/service_zone.h"
#include "game/shell/data.h"
#include "game/shell/price_text.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/packages/car/car_ai_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/car/car_touch_controls.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace velorand::game {

namespace {

// The first tag finds the opponent object to destroy; the second is compared with the collider
// that crosses the finish line.
constexpr const char* kOpponentTag = "DragCar";
constexpr const char* kOpponentBodyTag = "DragCarCollider";

void SetUsable(const Ref<ui::Button>& button, bool usable) {
  if (button) button->SetInteractable(usable);
}

}  // namespace

// ----------------------------------------------------------------------------- DragRacingActivitor

void DragRacingActivitor::Start() {
  ActiveRand();
  StartRoutine(LookUpPlayerCar(PlayerCar));
}

void DragRacingActivitor::ActiveRand() {
  SetUsable(DisNOs, true);
  SetUsable(CheatCode, true);
  if (mobilo) mobilo->drag = false;
  HideAllDrags();
  if (Drags.empty()) return;
  // From a stream of its own: which strip opens must not change what every later draw in the city
  // (traffic, shots, police) comes out as.
  const int chosen = Random::RangeInclusive("DragStrip", 0, static_cast<int>(Drags.size()) - 1);
  if (GameObject* strip = Drags[chosen].get()) {
    strip->SetActive(true);
    SetDragMarkerShown(*strip, true);
    log::Info("Drag strip " + std::to_string(chosen) + " (\"" + strip->name + "\") is open");
  }
}

void DragRacingActivitor::HideAllDrags() {
  // The list holds the city's two strips.
  for (size_t i = 0; i < 2 && i < Drags.size(); ++i)
    if (GameObject* strip = Drags[i].get()) {
      strip->SetActive(false);
      SetDragMarkerShown(*strip, false);
    }
}

void DragRacingActivitor::isKinematicc() {
  if (!PlayerCar || !PlayerCar->rigidbody()) return;
  PlayerCar->rigidbody()->SetKinematic(true);
  StartRoutine(Unfreeze());
}

Routine DragRacingActivitor::Unfreeze() {
  co_await Seconds(kFreezeSeconds);
  if (PlayerCar && PlayerCar->rigidbody()) PlayerCar->rigidbody()->SetKinematic(false);
}

void SetDragMarkerShown(GameObject& strip, bool shown) {
  if (auto* marker = strip.GetComponent<minimap::MinimapMarker>()) marker->SetVisible(shown);
}

// ----------------------------------------------------------------------------------- DragCountDown

void DragCountDown::OnEnable() {
  StartRoutine(Count());
}

Routine DragCountDown::Count() {
  // "3" stands twice because a step lasts 1 s: it shows from 0 to 2 s, "2" from 2 s, "1" from 3 s
  // and "GO !" from 4 to 4.5 s.
  const char* steps[] = {"3", "3", "2", "1", "GO !"};
  for (int i = 0; i < 5; ++i) {
    if (Counter) Counter->text = steps[i];
    co_await Seconds(i == 4 ? 0.5f : 1.0f);
  }
  // Hiding itself lets the next SetActive(true) trigger OnEnable again and start a fresh count.
  gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------- DragPlan

void DragPlan::OnTriggerEnter(Collider& other) {
  // A race runs only while an opponent is out; crossing the line on an ordinary drive decides nothing.
  if (!world().FindWithTag(kOpponentTag)) return;
  if (IsPlayerCarBody(other)) {
    log::Info("Drag race won");
    Finish(Woner);
  } else if (other.gameObject().tag == kOpponentBodyTag) {
    log::Info("Drag race lost");
    Finish(Failure);
  }
}

void DragPlan::Finish(const Ref<GameObject>& panel) {
  // The routine that releases the car is started on DRA, not on this object, which is deactivated
  // at the end of this method.
  if (DRA) DRA->isKinematicc();
  SetActive(panel, true);
  AII = world().FindWithTag(kOpponentTag);
  // This removes the tagged object without which OnTriggerEnter decides nothing.
  if (AII) world().Destroy(*AII);
  // Hidden at once, so the second car to cross in the same step is not counted.
  gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------- SpawnDragRacer

GameObject* SpawnDragRacer::Spawn(int inx) {
  // A negative index, one past the end or an empty slot spawns nothing and returns null; with 2
  // cars the valid indices are 0 and 1.
  if (inx < 0 || inx >= static_cast<int>(DragCars.size()) || !DragCars[inx]) {
    log::Error("SpawnDragRacer has no opponent " + std::to_string(inx));
    return nullptr;
  }
  return &world().Instantiate(*DragCars[inx], transform().position(), transform().rotation());
}

// ---------------------------------------------------------------------------------------- GhanGhan

void GhanGhan::Start() {
  StartRoutine(Release());
}

Routine GhanGhan::Release() {
  // Counted from the opponent's own Start; nothing here looks at the countdown.
  co_await Seconds(kStartDelay);
  if (auto* ai = gameObject().GetComponent<car::CarAIController>()) ai->SetEnabled(true);
  if (auto* car = gameObject().GetComponent<car::CarController>()) {
    car->SetEnabled(true);
    car->canControl = true;
    car->StartEngine();
  }
}

// --------------------------------------------------------------------------------------------- PDD

void PDD::PayDragPrize() {
  std::optional<int32_t> prize = ParsePriceText(LevelNameParser);
  if (!prize) {
    log::Error("The drag prize text \"" + LevelNameParser + "\" is not a whole number; nothing was paid");
    return;
  }
  // The prize is added to the saved balance: with 10000 in "Bank" and a text of "25,000" the new
  // balance is 35000.
  DATA::SetInt("Bank", DATA::GetInt("Bank") + *prize);
  log::Info("Drag prize of " + std::to_string(*prize) + " paid");
}

// --------------------------------------------------------------------------------- TrafficContract

void TrafficContract::OnTriggerEnter(Collider& other) {
  Clear(other.gameObject());
}

void TrafficContract::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) Clear(collision.collider->gameObject());
}

// Climbs from the touched object through its parents and stops at the first one tagged
// "TrafficCar". An object with no such tag on itself or above it is left alone.
void TrafficContract::Clear(GameObject& object) {
  // The tag sits on the traffic car's root; what touches the strip is usually its body collider.
  for (Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().tag == "TrafficCar") {
      t->gameObject().SetActive(false);
      return;
    }
}

// -------------------------------------------------------------------------------- DragStartControl

void DragStartControl::OnTriggerEnter(Collider& other) {
  if (!racing_ && !used_ && IsPlayerCarBody(other)) SetActive(StartPrompt, true);
}

void DragStartControl::OnTriggerExit(Collider& other) {
  if (IsPlayerCarBody(other)) SetActive(StartPrompt, false);
}

void DragStartControl::StartRace() {
  car::CarController* car = car::CarSceneManager::Instance().activePlayerVehicle();
  // Everything is tested before anything changes, so a refused start leaves no half-set state.
  // EndRace clears racing_ but not used_, so this control refuses a second race.
  if (racing_ || used_ || !car || !Spawner) return;
  racing_ = used_ = true;
  SetActive(StartPrompt, false);
  if (StartLine) {
    car->transform().SetPositionAndRotation(StartLine->position(), StartLine->rotation());
    if (Rigidbody* body = car->rigidbody()) {
      // Moving the car does not stop it: without clearing both velocities it would carry its old
      // speed and spin off the start line.
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
  }
  SetActive(Countdown, true);
  // Spawned in the same call that shows the countdown, so that the opponent's 5 s delay runs
  // alongside the 4 s to "GO !".
  Spawner->Spawn(Opponent);
  SetUsable(NitroButton, false);
  if (Controls) Controls->drag = true;
  // Control must be off before Hold begins, since Hold only waits and gives it back.
  car->canControl = false;
  StartRoutine(Hold(car));
  log::Info("Drag race started");
}

void DragStartControl::EndRace() {
  racing_ = false;
  SetUsable(NitroButton, true);
  if (Controls) Controls->drag = false;
}

// The Ref is taken by value, so the routine owns its copy across the wait and can test whether the
// car still exists.
Routine DragStartControl::Hold(Ref<car::CarController> car) {
  co_await Seconds(kHoldSeconds);
  if (car) car->canControl = true;
}

}  // namespace velorand::game
