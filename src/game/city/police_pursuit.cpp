/*
 * Runs the chase around one shared list, the spawner's AIIS. The speed trap adds cars to it; the
 * escape and bust watches measure distances to those cars and end the chase through GoneAllPolice,
 * which moves them to a queue that the spawner's Update destroys. Each watch keeps a timer that
 * falls back to zero as soon as its condition breaks. A call-off empties the list at once, so the
 * other watch then sees no police and resets too.
 */
#include "game/city/police_pursuit.h"

#include <algorithm>

#include "game/city/service_zone.h"
#include "game/customization/tuning_handler.h"
#include "game/shell/data.h"
#include "game/shell/price_text.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/physics/collider.h"
#include "platform/ui/toast.h"

namespace velorand::game {

namespace {

// The player's car, which the police chase.
car::CarController* PlayerCar() {
  return car::CarSceneManager::Instance().activePlayerVehicle();
}

// Where the police are put next to: the car the tuning panel on the spawner's object dresses, or,
// in a scene without one (or before it has found the car), the car package's player vehicle.
const Transform* PlayerCarTransform(const GameObject& spawner) {
  if (auto* tuning = spawner.GetComponent<TuningHandler>())
    if (tuning->CarSelection) return &tuning->CarSelection->transform();
  car::CarController* car = PlayerCar();
  return car ? &car->transform() : nullptr;
}

}  // namespace

// ----------------------------------------------------------------------------------- SpawnPoliceAI

void SpawnPoliceAI::AddPoliceToScene() {
  // A count of 4 still lets the fifth car in, and 5 refuses the sixth. A car destroyed some other
  // way frees no place, since the count drops only in GoneAllPolice.
  if (SpawnCount > kMaxPolice - 1) return;
  const Transform* car = PlayerCarTransform(gameObject());
  if (!car || !PoliceAiTemplate) return;
  const Vector3 at = car->position();
  // Drawn one after the other: x first, then z.
  const int a = Random::RangeInclusive(10, 19);
  const int b = Random::RangeInclusive(10, 19);
  // The offsets follow the world axes, not the car's heading. Draws of 10 and 10 put the police
  // about 14 m away, 19 and 19 about 27 m.
  GameObject& police =
      world().Instantiate(*PoliceAiTemplate, {at.x + a, at.y, at.z + b}, Quaternion::Identity());
  AIIS.emplace_back(police);
  ++SpawnCount;
  log::Info("Police car " + std::to_string(SpawnCount) + " joins the chase");
}

void SpawnPoliceAI::GoneAllPolice() {
  if (AIIS.empty()) return;
  for (auto& police : AIIS)
    if (police) leaving_.push_back(police);
  // Cleared right away, so livePolice gives 0 in this same frame although the objects stand until
  // Update reaches them.
  AIIS.clear();
  SpawnCount = 0;
}

void SpawnPoliceAI::Update() {
  // References whose car is already gone are dropped within the same frame; the return after a
  // real Destroy is what limits the work to one car a frame.
  while (!leaving_.empty()) {
    Ref<GameObject> police = leaving_.back();
    leaving_.pop_back();
    if (police) {
      world().Destroy(*police);
      return;
    }
  }
}

// Update no longer runs on a disabled component, so whatever is still queued is destroyed here in
// one go.
void SpawnPoliceAI::OnDisable() {
  for (auto& police : leaving_)
    if (police) world().Destroy(*police);
  leaving_.clear();
}

// Tests each reference, because AIIS keeps its entry when a car is destroyed elsewhere; its size
// could overstate the chase.
int SpawnPoliceAI::livePolice() const {
  return static_cast<int>(
      std::count_if(AIIS.begin(), AIIS.end(), [](const Ref<GameObject>& p) { return bool(p); }));
}

// --------------------------------------------------------------------------------- Police_AI_siren

void Police_AI_siren::Start() {
  if (auto* source = gameObject().GetComponent<audio::AudioSource>())
    source->volume = DATA::GetFloat("EffectVol");
  ActivePoliceAiFlare();
  StartRoutine(Sirens());
}

void Police_AI_siren::ActivePoliceAiFlare() {
  StartRoutine(Flash());
}

// Waits before the first switch, so the flares keep their scene state for 0.1 s. A full red and
// blue cycle takes 0.2 s.
Routine Police_AI_siren::Flash() {
  while (true) {
    co_await Seconds(kFlashSeconds);
    SetActive(RedFlares, true);
    SetActive(BlueFlares, false);
    co_await Seconds(kFlashSeconds);
    SetActive(RedFlares, false);
    SetActive(BlueFlares, true);
  }
}

Routine Police_AI_siren::Sirens() {
  while (true) {
    // Siren2 comes first, 15 s after the start, and Siren1 at 30 s. Until then the source is left
    // as it was set up.
    for (const audio::AudioClipPtr* clip : {&Siren2, &Siren1}) {
      co_await Seconds(kSirenSeconds);
      if (auto* source = gameObject().GetComponent<audio::AudioSource>()) {
        source->SetClip(*clip);
        source->Play();
      }
    }
  }
}

// --------------------------------------------------------------------------------- PoliceSpeedTrap

void PoliceSpeedTrap::OnTriggerEnter(Collider& other) {
  car::CarController* car = PlayerCar();
  // The limit itself is allowed: with 60, a car at 60 passes and one at 61 calls the police.
  if (!Spawner || !car || !IsPlayerCarBody(other) || car->speed <= SpeedLimit) return;
  // AddPoliceToScene reports nothing back, so the count before and after tells whether a car was
  // really made. At the cap no notice appears.
  const int before = Spawner->SpawnCount;
  Spawner->AddPoliceToScene();
  if (Spawner->SpawnCount > before && !CalledText.empty()) ui::Toast::Show(CalledText);
}

// ------------------------------------------------------------------------------------ PoliceEscape

void PoliceEscape::Update() {
  car::CarController* car = PlayerCar();
  if (!Spawner || !car || Spawner->livePolice() == 0) {
    farFor_ = 0;
    return;
  }
  const Vector3 at = car->transform().position();
  bool allFar = true;
  // One car at or inside LoseDistance is enough to spoil the escape; references to destroyed cars
  // are passed over.
  for (const auto& police : Spawner->AIIS)
    if (police && Vector3::Distance(police->transform().position(), at) <= LoseDistance) allFar = false;
  // The far time must be unbroken: after 2.9 s away, one frame with a police car at 90 m starts
  // the count again from 0.
  farFor_ = allFar ? farFor_ + Time::deltaTime() : 0;
  if (farFor_ < LoseSeconds) return;
  farFor_ = 0;
  Spawner->GoneAllPolice();
  log::Info("The police lost the player's car");
  if (!LostText.empty()) ui::Toast::Show(LostText, ui::ToastLength::kLong);
}

// -------------------------------------------------------------------------------------- PoliceBust

void PoliceBust::Update() {
  car::CarController* car = PlayerCar();
  // Moving at StopSpeed or faster clears the timer, so short stops do not add up to a booking.
  if (!Spawner || !car || Spawner->livePolice() == 0 || car->speed >= StopSpeed) {
    nearFor_ = 0;
    return;
  }
  const Vector3 at = car->transform().position();
  const bool near = std::any_of(Spawner->AIIS.begin(), Spawner->AIIS.end(), [&](const Ref<GameObject>& p) {
    return p && Vector3::Distance(p->transform().position(), at) <= CatchDistance;
  });
  nearFor_ = near ? nearFor_ + Time::deltaTime() : 0;
  if (nearFor_ < CatchSeconds) return;
  nearFor_ = 0;
  // A negative balance counts as 0, because std::clamp needs an upper bound no lower than its
  // lower one.
  const int32_t balance = std::max(DATA::GetInt("Bank"), 0);
  // With a fine of 5000, a balance of 12000 loses 5000 and keeps 7000, while a balance of 3200
  // loses 3200 and ends at 0.
  lastFine_ = std::clamp(Fine, 0, balance);
  DATA::SetInt("Bank", balance - lastFine_);
  Spawner->GoneAllPolice();
  log::Info("Busted by the police: fined " + std::to_string(lastFine_));
  ui::Toast::Show(BustedText + " " + MoneyText(lastFine_) + " تومان", ui::ToastLength::kLong);
}

}  // namespace velorand::game
