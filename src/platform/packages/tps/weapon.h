// A firearm of the third-person package: magazine and reserve, a fire-rate timer, fire modes
// (automatic, semi-automatic, bolt action, shotgun), spread, recoil settings, casings and the muzzle
// flash. A shot casts the aim ray from the camera through the screen's centre, turned by the spread,
// and creates the bullet object from its template at the muzzle, heading for the point the ray hit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"

namespace velorand::render {
class Camera;
}

namespace velorand::tps {

enum class FireMode { kAutomatic, kSemiAutomatic, kBoltAction, kShotgun };
enum class AimMode { kNone, kIronSight, kScope };

// What a weapon tells the bullet it creates: where the aim ray hit (zero: nothing) and the surface's
// normal there. Put it on a component of the bullet template's root.
class Projectile {
 public:
  virtual ~Projectile() = default;
  virtual void SetTarget(Vector3 finalPoint, Vector3 surfaceNormal) = 0;
};

class Weapon : public Component {
 public:
  std::string WeaponName;
  int WeaponSwitchID = 1;  // index of its icon
  int HoldPointIndex = 0;  // which hold point of the weapon pivot carries it
  bool Unlocked = true;
  int BulletsAmounts = 12;  // rounds in the magazine
  int BulletsPerMagazine = 12;
  int TotalBullets = 48;          // reserve
  float FireRate = 0.2f;          // seconds between shots
  float CurrentFireRateTime = 1;  // seconds since the last shot
  bool CanShoot = true;
  bool HasFired = false;
  FireMode Mode = FireMode::kSemiAutomatic;
  AimMode Aim = AimMode::kIronSight;
  float RecoilDistance = 0.05f;        // m the hold point is kicked back
  float RecoilAngle = 4;               // degrees it turns
  float ShotErrorProbability = 0.02f;  // spread: how far off the aim line a shot may land, per metre
  int Pellets = 1;                     // bullets per shot (a shotgun's many)
  float BoltTime = 0.9f;               // a bolt action is ready again this long after a shot
  float Range = 500;
  std::uint32_t AimMask = 0xFFFFFFFFu;

  Ref<Transform> LeftHandGrip;  // where the left hand holds it, if anywhere
  Ref<Transform> Muzzle;        // where bullets and the flash start
  Ref<Transform> Ejector;       // where casings leave
  Ref<GameObject> MuzzleFlash;  // shown for a moment with each shot
  TemplateRef BulletTemplate;
  TemplateRef CasingTemplate;
  Ref<render::Camera> AimCamera;  // the aim ray's camera

  Event<> onFired;  // after each shot (sound, HUD)

  // Fires one shot when it can; true when it fired. `ignoreFireRate`: the caller has timed the shot.
  bool Shoot(bool ignoreFireRate = false);
  // Fills the magazine from the reserve.
  void Reload();
  void EmitCasing();
  // The aim ray of the last shot: its start, and where it hit (zero when it hit nothing).
  Vector3 lastAimOrigin, lastFinalPoint;

  void Update() override;

 private:
  void RefreshCanShoot();
  Routine FlashRoutine();
  bool boltReady_ = true;
  float sinceShot_ = 1e9f;
  uint32_t shotCounter_ = 0;
};

}  // namespace velorand::tps
