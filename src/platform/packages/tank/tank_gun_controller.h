// The tank's turret and gun. Every frame the turret turns (about the hull's up) and the gun elevates
// (about the turret's right) towards the aim point at their own limited rates, the gun within its
// elevation range. The elevation allows for the shell's drop, so a shell fired on aim lands on the
// aim point when the gun can reach it. Firing sends a shell from the muzzle at the muzzle speed (plus
// the tank's own motion), kicks the hull back, flashes and bangs; then the gun reloads.
//
// Enabled only while someone commands the tank; disabled, the gun holds where it was.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"

namespace velorand {
class Rigidbody;
class GameObject;
}  // namespace velorand
namespace velorand::audio {
class AudioSource;
}
namespace velorand::render {
class ParticleSystem;
}
namespace velorand::tps {
class Weapon;
}

namespace velorand::tank {

class TankCameraRig;

struct GunSettings {
  float turretRateDeg = 40;     // degrees per second the turret turns at
  float elevationRateDeg = 20;  // degrees per second the gun rises or falls at
  float minElevationDeg = -8;   // lowest the gun can point, degrees below the turret's level
  float maxElevationDeg = 22;   // highest
  float muzzleSpeed = 110;      // m/s
  float reloadSeconds = 3;
  float recoilImpulse = 30000;  // N·s pushed back into the hull by a shot

  GunSettings Checked() const;
};

// The elevation, degrees above the level, that throws a shell at `speed` m/s a horizontal `distance`
// metres to a point `height` metres above the muzzle (the flatter of the two paths); false when the
// point is out of reach (then `degrees` is the elevation that throws furthest, 45).
bool BallisticElevation(float distance, float height, float speed, float gravity, float& degrees);

class TankGunController : public Component {
 public:
  GunSettings settings;
  Ref<Transform> turret;      // turned about its local up; its parent is the hull
  Ref<Transform> gun;         // the gun's pivot, raised about its local right; its parent is the turret
  Ref<Transform> barrel;      // slides back under the pivot on each shot, when set
  Ref<Transform> muzzle;      // where shells leave, along its forward
  Ref<Rigidbody> body;        // the hull's body (found above this object when unset)
  Ref<TankCameraRig> aim;     // the camera whose aim point it follows, when set
  TemplateRef shellTemplate;  // must carry a TankShell
  TemplateRef blastTemplate;  // handed to each shell
  Ref<render::ParticleSystem> muzzleFlash;
  Ref<audio::AudioSource> gunSound, turretSound;
  // The rotary gun beside the cannon: a weapon of the third-person package, fired while
  // `coaxialTrigger` is held, its magazine topped up from the tank's store so it never runs dry.
  Ref<tps::Weapon> coaxial;
  bool coaxialTrigger = false;

  // The point to aim at this frame (the camera rig writes it when `aim` is set).
  Vector3 aimPoint;
  bool hasAimPoint = false;

  Event<Vector3> onFired;          // the muzzle's position
  Event<Vector3> onShellExploded;  // where a shell of this gun burst

  float turretYaw() const { return yaw_; }        // degrees, right of the hull's front
  float elevation() const { return elevation_; }  // degrees above the turret's level
  // The yaw and elevation it is turning towards (elevation already within range).
  float wantedYaw() const { return wantedYaw_; }
  float wantedElevation() const { return wantedElevation_; }
  // The aim point is within reach and the gun points at it (to a degree).
  bool onTarget() const { return onTarget_; }
  bool loaded() const { return reload_ <= 0; }
  // 0 just fired .. 1 loaded.
  float reloadProgress() const;
  int shotsFired() const { return shots_; }

  // Fires when loaded; true when a shell left.
  bool Fire();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Aim(float dt);
  void FireCoaxial();
  float yaw_ = 0, elevation_ = 0;
  float wantedYaw_ = 0, wantedElevation_ = 0;
  float reload_ = 0;
  float recoil_ = 0;  // 1 just fired, easing back to 0
  Vector3 barrelRest_;
  bool onTarget_ = false;
  int shots_ = 0;
};

}  // namespace velorand::tank
