/*
 * Builds the tank, the shell it fires and the blast that follows as object trees in code, then
 * fits a scene's camera and panel to a finished tank. Each build function runs behind a template
 * made on first use, and building the tank asks for the shell and blast templates, so those exist
 * by the time the gun controller needs them. Inside the tank the order matters: the body comes
 * before the controllers that point at it, and both controllers are switched off only after the
 * wiring is done. The cockpit comes last, since it looks up components on the tank it is given.
 */
#include "content/prefabs/tank_prefab.h"

#include "content/art/tank_meshes.h"
#include "content/art/weapon_meshes.h"
#include "content/prefabs/character_prefab.h"
#include "game/character/character_layers.h"
#include "game/vehicles/mini_gun_barrel.h"
#include "game/vehicles/tank_particle_destroyer.h"
#include "game/vehicles/tank_shell_damage.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/tank/tank_camera_rig.h"
#include "platform/packages/tank/tank_controller.h"
#include "platform/packages/tank/tank_gun_controller.h"
#include "platform/packages/tank/tank_input.h"
#include "platform/packages/tank/tank_shell.h"
#include "platform/packages/tank/tank_sounds.h"
#include "platform/packages/tank/tank_track.h"
#include "platform/packages/tps/weapon.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MeshRenderer;
using render::ParticleSettings;
using render::ParticleSystem;

// Creates a child of `parent` with `at` in the parent's local space. A null mesh gives a bare
// transform, used for emitters, muzzles and named points. The returned reference can be the parent
// of the next part, which is how the turret chain is built.
GameObject& Part(GameObject& parent, const char* name, const render::MeshPtr& mesh, Vector3 at) {
  GameObject& o = parent.world().CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition(at);
  if (mesh) o.AddComponent<MeshRenderer>(mesh, Material::Colored(Color::White()));
  return o;
}

// Adds a new source on each call, so one object may carry several, as the tank's root does for
// idle and work. Nothing plays by itself unless the caller sets playOnAwake afterwards.
audio::AudioSource& Source(GameObject& o, bool loop) {
  auto& s = o.AddComponent<audio::AudioSource>();
  s.playOnAwake = false;
  s.loop = loop;
  s.spatial = true;
  s.minDistance = 10;
  s.maxDistance = 500;
  return s;
}

// Turns a continuous preset into a single puff: no steady emission, and a particle cap equal to
// the burst so the whole count fits. It overwrites these fields, so callers must make their own
// changes after it, not before.
ParticleSettings Burst(ParticleSettings s, int count, float seconds) {
  s.looping = false;
  s.playOnAwake = true;
  s.emissionRate = 0;
  s.burst = count;
  s.maxParticles = count;
  s.duration = seconds;
  return s;
}

void BuildShell(GameObject& root) {
  // A glowing tracer, the capsule laid along the shell's forward.
  static const render::MeshPtr tracer = render::meshes::Merge(
      {{render::meshes::Capsule(0.09f, 0.55f, 8, 2).get(),
        Matrix4x4::TRS({}, Quaternion::Euler(90, 0, 0), Vector3::One()), Color::White()}});
  // The tracer mesh is static and shared by the shells, while the material is made for each one.
  root.AddComponent<MeshRenderer>(tracer, Material::Colored({1, 0.85f, 0.45f, 1}, "Unlit")).castShadows =
      false;
  auto& shell = root.AddComponent<tank::TankShell>();
  shell.blastRadius = kTankBlastRadius;
  // Bullets and weapons in flight are flown through; people, cars and the ground are struck.
  shell.hitMask = ~((1u << game::kWeaponLayer) | (1u << game::kBulletLayer));
  // A thin trail of smoke behind it.
  GameObject& trail = Part(root, "Trail", nullptr, {0, 0, -0.3f});
  // Tips the emitter's up towards the shell's back, the opposite turn to the cannon's muzzle
  // flash.
  trail.transform().SetLocalEulerAngles({-90, 0, 0});
  auto& smoke = trail.AddComponent<ParticleSystem>();
  smoke.settings = ParticleSettings::Smoke();
  // At 90 a second and at most 0.9 s of life, about 81 puffs are alive at once, well under the cap
  // of 200.
  smoke.settings.emissionRate = 90;
  smoke.settings.maxParticles = 200;
  smoke.settings.lifetimeMin = 0.5f;
  smoke.settings.lifetimeMax = 0.9f;
  smoke.settings.sizeStart = 0.15f;
  smoke.settings.sizeEnd = 0.7f;
  smoke.settings.speedMin = 0.1f;
  smoke.settings.speedMax = 0.3f;
  smoke.settings.colorStart = {0.8f, 0.8f, 0.8f, 0.5f};
}

// The emitters keep the root's own orientation, so whoever places the blast must turn the root's
// up along the surface normal.
void BuildBlast(GameObject& root) {
  // A flash of fire, a column of dark smoke and flying sparks, all along the struck surface's normal.
  GameObject& fire = Part(root, "Fire", nullptr, {});
  auto& flames = fire.AddComponent<ParticleSystem>();
  flames.settings = Burst(ParticleSettings::Fire(), 60, 0.1f);
  flames.settings.speedMin = 3;
  flames.settings.speedMax = 9;
  flames.settings.sizeStart = 2.2f;
  flames.settings.sizeEnd = 4.5f;
  flames.settings.lifetimeMin = 0.35f;
  flames.settings.lifetimeMax = 0.8f;
  flames.settings.coneAngle = 45;
  flames.settings.drag = 1.5f;
  flames.settings.shapeRadius = 0.8f;
  GameObject& smokeObject = Part(root, "Smoke", nullptr, {0, 0.5f, 0});
  auto& smoke = smokeObject.AddComponent<ParticleSystem>();
  smoke.settings = Burst(ParticleSettings::Smoke(), 40, 0.1f);
  smoke.settings.speedMin = 1.5f;
  smoke.settings.speedMax = 4.5f;
  smoke.settings.sizeStart = 2.5f;
  smoke.settings.sizeEnd = 7.5f;
  smoke.settings.lifetimeMin = 1.8f;
  smoke.settings.lifetimeMax = 3.5f;
  smoke.settings.coneAngle = 45;
  smoke.settings.drag = 0.9f;
  smoke.settings.colorStart = {0.2f, 0.19f, 0.18f, 0.85f};
  // Alpha falls to 0, so the smoke thins away instead of vanishing when its particles die.
  smoke.settings.colorEnd = {0.45f, 0.44f, 0.42f, 0};
  smoke.settings.shapeRadius = 1;
  GameObject& sparkObject = Part(root, "Sparks", nullptr, {});
  auto& sparks = sparkObject.AddComponent<ParticleSystem>();
  sparks.settings = Burst(ParticleSettings::Sparks(), 50, 0.1f);
  sparks.settings.speedMin = 8;
  sparks.settings.speedMax = 18;
  sparks.settings.coneAngle = 80;
  sparks.settings.gravity = 9.81f;
  auto& sound = Source(root, false);
  sound.SetClip(tank::ShellBlast());
  // Source() leaves this off; the blast needs it on because its sound has to start as it appears.
  sound.playOnAwake = true;
  sound.maxDistance = 900;

  root.AddComponent<game::TankShellDamage>().Radius = kTankBlastRadius;
  // The time must outlast the slowest effect: smoke lives up to 3.5 s after a 0.1 s burst, about
  // 3.6 s in all, inside the 4 s allowed. Lengthen the smoke and this constant has to grow too.
  root.AddComponent<game::TankParticleDestroyer>().TimerAfterDestroy = kTankBlastSeconds;
}

// The clip is synthesised on the first shot and then shared by every tank, so the reference stays
// good between calls.
const audio::AudioClipPtr& MiniGunShot() {
  static const audio::AudioClipPtr clip = audio::synth::NoiseBurst(0.06f, 70, 0.85f, 41, 0.45f);
  return clip;
}

void BuildTank(GameObject& root) {
  const TankShape& shape = TankMesh();
  root.AddComponent<MeshRenderer>(shape.hull, Material::Colored(Color::White()));
  auto& hull = root.AddComponent<BoxCollider>();
  hull.size = shape.hullSize;
  hull.center = shape.hullCenter;
  // Parked, the hull rests on its tracks; their grip is its brake. Each track is a capsule along its
  // length: its rounded ends ride up over a kerb the way a track's raised front does, where a box's
  // square end would ram it.
  for (float side : {-1.0f, 1.0f}) {
    auto& track = root.AddComponent<CapsuleCollider>();
    track.direction = CapsuleCollider::Axis::kZ;
    track.radius = shape.trackSize.y * 0.5f;
    track.height = shape.trackSize.z;
    // Raised by one radius so the capsule's lowest line sits exactly at trackBottom. A track 1 m
    // tall gets a radius of 0.5 and a centre 0.5 above its bottom.
    track.center = {side * shape.trackX, shape.trackBottom + track.radius, 0};
    track.friction = 1.2f;
  }
  auto& turretBox = root.AddComponent<BoxCollider>();
  // Square in plan so it fits the turret whichever way it points.
  turretBox.size = {shape.turretBoxSize.x, shape.turretBoxSize.y, shape.turretBoxSize.x};
  // Only the height comes from the turret box; x and z come from the pivot, so the square stays
  // centred on the axis the turret turns about. The collider is on the root and does not turn with
  // it.
  turretBox.center = shape.turretPivot + Vector3{0, shape.turretBoxCenter.y, 0};
  auto& body = root.AddComponent<Rigidbody>();
  body.SetMass(kTankMass);
  body.SetCenterOfMass({0, 0.75f, 0});  // low in the hull: heavy tracks and floor armour
  body.SetAngularDrag(0.5f);
  // Comes after the colliders, the mass and the centre of mass, so the inertia is reset with those
  // already in place.
  body.ResetInertiaTensor();

  auto& drive = root.AddComponent<tank::TankController>();
  drive.body = &body;
  drive.idleSound = &Source(root, true);
  drive.workSound = &Source(root, true);
  for (bool left : {true, false}) {
    GameObject& t = Part(root, left ? "TrackLeft" : "TrackRight", nullptr,
                         {left ? -shape.trackX : shape.trackX, shape.treadY, 0});
    auto& tread = t.AddComponent<tank::TankTrack>();
    tread.tank = &drive;
    tread.leftSide = left;
    tread.shape.halfLength = shape.treadHalfLength;
    tread.shape.radius = shape.treadRadius;
    // One looping source serves both tracks, and it sits on the left one.
    if (left) drive.trackSound = &Source(t, true);
  }

  // Each part hangs from the one before, so turning the turret carries the gun, and raising the
  // gun carries the barrel and muzzle. The rotary gun hangs from the gun, not the barrel, so
  // moving the barrel alone leaves it still.
  GameObject& turret = Part(root, "Turret", shape.turret, shape.turretPivot);
  GameObject& gun = Part(turret, "Gun", shape.mantlet, shape.gunPivot);
  GameObject& barrel = Part(gun, "Barrel", shape.barrel, {});
  GameObject& muzzle = Part(barrel, "Muzzle", nullptr, shape.muzzle);
  // The flash blows along the emitter's up: turned to face out of the muzzle.
  GameObject& flashObject = Part(muzzle, "MuzzleFlash", nullptr, {});
  flashObject.transform().SetLocalEulerAngles({90, 0, 0});
  auto& flash = flashObject.AddComponent<ParticleSystem>();
  flash.settings = Burst(ParticleSettings::Fire(), 30, 0.05f);
  // Burst() has just set this to true; left so, the flash would go off when the tank is created.
  flash.settings.playOnAwake = false;
  flash.settings.speedMin = 6;
  flash.settings.speedMax = 14;
  flash.settings.sizeStart = 0.9f;
  flash.settings.sizeEnd = 1.8f;
  flash.settings.lifetimeMin = 0.08f;
  flash.settings.lifetimeMax = 0.2f;
  flash.settings.coneAngle = 20;

  auto& cannon = root.AddComponent<tank::TankGunController>();
  cannon.turret = &turret.transform();
  cannon.gun = &gun.transform();
  cannon.barrel = &barrel.transform();
  cannon.muzzle = &muzzle.transform();
  cannon.body = &body;
  cannon.shellTemplate = TankShellPrefab();
  cannon.blastTemplate = TankBlastPrefab();
  cannon.muzzleFlash = &flash;
  cannon.gunSound = &Source(muzzle, false);
  cannon.turretSound = &Source(turret, true);

  // The rotary gun on the mantlet: a weapon of the third-person package with its spinning barrels.
  GameObject& miniGun = Part(gun, "MiniGun", shape.miniGunHousing, shape.miniGunPivot);
  auto& weapon = miniGun.AddComponent<tps::Weapon>();
  weapon.WeaponName = "MiniGun";
  weapon.Mode = tps::FireMode::kAutomatic;
  weapon.FireRate = 0.06f;
  // The magazine starts full with 300 rounds and the next line leaves no reserve.
  weapon.BulletsPerMagazine = weapon.BulletsAmounts = 300;
  weapon.TotalBullets = 0;
  weapon.ShotErrorProbability = 0.015f;
  weapon.Range = 400;
  weapon.AimMask = game::kGroundMask;
  weapon.BulletTemplate = BulletPrefab();
  GameObject& miniMuzzle = Part(miniGun, "MiniGunMuzzle", nullptr, shape.miniGunMuzzle);
  weapon.Muzzle = &miniMuzzle.transform();
  GameObject& miniFlash = Part(miniMuzzle, "MiniGunFlash", nullptr, {});
  miniFlash.transform().SetLocalScale({1.6f, 1.6f, 1.6f});
  miniFlash
      .AddComponent<MeshRenderer>(MuzzleFlashMesh(),
                                  Material::Colored({1, 0.8f, 0.35f, 1}, "Particles/Additive"))
      .castShadows = false;
  // Starts inactive because it is a plain mesh that would show at once, unlike the cannon's flash,
  // which is an emitter that waits to be played.
  miniFlash.SetActive(false);
  weapon.MuzzleFlash = &miniFlash;
  // The barrels spin about their mount's up, which points out along the gun.
  GameObject& mount = Part(miniGun, "MiniGunMount", nullptr, {});
  mount.transform().SetLocalEulerAngles({90, 0, 0});
  GameObject& barrels = Part(mount, "MiniGunBarrels", shape.miniGunBarrels, {});
  auto& spin = barrels.AddComponent<game::MiniGunBarrel>();
  spin.minigun = &weapon;
  auto& rattle = Source(miniGun, false);
  spin.Audio = &rattle;
  // The lambda holds a Ref and tests it on each shot, so a shot fired after the source is gone
  // plays nothing.
  weapon.onFired.AddListener(rattle, [source = Ref<audio::AudioSource>(rattle)] {
    if (source) source->PlayOneShot(MiniGunShot());
  });
  cannon.coaxial = &weapon;

  // Where the enter/exit sequence finds its way in and out, and the commander's pose in the hatch.
  GameObject& zone = Part(root, "EnterZone", nullptr, {});
  auto& trigger = zone.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  // Adds 6 m to the hull's width and length, which leaves 3 m to stand in on each side: a hull 3.5
  // m wide gets a zone 9.5 m wide.
  trigger.size = shape.hullSize + Vector3{6, 1.5f, 6};
  trigger.center = {0, 1.2f, 0};
  // Negative x is the left side, 1.3 m out from the middle of the left track.
  Part(root, "GetOutPos", nullptr, {-(shape.trackX + 1.3f), 0, 0.6f});
  // A child of the turret, so the seat and the limb points below it turn with the hatch.
  GameObject& seat = Part(turret, "PlayerSitPos", nullptr, shape.hatch);
  Part(seat, "SPINE", nullptr, {0, 0.6f, 0});
  Part(seat, "RH", nullptr, {0.3f, 0.55f, 0.25f});
  Part(seat, "LH", nullptr, {-0.3f, 0.55f, 0.25f});
  Part(seat, "RF", nullptr, {0.15f, -0.9f, 0.1f});
  Part(seat, "LF", nullptr, {-0.15f, -0.9f, 0.1f});

  // The body and colliders stay active, so the parked tank still rests on its tracks.
  drive.SetEnabled(false);
  cannon.SetEnabled(false);
}

}  // namespace

TemplateRef TankShellPrefab() {
  static const TemplateRef t = MakeTemplate("TankShell", BuildShell);
  return t;
}

TemplateRef TankBlastPrefab() {
  static const TemplateRef t = MakeTemplate("TankBlast", BuildBlast);
  return t;
}

// The turn is about the vertical only, so 90 faces the tank along +x and it always starts level.
GameObject& MakeTank(World& world, const Vector3& position, float headingDeg) {
  static const TemplateRef t = MakeTemplate("Tank", BuildTank);
  return world.Instantiate(*t, position, Quaternion::Euler(0, headingDeg, 0));
}

// Expects a tank from MakeTank. A second call for the same tank points its guns at the newer
// camera, since the aim fields hold one target.
TankCockpit MakeTankCockpit(World& world, GameObject& tank, GameObject& canvas) {
  TankCockpit cockpit;
  GameObject& cameraObject = world.CreateObject("Tank_Camera");
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.fieldOfView = 55;
  camera.nearClipPlane = 0.2f;
  camera.farClipPlane = 1200;
  auto& rig = cameraObject.AddComponent<tank::TankCameraRig>();
  rig.target = &tank.transform();
  rig.ignore = tank.GetComponent<Rigidbody>();
  rig.viewMask = game::kGroundMask;
  auto* gun = tank.GetComponent<tank::TankGunController>();
  // Without a gun controller the camera and panel are still built, and the panel's gun is left
  // null.
  if (gun) {
    gun->aim = &rig;
    // The cannon aims by the rig, but the rotary gun takes the camera itself.
    if (gun->coaxial) gun->coaxial->AimCamera = &camera;
  }
  tank::TankInput& panel = tank::CreateTankPanel(canvas);
  panel.tank = tank.GetComponent<tank::TankController>();
  panel.gun = gun;
  panel.rig = &rig;
  cameraObject.SetActive(false);
  cockpit.camera = &cameraObject;
  cockpit.rig = &rig;
  cockpit.panel = &panel;
  return cockpit;
}

}  // namespace velorand::content
