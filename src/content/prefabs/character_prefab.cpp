/*
 * Assembles the player's figure in two forms: the full playable character, and a dressed one
 * without physics. Both begin alike, building the skeleton, dressing it and hanging hats and masks
 * on its head, and both scale the root, so offsets below it are in the figure's own units. The
 * full build then adds components that are handed references to one another, makes the weapon hold
 * points, fills them from the tuning table and lastly sets the layer on the whole tree. Bullets,
 * casings and impact sparks are templates, made on first request and shared from then on.
 */
#include "content/prefabs/character_prefab.h"

#include "content/art/humanoid_meshes.h"
#include "content/art/outfit_meshes.h"
#include "content/art/weapon_meshes.h"
#include "content/prefabs/character_animators.h"
#include "content/prefabs/humanoid_detail_levels.h"
#include "game/character/ammo_box.h"
#include "game/character/bullet.h"
#include "game/character/character_layers.h"
#include "game/character/rig_helpers.h"
#include "game/character/third_person_controller.h"
#include "game/customization/player_customize.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/tps/foot_placer.h"
#include "platform/packages/tps/ragdoll.h"
#include "platform/packages/tps/weapon.h"
#include "platform/packages/tps/weapon_hold_points.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MeshRenderer;

render::MaterialPtr Glow(Color c) {
  auto m = Material::Colored(c, "Unlit");
  return m;
}

// A one-shot puff: with no looping and no steady emission, the particles come from the burst
// alone. The colour and count are captured by value because the template keeps the builder and
// runs it after this call has returned.
TemplateRef SparksBurst(const char* name, Color colour, int count) {
  return MakeTemplate(name, [colour, count](GameObject& root) {
    auto& p = root.AddComponent<render::ParticleSystem>();
    // The preset replaces the whole settings block, so it has to come before the single overrides
    // below.
    p.settings = render::ParticleSettings::Sparks();
    p.settings.looping = false;
    p.settings.duration = 0.05f;
    p.settings.emissionRate = 0;
    p.settings.burst = count;
    p.settings.colorStart = colour;
    p.settings.lifetimeMin = 0.15f;
    p.settings.lifetimeMax = 0.4f;
    p.settings.sizeStart = 0.06f;
    p.settings.sizeEnd = 0.01f;
    p.settings.coneAngle = 60;
  });
}

// The static makes the template on the first call; later calls hand back the same one. The
// material is created inside the builder, so separate builds do not share it.
TemplateRef BulletHolePrefab() {
  static TemplateRef t = MakeTemplate("BulletHole", [](GameObject& root) {
    root.AddComponent<MeshRenderer>(BulletHoleMesh(), Material::Colored({0.05f, 0.05f, 0.05f, 1}, "Unlit"))
        .castShadows = false;
  });
  return t;
}

TemplateRef CasingPrefab() {
  static TemplateRef t = MakeTemplate("Casing", [](GameObject& root) {
    // The casing has a layer of its own, set here because it is spawned from a template and so
    // misses the layer pass over the player's tree.
    root.layer = game::kWeaponLayer;
    root.AddComponent<MeshRenderer>(CasingMesh(), Material::Colored(Color::White())).castShadows = false;
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(0.02f);
    root.AddComponent<BoxCollider>().size = {0.012f, 0.012f, 0.022f};
  });
  return t;
}

// One row of the weapon table. BuildWeapon copies it into a Weapon component, and HoldPoint uses
// the model to work out where the hand goes.
struct WeaponTuning {
  WeaponModel model;
  const char* name;  // shown in the HUD
  // switchId counts from 1 and holdPoint from 0. The hold points are appended in table order, so
  // holdPoint must equal the row's position: the rifle, second in the table, has 1. Moving a row
  // means renumbering it.
  int switchId, holdPoint;
  tps::FireMode mode;
  // Rounds loaded at the start, which is also the magazine's capacity, and the rounds carried
  // besides: the rifle starts with 30 and 90.
  int magazine, reserve;
  float fireRate, spread, recoil, recoilAngle;
  int pellets;
};

// Pistol, assault rifle, shotgun and sniper rifle, in switching order; each has its own hold point.
const WeaponTuning kWeapons[] = {
    {WeaponModel::kPistol, "تپانچه", 1, 0, tps::FireMode::kSemiAutomatic, 12, 48, 0.12f, 0.015f, 0.04f, 3, 1},
    {WeaponModel::kRifle, "تفنگ تهاجمی", 2, 1, tps::FireMode::kAutomatic, 30, 90, 0.1f, 0.03f, 0.03f, 2, 1},
    {WeaponModel::kShotgun, "ساچمه‌زن", 3, 2, tps::FireMode::kShotgun, 6, 24, 0.8f, 0.09f, 0.08f, 6,
     8},
    {WeaponModel::kSniper, "تک‌تیرانداز", 4, 3, tps::FireMode::kBoltAction, 5, 15, 0.2f, 0.003f,
     0.1f, 8, 1},
};

// Builds one weapon under its hold point, with the marks and the muzzle flash the Weapon component
// refers to. The hold must sit below the scaled character root, because the weapon's own scale is
// chosen to cancel that one: 1.2 times 1/1.2 gives 1.
Ref<tps::Weapon> BuildWeapon(World& world, Transform& hold, const WeaponTuning& tuning) {
  const WeaponShape& shape = WeaponMesh(tuning.model);
  GameObject& o = world.CreateObject(tuning.name, &hold);
  // The meshes are in metres; the character's figure is scaled up round them.
  o.transform().SetLocalScale(Vector3::One() / kCharacterScale);
  o.AddComponent<MeshRenderer>(shape.body, Material::Colored(Color::White()));
  auto& w = o.AddComponent<tps::Weapon>();
  w.WeaponName = tuning.name;
  w.WeaponSwitchID = tuning.switchId;
  w.HoldPointIndex = tuning.holdPoint;
  w.Mode = tuning.mode;
  // The magazine starts full: capacity and current load take the same number.
  w.BulletsPerMagazine = w.BulletsAmounts = tuning.magazine;
  w.TotalBullets = tuning.reserve;
  w.FireRate = tuning.fireRate;
  w.ShotErrorProbability = tuning.spread;
  w.RecoilDistance = tuning.recoil;
  w.RecoilAngle = tuning.recoilAngle;
  w.Pellets = tuning.pellets;
  w.Aim = tuning.model == WeaponModel::kSniper ? tps::AimMode::kScope : tps::AimMode::kIronSight;
  w.AimMask = game::kGroundMask;
  w.BulletTemplate = BulletPrefab();
  w.CasingTemplate = CasingPrefab();
  // Makes an empty marker under the weapon. Its position is in the weapon's space, so the mesh's
  // offsets in metres can be used unchanged.
  auto child = [&](const char* name, Vector3 at) -> Transform& {
    GameObject& c = world.CreateObject(name, &o.transform());
    c.transform().SetLocalPosition(at);
    return c.transform();
  };
  w.Muzzle = &child("Muzzle", shape.muzzle);
  w.Ejector = &child("Ejector", shape.ejector);
  w.LeftHandGrip = &child("LeftHandGrip", shape.leftGrip);
  w.LeftHandGrip->SetLocalEulerAngles(shape.leftGripEuler);
  GameObject& flash = world.CreateObject("MuzzleFlash", &o.transform());
  flash.transform().SetLocalPosition(shape.muzzle);
  // Undoes the weapon's shrinking, so the flash mesh is drawn in the figure's units, 1.2 times its
  // own size in the world. The position above is not affected, as an object's own scale does not
  // move it.
  flash.transform().SetLocalScale(Vector3::One() * kCharacterScale);
  auto flashMaterial = Material::Colored({1, 0.8f, 0.35f, 1}, "Particles/Additive");
  flash.AddComponent<MeshRenderer>(MuzzleFlashMesh(), flashMaterial).castShadows = false;
  auto& light = flash.AddComponent<render::Light>();
  light.type = render::LightType::kPoint;
  light.color = {1, 0.75f, 0.4f, 1};
  light.intensity = 1.2f;
  light.range = 3;
  // The flash and its light start hidden; the component reaches them through the reference below.
  flash.SetActive(false);
  w.MuzzleFlash = &flash;
  return &w;
}

// Where the right hand holds a weapon, in the weapon pivot's frame (at the upper chest, turned to the
// aim; the figure's units): a pistol out at arm's length at shoulder height, where both hands meet on
// it; a long gun with its butt in the right shoulder's pocket, so its grip sits a stock's length in
// front of the shoulder.
Vector3 HoldPoint(const WeaponTuning& tuning) {
  if (tuning.model == WeaponModel::kPistol) return {0.04f, 0.11f, 0.42f};
  constexpr Vector3 kShoulderPocket{0.09f, 0.07f, -0.03f};
  // The butt is the mesh's rearmost point, behind the origin and so negative in z. Negated and
  // divided by the scale it becomes a length in figure units: a butt at -0.36 m gives 0.3, and the
  // hold point lands at z = -0.03 + 0.3 = 0.27.
  const float stock = -WeaponMesh(tuning.model).body->bounds().min().z / kCharacterScale;
  return kShoulderPocket + Vector3{0, 0, stock};
}

}  // namespace

TemplateRef ImpactSparksPrefab() {
  static TemplateRef t = SparksBurst("ImpactSparks", {1, 0.8f, 0.4f, 1}, 14);
  return t;
}

TemplateRef BulletPrefab() {
  static TemplateRef t = MakeTemplate("Bullet", [](GameObject& root) {
    root.tag = "Bullet";
    root.layer = game::kBulletLayer;
    root.AddComponent<MeshRenderer>(TracerMesh(), Glow({1, 0.9f, 0.5f, 1})).castShadows = false;
    auto& b = root.AddComponent<game::Bullet>();
    // The template gets neither a Rigidbody nor a collider, so the flight is left to the Bullet
    // component.
    b.MovementType = game::BulletMovementType::Calculated;
    b.BulletVelocity = 160;
    b.DestroyBulletParticle = ImpactSparksPrefab();
    b.BulletHole = BulletHolePrefab();
  });
  return t;
}

game::Player_Customize& AddOutfit(World& world, anim::Skeleton& skeleton, const ClothesMaterials& clothes) {
  // Hats and masks hang from the head bone, so they follow the animated head.
  Transform* head = skeleton.bone(anim::HumanBone::kHead);
  // One material serves all the hats and masks; a change to it shows on the whole set.
  auto material = Material::Colored(Color::White());
  material->SetFloat("_Glossiness", 0.3f);
  // Makes a parent with one numbered child per variant, so a child's position in the group is its
  // variant number. The mesh function is asked once for each index.
  auto group = [&](const char* name, int count, render::MeshPtr (*mesh)(int)) -> Transform& {
    GameObject& parent = world.CreateObject(name, head);
    for (int i = 0; i < count; ++i) {
      GameObject& item = world.CreateObject(
          std::string(name == std::string("HATs") ? "Hat" : "Mask") + std::to_string(i), &parent.transform());
      // A variant without a mesh still gets its empty object. Skipping it would shift the later
      // children away from their numbers.
      if (render::MeshPtr m = mesh(i)) item.AddComponent<MeshRenderer>(std::move(m), material);
      // Only variant 0 starts visible, so exactly one item shows in a non-empty group.
      item.SetActive(i == 0);
    }
    return parent.transform();
  };
  auto& outfit = skeleton.gameObject().AddComponent<game::Player_Customize>();
  outfit.HATs = &group("HATs", kHatCount, &HatMesh);
  outfit.MASKs = &group("MASKs", kMaskCount, &MaskMesh);
  // These must be the very materials the figure was dressed with, or recolouring through the
  // outfit would leave the visible clothes as they are.
  outfit.TopMaterial = clothes.shirt;
  outfit.PantMaterial = clothes.trousers;
  outfit.ShoeMaterial = clothes.shoes;
  return outfit;
}

Ref<game::Player_Customize> BuildOutfitFigure(World& world, Vector3 at, Quaternion rotation) {
  GameObject& root = world.CreateObject("PlayerFigure");
  root.transform().SetPositionAndRotation(at, rotation);
  root.transform().SetLocalScale(Vector3::One() * kCharacterScale);
  anim::Skeleton& skeleton = anim::BuildHumanoidSkeleton(root);
  ClothesMaterials clothes = NewClothesMaterials();
  // Dressing is given the clothes set that goes on to AddOutfit, so it has to come first.
  DressHumanoid(skeleton, {}, &clothes);
  auto& outfit = AddOutfit(world, skeleton, clothes);
  auto& animator = root.AddComponent<anim::Animator>();
  animator.skeleton = &skeleton;
  animator.SetController(ThirdPersonAnimatorController());
  return &outfit;
}

PlayerCharacter BuildPlayerCharacter(World& world, Vector3 at, Quaternion rotation) {
  PlayerCharacter out;
  GameObject& root = world.CreateObject("Player");
  root.tag = "Player";
  root.transform().SetPositionAndRotation(at, rotation);
  // The figure, built 1.5 m tall, becomes 1.5 x 1.2 = 1.8 m in the world.
  root.transform().SetLocalScale(Vector3::One() * kCharacterScale);
  out.root = &root;

  anim::Skeleton& skeleton = anim::BuildHumanoidSkeleton(root);
  ClothesMaterials clothes = NewClothesMaterials();
  // The detail levels take the parts returned by the dressing and the figure's height in world
  // units. Hats and masks are made afterwards, so they are not among those parts.
  AddHumanoidDetailLevels(root, DressHumanoid(skeleton, {}, &clothes),
                          traffic::kFigureHeight * kCharacterScale);
  out.outfit = &AddOutfit(world, skeleton, clothes);

  auto& body = root.AddComponent<Rigidbody>();
  body.SetMass(140);
  // Physics may move the body but not turn it; otherwise a knock would tip the capsule over.
  body.SetConstraints(RigidbodyConstraints::kFreezeRotation);
  body.SetSleepEnabled(false);
  auto& capsule = root.AddComponent<CapsuleCollider>();
  capsule.radius = 0.25f;
  capsule.height = 1.5f;
  // Half the capsule's height, which puts its lower end at the root's origin, where the feet
  // stand.
  capsule.center = {0, 0.75f, 0};
  capsule.friction = 0;
  out.capsule = &capsule;

  auto& animator = root.AddComponent<anim::Animator>();
  animator.skeleton = &skeleton;
  animator.SetController(ThirdPersonAnimatorController());
  out.animator = &animator;
  auto& feet = root.AddComponent<tps::FootPlacer>();
  feet.animator = &animator;
  feet.groundMask = game::kGroundMask;
  auto& ragdoll = root.AddComponent<tps::Ragdoll>();
  ragdoll.skeleton = &skeleton;
  ragdoll.animator = &animator;
  ragdoll.collisionMask = game::kGroundMask;
  auto& audio = root.AddComponent<audio::AudioSource>();
  audio.playOnAwake = false;
  out.audio = &audio;

  // The weapon pivot at chest height, with a hold point for each weapon.
  GameObject& pivot = world.CreateObject("PivotWeapons", &root.transform());
  // In figure units: 1.2 here is 1.44 m above the root in the world.
  pivot.transform().SetLocalPosition({0, 1.2f, 0});
  auto& holds = pivot.AddComponent<tps::WeaponHoldPoints>();
  // The hold points must all exist before the weapons are built, since BuildWeapon's parent is
  // looked up among them by index.
  for (const WeaponTuning& tuning : kWeapons) {
    GameObject& hold = world.CreateObject(std::string(tuning.name) + "Hold", &pivot.transform());
    hold.transform().SetLocalPosition(HoldPoint(tuning));
    holds.Points.emplace_back(hold.transform());
  }

  auto& tpc = root.AddComponent<game::ThirdPersonController>();
  out.controller = &tpc;
  tpc.anim = &animator;
  tpc.rb = &body;
  tpc.AudioS = &audio;
  tpc.WhatIsGround = game::kGroundMask;
  tpc.CrosshairHitMask = game::kGroundMask;
  tpc.StepCorrectionMask = game::kGroundMask;
  tpc.GroundCheckRadious = 0.12f;
  tpc.GroundCheckSize = 0.12f;
  tpc.GroundCheckHeighOfsset = 0.04f;
  tpc.EnabledPunchAttacks = true;
  tpc.RagdollWhenDie = true;
  tpc.PunchCollisionParticle = SparksBurst("PunchDust", {0.9f, 0.9f, 0.85f, 1}, 8);
  tpc.PivotWeapons = &pivot.transform();
  tpc.WeaponPositions = &holds;
  for (const WeaponTuning& tuning : kWeapons)
    tpc.Weapons.push_back(BuildWeapon(world, *holds.point(tuning.holdPoint), tuning));
  game::FootstepAudios steps;
  steps.SurfaceTag = "Untagged";
  // Three seeds give three different bursts of the same length and settings, so footsteps have
  // some variety.
  for (uint32_t seed : {11u, 12u, 13u})
    steps.AudioClips.push_back(audio::synth::NoiseBurst(0.07f, 45, 0.25f, seed, 0.35f));
  // The list receives a copy, so the clips have to be added before this.
  tpc.FootstepAudioClips.push_back(steps);

  // The fists' hit volumes.
  for (auto hand : {anim::HumanBone::kLeftHand, anim::HumanBone::kRightHand}) {
    // The hit volumes are children of the hand bones and so travel with the fists through the
    // punch animation.
    GameObject& fist = world.CreateObject(hand == anim::HumanBone::kLeftHand ? "LeftFist" : "RightFist",
                                          skeleton.bone(hand));
    fist.transform().SetLocalPosition({0, -0.06f, 0});
    fist.AddComponent<game::FistTrigger>().Controller = &tpc;
  }

  auto& probe = root.AddComponent<car::CarEnterExitPlayer>();
  probe.mask = game::kGroundMask;
  out.probe = &probe;
  auto& drive = root.AddComponent<game::PlayerInDriveIK>();
  drive.animator = &animator;
  drive.ThirdPersonAnimatorController = ThirdPersonAnimatorController();
  drive.DrivingAnimator = DrivingAnimatorController();
  // The character begins on foot, so the seated pose component starts switched off, already
  // holding both controllers.
  drive.SetEnabled(false);
  out.driveIK = &drive;

  GameObject& shadow = world.CreateObject("BlobShadow", &root.transform());
  // Slightly above the feet, to keep the quad from flickering against the ground; the turn of 90
  // degrees below lays it flat.
  shadow.transform().SetLocalPosition({0, 0.02f, 0});
  shadow.transform().SetLocalEulerAngles({90, 0, 0});
  auto shadowMaterial = Material::Colored(Color::White(), "Unlit/Transparent");
  shadowMaterial->SetTexture("_MainTex", BlobShadowTexture());
  shadow.AddComponent<MeshRenderer>(render::meshes::Quad(0.8f, 0.8f), shadowMaterial).castShadows = false;
  auto& blob = root.AddComponent<game::PlayerBlobShadow>();
  blob.BlobShadow = &shadow;
  out.blob = &blob;

  // This reaches only objects that exist by now, so it must stay after the weapons, fists and
  // shadow. Anything added to the tree later needs its layer set separately.
  root.SetLayerRecursively(game::kPlayerLayer);
  return out;
}

}  // namespace velorand::content
