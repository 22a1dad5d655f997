/*
 * Turns a turret and gun towards an aim point, fires shells and slides the barrel back after each
 * shot. Every Update first counts the reload down, then aims, then works the coaxial weapon, then
 * eases the barrel forwards. Fire is called from outside that loop: it launches the shell and sets
 * reload_ and recoil_, which later Updates run down to zero. The settings pass through Checked in
 * Awake and again in OnEnable, which keeps the rates and the reload time above zero for the
 * divisions here; values written while enabled are not checked until the next enable.
 */
#include "platform/packages/tank/tank_gun_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/packages/tank/tank_camera_rig.h"
#include "platform/packages/tank/tank_shell.h"
#include "platform/packages/tank/tank_sounds.h"
#include "platform/packages/tps/weapon.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"

namespace velorand::tank {

namespace {

constexpr float kOnTargetDeg = 1;
constexpr float kRecoilTravel = 0.45f;  // m the barrel slides back
constexpr float kRecoilReturn = 1.5f;   // per second

}  // namespace

GunSettings GunSettings::Checked() const {
  const GunSettings d;
  GunSettings s;
  s.turretRateDeg = mathf::ValidOr(turretRateDeg, 1, 360, d.turretRateDeg);
  s.elevationRateDeg = mathf::ValidOr(elevationRateDeg, 1, 180, d.elevationRateDeg);
  s.minElevationDeg = mathf::ValidOr(minElevationDeg, -45, 0, d.minElevationDeg);
  s.maxElevationDeg = mathf::ValidOr(maxElevationDeg, 0, 80, d.maxElevationDeg);
  s.muzzleSpeed = mathf::ValidOr(muzzleSpeed, 5, 2000, d.muzzleSpeed);
  s.reloadSeconds = mathf::ValidOr(reloadSeconds, 0.05f, 60, d.reloadSeconds);
  s.recoilImpulse = mathf::ValidOr(recoilImpulse, 0, 1e6f, d.recoilImpulse);
  return s;
}

// Solves the drag-free throw for its flatter angle. At 110 m/s, gravity 9.81 and a level target
// 100 m off, the root is about 12060, so tan θ = (12100 − 12060.2) / 981 ≈ 0.041, or 2.3 degrees.
// Bad input and points out of reach both return false with 45 left in `degrees`.
bool BallisticElevation(float distance, float height, float speed, float gravity, float& degrees) {
  degrees = 45;
  if (!std::isfinite(distance) || !std::isfinite(height) || !(speed > 0) || !(gravity >= 0)) return false;
  // Keeps the division by g·d below finite for a point straight above or below.
  distance = std::max(distance, 1e-3f);
  if (gravity < 1e-6f) {
    degrees = std::atan2(height, distance) * kRad2Deg;
    return true;
  }
  // tan θ = (v² − √(v⁴ − g(g·d² + 2·h·v²))) / (g·d): the lower root is the flat, direct shot.
  const double v2 = static_cast<double>(speed) * speed;
  // Doubles, because the root lies so close to v² on short shots that a float subtraction would
  // lose most of the angle's digits.
  const double g = gravity, d = distance, h = height;
  const double root = v2 * v2 - g * (g * d * d + 2 * h * v2);
  if (root < 0) return false;
  degrees = static_cast<float>(std::atan((v2 - std::sqrt(root)) / (g * d)) * kRad2Deg);
  return true;
}

float TankGunController::reloadProgress() const {
  return 1 - mathf::Clamp01(reload_ / settings.reloadSeconds);
}

void TankGunController::Awake() {
  settings = settings.Checked();
  if (!body) body = gameObject().GetComponentInParent<Rigidbody>();
}

void TankGunController::OnEnable() {
  settings = settings.Checked();
  if (turretSound) {
    turretSound->loop = true;
    turretSound->volume = 0;
    if (!turretSound->clip()) turretSound->SetClip(TrackClatterLoop());
    turretSound->Play();
  }
}

// Drops the aim point so that a stale one is not chased after the next enable. The angles and the
// reload are left as they stand.
void TankGunController::OnDisable() {
  hasAimPoint = false;
  coaxialTrigger = false;
  if (coaxial) coaxial->HasFired = false;
  onTarget_ = false;
  if (turretSound) turretSound->Stop();
}

// Yaw comes before elevation because the gun hangs from the turret: its target is measured in the
// frame the turret has just turned to.
void TankGunController::Aim(float dt) {
  if (aim) {
    aimPoint = aim->aimPoint();
    hasAimPoint = true;
  }
  float turning = 0;
  if (hasAimPoint && turret && turret->parent()) {
    // The turret's turn, in the hull's frame about the turret's own pivot.
    const Transform& hull = *turret->parent();
    const Vector3 local = hull.InverseTransformPoint(aimPoint) - turret->localPosition();
    // Zero is straight ahead and right is positive: 10 m right and 10 m ahead gives 45 degrees.
    // Within 1 cm of the turning axis the direction means nothing, so the old wanted yaw stays.
    if (local.x * local.x + local.z * local.z > 1e-4f) wantedYaw_ = std::atan2(local.x, local.z) * kRad2Deg;
    const float before = yaw_;
    // Wraps into -180 up to 180: a step from 179 to 181 is stored as -179.
    yaw_ = mathf::Repeat(mathf::MoveTowardsAngle(yaw_, wantedYaw_, settings.turretRateDeg * dt) + 180, 360) -
           180;
    turning = std::fabs(mathf::DeltaAngle(before, yaw_)) / std::max(dt, 1e-6f) / settings.turretRateDeg;
    turret->SetLocalRotation(Quaternion::Euler(0, yaw_, 0));
  }
  bool reachable = false;
  float wanted = elevation_;
  if (hasAimPoint && gun && gun->parent()) {
    // The elevation from the gun's pivot, in the turret's frame as it now stands.
    const Transform& mount = *gun->parent();
    const Vector3 local = mount.InverseTransformPoint(aimPoint) - gun->localPosition();
    const float distance = std::sqrt(local.x * local.x + local.z * local.z);
    // `wanted` is written even when this fails, so a point out of reach raises the gun to its
    // upper limit.
    reachable = BallisticElevation(distance, local.y, settings.muzzleSpeed, -Physics::gravity().y, wanted);
    wantedElevation_ = mathf::Clamp(wanted, settings.minElevationDeg, settings.maxElevationDeg);
    elevation_ = mathf::MoveTowards(elevation_, wantedElevation_, settings.elevationRateDeg * dt);
  }
  elevation_ = mathf::Clamp(elevation_, settings.minElevationDeg, settings.maxElevationDeg);
  if (gun) gun->SetLocalRotation(Quaternion::Euler(-elevation_, 0, 0));
  // The exact comparison holds only when the clamp changed nothing. A shot needing 30 degrees
  // under a limit of 22 is therefore never on target, even with the gun at rest on its stop.
  onTarget_ = hasAimPoint && reachable && wanted == wantedElevation_ &&
              std::fabs(mathf::DeltaAngle(yaw_, wantedYaw_)) < kOnTargetDeg &&
              std::fabs(elevation_ - wantedElevation_) < kOnTargetDeg;
  if (turretSound) turretSound->volume = 0.35f * mathf::Clamp01(turning);
}

void TankGunController::Update() {
  const float dt = Time::deltaTime();
  reload_ = std::max(0.0f, reload_ - dt);
  Aim(dt);
  FireCoaxial();
  if (barrel && recoil_ > 0) {
    recoil_ = std::max(0.0f, recoil_ - kRecoilReturn * dt);
    // Squaring makes the return quick at first and soft at the end: 0.45 m at recoil 1, about 0.11
    // m at 0.5, and exactly the rest position at 0, two thirds of a second after the shot.
    barrel->SetLocalPosition(barrelRest_ + Vector3{0, 0, -kRecoilTravel * recoil_ * recoil_});
  }
}

void TankGunController::FireCoaxial() {
  if (!coaxial) return;
  tps::Weapon& w = *coaxial;
  if (!coaxialTrigger) {
    // The weapon keeps its has-fired flag up after a burst; the trigger let go is what lowers it.
    w.HasFired = false;
    return;
  }
  if (w.BulletsAmounts <= 0) w.BulletsAmounts = std::max(1, w.BulletsPerMagazine);
  w.Shoot();
}

// A refused call changes nothing, so callers may try every frame while a trigger is held.
bool TankGunController::Fire() {
  if (!loaded() || !shellTemplate || !isActiveAndEnabled()) return false;
  Transform& from = muzzle ? *muzzle : (gun ? *gun : transform());
  const Vector3 at = from.position();
  const Vector3 direction = from.forward();
  GameObject& shellObject = world().Instantiate(*shellTemplate, at, from.rotation());
  if (auto* shell = shellObject.GetComponent<TankShell>()) {
    shell->velocity = direction * settings.muzzleSpeed + (body ? body->velocity() : Vector3{});
    shell->blastTemplate = blastTemplate;
    shell->firedFrom = body;
    shell->onExploded.AddListener(*this, [this](Vector3 point) { onShellExploded.Invoke(point); });
  }
  if (body && !body->isKinematic())
    body->AddForceAtPosition(direction * -settings.recoilImpulse, at, ForceMode::kImpulse);
  if (muzzleFlash) muzzleFlash->Play();
  if (gunSound) gunSound->PlayOneShot(CannonShot());
  reload_ = settings.reloadSeconds;
  // The barrel slides back from where it rests, wherever the builder put it.
  if (barrel && recoil_ == 0) barrelRest_ = barrel->localPosition();
  // Must follow the rest-position check above. A reload can be as short as 0.05 s, well inside the
  // slide, and taking the rest position mid-slide would creep the barrel backwards shot by shot.
  recoil_ = 1;
  ++shots_;
  // Comes last, so a listener that calls Fire again finds the gun already reloading.
  onFired.Invoke(at);
  return true;
}

}  // namespace velorand::tank
