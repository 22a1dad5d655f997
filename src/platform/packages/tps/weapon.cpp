/*
 * Runs a weapon's firing cycle. Update advances the timers, and Shoot spends a round, restarts
 * them, then for each pellet casts a ray along the aim line and sends a bullet from the muzzle
 * towards the hit. CanShoot is a stored answer that Update, Shoot and Reload recompute; Shoot
 * makes its own checks instead of reading it.
 */
#include "platform/packages/tps/weapon.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace velorand::tps {

void Weapon::RefreshCanShoot() {
  bool loaded = BulletsAmounts > 0 && CurrentFireRateTime >= FireRate;
  switch (Mode) {
    case FireMode::kSemiAutomatic:
      // One shot per press: the press itself fires again (see the character), holding does not.
      CanShoot = loaded && !HasFired;
      break;
    case FireMode::kBoltAction:
      CanShoot = loaded && boltReady_;
      break;
    default:
      CanShoot = loaded;
  }
}

void Weapon::Update() {
  CurrentFireRateTime += Time::deltaTime();
  sinceShot_ += Time::deltaTime();
  if (Mode == FireMode::kBoltAction && !boltReady_ && sinceShot_ >= BoltTime) {
    boltReady_ = true;
    HasFired = false;
  }
  RefreshCanShoot();
}

bool Weapon::Shoot(bool ignoreFireRate) {
  // ignoreFireRate skips only the timer: an empty magazine or an unready bolt still refuses.
  // HasFired is not tested here, so keeping a semi-automatic to one shot per press is up to the
  // caller.
  if (BulletsAmounts <= 0 || (!ignoreFireRate && CurrentFireRateTime < FireRate)) return false;
  if (Mode == FireMode::kBoltAction && !boltReady_) return false;
  --BulletsAmounts;
  CurrentFireRateTime = 0;
  sinceShot_ = 0;
  HasFired = true;
  if (Mode == FireMode::kBoltAction) boltReady_ = false;
  ++shotCounter_;

  Vector3 origin = Muzzle ? Muzzle->position() : transform().position();
  Vector3 aimFrom = origin;
  Vector3 aimDir = Muzzle ? Muzzle->forward() : transform().forward();
  if (AimCamera) {
    aimFrom = AimCamera->transform().position();
    aimDir = AimCamera->transform().forward();
  }
  lastAimOrigin = aimFrom;
  int pellets = std::max(1, Pellets);
  // Each pellet draws its own deviation. The square root stops shots from crowding the centre: at
  // a spread of 0.02 the full angle is about 1.15 degrees, and a random value of 0.25 gives half
  // of it, not a quarter.
  for (int i = 0; i < pellets; ++i) {
    // Spread: the aim line turned by up to the spread's angle, evenly over the disc around it.
    float off = std::atan(ShotErrorProbability) * kRad2Deg * std::sqrt(Random::Value());
    float around = Random::Range(0.0f, 360.0f);
    Quaternion look = Quaternion::LookRotation(aimDir);
    // Applied right to left: tilt off the forward axis, roll that tilt round it, then turn the
    // result into the aim direction.
    Vector3 dir = look * (Quaternion::AngleAxis(around, Vector3::Forward()) *
                          (Quaternion::AngleAxis(off, Vector3::Right()) * Vector3::Forward()));
    RaycastHit hit;
    Vector3 finalPoint, normal = dir * -1;
    if (Physics::Raycast(aimFrom, dir, hit, Range, AimMask, QueryTriggers::kIgnore)) {
      finalPoint = hit.point;
      normal = hit.normal;
    }
    lastFinalPoint = finalPoint;
    if (!BulletTemplate) continue;
    // A zero point stands for a miss, so the bullet then follows the ray's own direction instead
    // of heading for the world origin.
    Vector3 heading = finalPoint == Vector3{} ? dir : (finalPoint - origin);
    if (heading.SqrMagnitude() < 1e-8f) heading = dir;
    GameObject& bullet =
        world().Instantiate(*BulletTemplate, origin, Quaternion::LookRotation(heading.Normalized()));
    for (auto& c : bullet.components())
      if (auto* p = dynamic_cast<Projectile*>(c.get())) p->SetTarget(finalPoint, normal);
    world().Destroy(bullet, 10);
  }
  if (MuzzleFlash) StartRoutine(FlashRoutine());
  RefreshCanShoot();
  onFired.Invoke();
  return true;
}

Routine Weapon::FlashRoutine() {
  Ref<GameObject> flash = MuzzleFlash;
  flash->SetActive(true);
  // Turns the flash differently from shot to shot: shot 1 gives 47 degrees, shot 8 gives 376 - 360
  // = 16.
  flash->transform().SetLocalRotation(Quaternion::Euler(0, 0, static_cast<float>(shotCounter_ * 47 % 360)));
  co_await Seconds(0.05f);
  // Tested again because the object may have gone during the wait.
  if (flash) flash->SetActive(false);
}

void Weapon::Reload() {
  int room = BulletsPerMagazine - BulletsAmounts;
  // With 5 of 12 rounds loaded and 4 in reserve, room is 7 and 4 are moved, leaving 9 and 0. The
  // lower bound keeps an overfull magazine from handing rounds back.
  int moved = std::clamp(std::min(room, TotalBullets), 0, BulletsPerMagazine);
  BulletsAmounts += moved;
  TotalBullets -= moved;
  HasFired = false;
  boltReady_ = true;
  RefreshCanShoot();
}

void Weapon::EmitCasing() {
  if (!CasingTemplate) return;
  Transform& from = Ejector ? *Ejector : transform();
  GameObject& casing = world().Instantiate(*CasingTemplate, from.position(), from.rotation());
  if (auto* body = casing.GetComponent<Rigidbody>()) {
    body->SetVelocity(from.right() * 2.5f + from.up() * 1.5f);
    body->SetAngularVelocity({8, 3, 5});
  }
  world().Destroy(casing, 4);
}

}  // namespace velorand::tps
