/*
 * Builds the walking half of the city and joins it to the car. AddOnFoot makes the character, then
 * its camera, HUD, touch controls and enter/exit manager, then the props; each block keeps
 * references to what earlier ones made, so the order of the blocks matters. At run time a small
 * component waits for the player's car, seats the character in it and raises the entered event.
 * The listeners on the entered and exited events swap the animator controller, the ground blob and
 * the shadow casting. HandDrivingHudToCanvas runs afterwards and finds the switcher by looking
 * through the world's objects.
 */
#include "content/scenes/city_on_foot.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/art/humanoid_meshes.h"
#include "content/art/weapon_meshes.h"
#include "content/prefabs/character_animators.h"
#include "content/prefabs/character_prefab.h"
#include "content/scenes/city_parachute.h"
#include "content/scenes/city_phone.h"
#include "content/scenes/scene_kit.h"
#include "game/character/ammo_box.h"
#include "game/character/character_layers.h"
#include "game/character/destructible_object.h"
#include "game/character/game_manager_and_ui.h"
#include "game/character/rig_helpers.h"
#include "game/character/third_person_controller.h"
#include "game/character/touch_controls.h"
#include "game/city/city_session.h"
#include "game/city/seat_toggle.h"
#include "game/settings/frame_rate.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/car/car_touch_controls.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/packages/tps/hit_receiver.h"
#include "platform/packages/tps/joystick.h"
#include "platform/packages/tps/ragdoll.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/packages/tps/weapon.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/contact_shadow.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MeshRenderer;
namespace meshes = render::meshes;

// Keeps the city's on-foot pieces in step: seats the character once the player's car exists, refuses
// the car while reloading, names the get-in button after what it will do, and tells the log where
// the player ended up (the tours read it).
class OnFootCity : public Component {
 public:
  Ref<car::CarEnterExitManager> manager;
  Ref<game::ThirdPersonController> walker;
  Ref<ui::Label> buttonLabel;
  Ref<ui::Label> ammoLabel;  // rounds in the magazine / in reserve

  // The car may not exist yet when this component starts, so the seating is left to a routine that
  // can wait for it.
  void Start() override { StartRoutine(SeatWhenTheCarArrives()); }
  void Update() override {
    // The seat state, health and position are copied every frame because OnDestroy reports them,
    // and by then the manager or the character may already be gone.
    if (manager) inCar_ = manager->inCar;
    if (walker) health_ = walker->Health;
    if (manager && manager->player) at_ = manager->player->transform().position();
    // No getting into the car mid-reload, nor hanging under the parachute.
    if (manager && manager->probe && walker)
      manager->probe->blocked = walker->IsReloading || walker->OpenChatr;
    // Written every frame, so it follows the seat state however it changed and replaces the
    // caption the button was built with.
    if (buttonLabel && manager) buttonLabel->text = manager->inCar ? "پیاده شو" : "سوار شو";
    if (ammoLabel && walker) {
      // No weapon in use means bare fists, and the text is then empty. With 30 rounds loaded and
      // 90 in reserve it reads "30 / 90".
      tps::Weapon* w = walker->WeaponInUse.get();
      ammoLabel->text = w ? std::to_string(w->BulletsAmounts) + " / " + std::to_string(w->TotalBullets) : "";
    }
  }
  void OnDestroy() override {
    // Health is cut down to a whole number, so 99.7 is logged as 99, while the coordinates are
    // rounded, so 12.6 becomes 13. Height is left out.
    log::Info(std::string("On foot: ") + (inCar_ ? "driving" : "walking") +
              " health=" + std::to_string(static_cast<int>(health_)) + " at " +
              std::to_string(std::lround(at_.x)) + "," + std::to_string(std::lround(at_.z)));
  }

 private:
  bool inCar_ = false;
  float health_ = 0;
  Vector3 at_;
  Routine SeatWhenTheCarArrives() {
    // The lookup is repeated each time the condition is tested, so the car may be registered at
    // any later moment; without one the routine just keeps waiting.
    co_await Until([] { return car::CarSceneManager::Instance().activePlayerVehicle() != nullptr; });
    if (auto* c = car::CarSceneManager::Instance().activePlayerVehicle(); c && manager) {
      manager->SeatIn(*c);
      // Raised by hand so that the listeners added in AddOnFoot also pose the figure for this
      // first seating. They are in place by then, because they are added while the scene is being
      // built.
      manager->onEntered.Invoke(*c);
    }
  }
};

// The seated pose's targets on a car: hands on the wheel, feet at the pedals, the body on the seat,
// placed from the car's interior view point.
void SeatTargets(car::CarController& car, game::PlayerInDriveIK& ik) {
  // All five targets are children of the car, so they move with it and the pose needs no update
  // while driving.
  Transform& t = car.transform();
  // A car without a hood camera gets a fixed eye point left of its middle. With that fallback the
  // spine target lands at (-0.35, 0.18, -0.12) and the right hand at (-0.18, 0.78, 0.42).
  Vector3 eye = car.hoodCamera ? car.hoodCamera->localPosition() : Vector3{-0.35f, 1.0f, 0};
  auto target = [&](const char* name, Vector3 local, Vector3 euler = {}) {
    // A target left from an earlier ride in the same car is found by name and moved, so getting in
    // again doesn't pile up children. The names must therefore be unique among the car's children.
    Transform* existing = t.Find(name);
    GameObject& o = existing ? existing->gameObject() : car.world().CreateObject(name, &t);
    o.transform().SetLocalPosition(eye + local);
    o.transform().SetLocalEulerAngles(euler);
    return Ref<Transform>(o.transform());
  };
  // The character has one set of IK points, so each entry points it at the car just entered and
  // away from the previous one.
  ik.IKPoints._Spine = target("SeatSpine", {0, -0.82f, -0.12f});
  ik.IKPoints.rightHand = target("SeatRightHand", {0.17f, -0.22f, 0.42f}, {-70, 0, 0});
  ik.IKPoints.leftHand = target("SeatLeftHand", {-0.17f, -0.22f, 0.42f}, {-70, 0, 0});
  ik.IKPoints.rightFoot = target("SeatRightFoot", {0.12f, -0.95f, 0.75f});
  ik.IKPoints.leftFoot = target("SeatLeftFoot", {-0.14f, -0.95f, 0.72f});
}

// A bystander who falls down when punched or shot.
void Bystander(World& world, Vector3 at, float yaw, const HumanoidLook& look, int n) {
  GameObject& root = world.CreateObject("Bystander" + std::to_string(n));
  root.transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
  root.transform().SetLocalScale(Vector3::One() * kCharacterScale);
  anim::Skeleton& skeleton = anim::BuildHumanoidSkeleton(root);
  DressHumanoid(skeleton, look);
  // One of the crowd: a patch on the ground rather than sixteen limbs in the sun's shadow map.
  render::CastContactShadow(root, 0.85f, 0.7f);
  auto& animator = root.AddComponent<anim::Animator>();
  animator.skeleton = &skeleton;
  animator.SetController(ThirdPersonAnimatorController());
  auto& ragdoll = root.AddComponent<tps::Ragdoll>();
  ragdoll.skeleton = &skeleton;
  ragdoll.animator = &animator;
  ragdoll.getUpTime = 6;
  ragdoll.collisionMask = game::kGroundMask;  // its own capsule is switched off as it falls
  auto& capsule = root.AddComponent<CapsuleCollider>();
  capsule.radius = 0.25f;
  capsule.height = 1.5f;
  capsule.center = {0, 0.75f, 0};
  auto& hit = root.AddComponent<tps::HitReceiver>();
  hit.kind = tps::HitKind::kPedestrian;
  // The listener holds Refs and tests them, since a hit may arrive after the components are gone.
  // The number is captured by value for the log line.
  hit.onHit.AddListener([r = Ref<tps::Ragdoll>(ragdoll), c = Ref<CapsuleCollider>(capsule), n] {
    // Hits count only while the figure is still animated. Further shots at a body already falling
    // or lying are ignored, so it isn't launched again or logged twice.
    if (!r || r->state() != tps::RagdollState::kAnimated) return;
    // The push comes from the way the bystander faces, not from where the blow came: backwards at
    // 3 and up at 1.5. One facing +x is thrown along (-3, 1.5, 0).
    Vector3 away = r->transform().forward() * -3 + Vector3{0, 1.5f, 0};
    r->Ragdolize({}, r->hipsPosition(), away);
    if (c) c->SetEnabled(false);
    log::Info("Bystander " + std::to_string(n) + " knocked down");
  });
}

// Makes the template for a broken prop: two pieces along each axis, eight in all, each half the
// prop's size. Size and colour are captured by value, so the recipe doesn't depend on this call's
// arguments staying alive.
TemplateRef BrokenPieces(const char* name, Vector3 size, Color color) {
  return MakeTemplate(name, [size, color](GameObject& root) {
    // One mesh and one material are made for all eight pieces. A 0.9 cube gives pieces of 0.45.
    auto mesh = meshes::Box(size * 0.5f);
    auto material = Material::Colored(color);
    int k = 0;
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 2; ++y)
        for (int z = 0; z < 2; ++z) {
          GameObject& piece = root.world().CreateObject("Piece" + std::to_string(k++), &root.transform());
          // Across x and z the pieces are centred on the root, but y starts at its base, as in
          // Breakable. For a 0.9 cube the x centres are -0.225 and 0.225 and the y centres 0.225
          // and 0.675, so together they fill the space the whole prop took.
          Vector3 at{(x - 0.5f) * size.x * 0.5f, (y + 0.5f) * size.y * 0.5f, (z - 0.5f) * size.z * 0.5f};
          piece.transform().SetLocalPosition(at);
          // A different tilt for each piece keeps the heap from looking like a neat stack; the
          // first piece stays straight.
          piece.transform().SetLocalEulerAngles({x * 17.0f, y * 31.0f, z * 23.0f});
          piece.AddComponent<MeshRenderer>(mesh, material);
          auto& body = piece.AddComponent<Rigidbody>();
          body.SetMass(2);
          // Each piece flies away from the middle of the base at 3, with 2 more upwards. The first
          // piece of a cube starts at about (-1.73, 3.73, -1.73).
          body.SetVelocity(at.Normalized() * 3 + Vector3{0, 2, 0});
          piece.AddComponent<BoxCollider>().size = size * 0.5f;
        }
  });
}

// The given position is the middle of the prop's base, not its centre, so a caller passes the
// ground height directly.
void Breakable(World& world, GameObject& parent, const char* name, Vector3 at, Vector3 size, Color color,
               bool round) {
  GameObject& o = world.CreateObject(name, &parent.transform());
  o.transform().SetPosition(at);
  // For a round prop size.x is the diameter and size.z doesn't shape the mesh. The collider below
  // is a box either way, so x and z should be equal for a barrel.
  auto mesh = round ? meshes::Cylinder(size.x * 0.5f, size.y, 12) : meshes::RoundedBox(size, 0.03f, 1);
  GameObject& look = world.CreateObject("Mesh", &o.transform());
  // The mesh is centred on its own origin, so it sits on a child raised by half the height. The
  // collider's centre is raised by the same amount and the two must stay in step.
  look.transform().SetLocalPosition({0, size.y * 0.5f, 0});
  look.AddComponent<MeshRenderer>(mesh, Material::Colored(color));
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.center = {0, size.y * 0.5f, 0};
  auto& d = o.AddComponent<game::DestructibleObject>();
  // The template gets the same size and colour, so the pieces match the prop they replace; a
  // barrel too breaks into boxes.
  d.FracturedObject = BrokenPieces("Broken", size, color);
  d.TimeToDestroy = 8;
}

void AmmoCrate(World& world, GameObject& parent, Vector3 at, int count) {
  GameObject& o = world.CreateObject("AmmoBox", &parent.transform());
  o.transform().SetPosition(at);
  o.AddComponent<MeshRenderer>(AmmoBoxMesh(), Material::Colored(Color::White()));
  auto& trigger = o.AddComponent<BoxCollider>();
  // A trigger doesn't block, so the character can walk right into the zone. The box has no solid
  // collider of its own.
  trigger.isTrigger = true;
  trigger.size = {2.6f, 1.6f, 2.0f};
  // Half the trigger's height, which makes the zone reach from the ground up to 1.6.
  trigger.center = {0, 0.8f, 0};
  o.AddComponent<game::AmmoBox>().AmmoCount = count;
}

// A ramp up to a platform five metres high on the pavement: walk up, look out, jump down.
void Lookout(World& world, GameObject& parent, Vector3 foot) {
  auto concrete = Material::Colored(Color::Rgb(150, 150, 155));
  auto rail = Material::Colored(Color::Rgb(200, 60, 40));
  GameObject& root = world.CreateObject("Lookout", &parent.transform());
  root.transform().SetPosition(foot);
  // The ramp starts at the given foot and rises along +z; the other measures below follow from
  // these three.
  const float length = 12, height = 5, width = 2.6f;
  // Rise and length give the tilt and the slab's true length: for 5 over 12 that is about 22.6
  // degrees and 13 units. A slab only 12 long would fall short of the platform.
  float slope = std::atan2(height, length) * kRad2Deg;
  float run = std::sqrt(length * length + height * height);
  GameObject& ramp = world.CreateObject("Ramp", &root.transform());
  // The slab is 0.3 thick, so its centre is lowered by half of that to bring the walking surface,
  // not the middle of the slab, up to the platform's level.
  ramp.transform().SetLocalPosition({0, height * 0.5f - 0.15f, length * 0.5f});
  // The pitch is negative because a positive one would dip the far end, and the ramp has to climb
  // towards +z.
  ramp.transform().SetLocalEulerAngles({-slope, 0, 0});
  ramp.AddComponent<MeshRenderer>(meshes::Box({width, 0.3f, run}), concrete);
  ramp.AddComponent<BoxCollider>().size = {width, 0.3f, run};
  GameObject& deck = world.CreateObject("Platform", &root.transform());
  // Four deep and centred two past the ramp's end, the platform runs from z 12 to 16 with its top
  // at exactly 5.
  deck.transform().SetLocalPosition({0, height - 0.15f, length + 2});
  deck.AddComponent<MeshRenderer>(meshes::Box({width, 0.3f, 4}), concrete);
  deck.AddComponent<BoxCollider>().size = {width, 0.3f, 4};
  // The posts stand 0.2 inside the platform's two ends, at z 12.2 and 15.8. They have no collider,
  // so the character passes through them.
  for (float z : {length + 0.2f, length + 3.8f}) {
    GameObject& post = world.CreateObject("Post", &root.transform());
    post.transform().SetLocalPosition({-width * 0.5f + 0.1f, height * 0.5f, z});
    post.AddComponent<MeshRenderer>(meshes::Box({0.2f, height, 0.2f}), concrete);
  }
  GameObject& bar = world.CreateObject("Rail", &root.transform());
  // The rail runs along the -x side only, away from the street, which leaves the street side open
  // for the jump. It is a mesh without a collider and holds nobody back.
  bar.transform().SetLocalPosition({-width * 0.5f + 0.05f, height + 0.5f, length + 2});
  bar.AddComponent<MeshRenderer>(meshes::Box({0.08f, 0.08f, 4}), rail);
}

ui::Image& HudImage(GameObject& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, Color c) {
  ui::Image& image = ui::CreateImage(parent, name, c);
  ui::UiRect(image.gameObject()).Place(anchor, at, size);
  return image;
}

// One size serves as width and height, so the circle isn't stretched. The anchor is the bottom
// right corner, hence the negative x in the calls.
game::ButtonVirtual& TouchButton(GameObject& parent, const char* name, const char* text, Vector2 at,
                                 float size) {
  ui::Image& image = HudImage(parent, name, {1, 0}, at, {size, size}, {1, 1, 1, 0.25f});
  image.shape = ui::ImageShape::kCircle;
  ui::Label& label = ui::CreateLabel(image.gameObject(), "Text", text, 30, ui::TextDirection::kRightToLeft,
                                     ui::TextAnchor::kMiddleCenter);
  ui::UiRect(label.gameObject()).Stretch();
  return image.gameObject().AddComponent<game::ButtonVirtual>();
}

}  // namespace

// The driving HUD and the main camera should exist before this runs. Without the HUD there is no
// get-in button, and without the camera the switcher has no car camera to go to.
void AddOnFoot(World& world, const CityPlaces& places) {
  // The character's own weapon and bullets must not collide with the body that carries and fires
  // them.
  Physics::IgnoreLayerCollision(game::kWeaponLayer, game::kPlayerLayer);
  Physics::IgnoreLayerCollision(game::kBulletLayer, game::kPlayerLayer);

  // ---- the character and its camera
  PlayerCharacter pc =
      BuildPlayerCharacter(world, places.playerSpawn + Vector3{-2, 0, 0}, places.playerSpawnRotation);
  // The character is placed two units along world -x from the spawn point, whichever way the spawn
  // faces, and waits there until the routine seats it.
  game::ThirdPersonController& walker = *pc.controller;

  GameObject& tpsCamera = world.CreateObject("TPS Camera");
  tpsCamera.tag = "MainCamera";
  auto& camera = tpsCamera.AddComponent<render::Camera>();
  camera.farClipPlane = 700;
  camera.fieldOfView = 55;
  tpsCamera.AddComponent<game::TpsCameraViewSetting>();
  auto& rig = tpsCamera.AddComponent<tps::CameraRig>();
  rig.target = &pc.root->transform();
  rig.collisionMask = game::kGroundMask;
  walker.MyCamera = &camera;
  walker.MyPivotCamera = &rig;
  // A weapon slot may be empty, so each is tested before it gets the camera it aims through.
  for (auto& w : walker.Weapons)
    if (w) w->AimCamera = &camera;
  // The game opens in the car, so the walking camera stays off until the player gets out.
  tpsCamera.SetActive(false);

  // ---- the on-foot HUD
  GameObject& hud = ui::CreateCanvas(world, "TPS_UI", 1);
  auto& input = world.CreateObject("TpsInput").AddComponent<tps::TpsInput>();
  input.hud = &hud;
  walker.input = &input;
  auto& game = hud.AddComponent<game::GameManagerAndUI>();
  game.PlayerCharacter = &walker;
  game.All_UI = &hud;
  game.HiddenAllUiWhenDie = true;
  game.Fist = "مشت";
  game.FistIcon = FistIconTexture();
  game.BulletIcon = BulletIconTexture();
  // The fist takes index 0, so the weapon icons 1 to 4 sit at their own numbers. Keep that order
  // when adding one.
  game.WeaponsIcon = {FistIconTexture(), WeaponIconTexture(1), WeaponIconTexture(2), WeaponIconTexture(3),
                      WeaponIconTexture(4)};
  walker.Game = &game;

  GameObject& crosshair = ui::CreateUiObject(hud, "Crosshair");
  ui::UiRect(crosshair).Place({0.5f, 0.5f}, {0, 0}, {64, 64});
  // Four ticks and a dot. The upper tick is centred 20 up and 18 long, so it covers 11 to 29 and
  // leaves a gap around the dot. The first entry spells out the pair type because the loop can't
  // deduce it from bare braces.
  for (auto [at, size] : {std::pair<Vector2, Vector2>{{0, 20}, {4, 18}},
                          {{0, -20}, {4, 18}},
                          {{20, 0}, {18, 4}},
                          {{-20, 0}, {18, 4}},
                          {{0, 0}, {4, 4}}})
    HudImage(crosshair, "Line", {0.5f, 0.5f}, at, size, {1, 1, 1, 0.9f}).raycastTarget = false;
  // This image is fully transparent; the visible lines are its children. It gives the manager one
  // image to hold for the whole crosshair.
  game.Crosshair = &crosshair.AddComponent<ui::Image>(Color{0, 0, 0, 0});
  // It lies in the middle of the screen and must not catch touches meant for what is under it.
  game.Crosshair->raycastTarget = false;

  ui::Image& weaponPanel =
      HudImage(hud, "WeaponPanel", {1, 0}, {-30, 150}, {380, 120}, ui::DefaultTheme().panel);
  weaponPanel.shape = ui::ImageShape::kRounded;
  game.SelectedWeaponImage =
      &HudImage(weaponPanel.gameObject(), "WeaponIcon", {1, 0.5f}, {-10, 0}, {100, 100}, Color::White());
  game.WeaponName =
      &PlacedLabel(weaponPanel.gameObject(), "WeaponName", "مشت", 34, {0, 0.5f}, {10, 14}, {250, 60});
  game.FistOrBulletImage =
      &HudImage(weaponPanel.gameObject(), "FistOrBullet", {0, 0.5f}, {10, -30}, {44, 44}, Color::White());
  auto& ammo = PlacedLabel(weaponPanel.gameObject(), "Ammo", "", 28, {0, 0.5f}, {60, -30}, {190, 44});
  // Right-to-left layout could put the reserve before the magazine, so the numbers keep the order
  // in which they are stored.
  ammo.direction = ui::TextDirection::kAsStored;

  auto& bars = world.CreateObject("OnFootBars").AddComponent<game::MobileHUDAnimation>();
  bars.ThirdPersonCharacter = &walker;
  // Makes one gauge from 0 to 100 that starts full. It is a slider used for display only, so
  // dragging is switched off and the handle hidden.
  auto bar = [&](const char* name, const char* title, float y, Color fill) {
    ui::Slider& s = ui::CreateSlider(hud, name, 0, 100, 100, ui::SliderDirection::kRightToLeft);
    ui::UiRect(s.gameObject()).Place({0.5f, 0}, {0, y}, {420, 44});
    s.SetInteractable(false);
    if (auto* h = s.handleRect.get()) h->gameObject().SetActive(false);
    if (auto* f = s.fillRect.get()) {
      if (auto* img = f->gameObject().GetComponent<ui::Image>()) img->color = fill;
    }
    // The title begins 220 right of the centre and the bar ends at 210, so they sit side by side
    // without touching.
    PlacedLabel(hud, std::string(name) + "Title", title, 26, {0.5f, 0}, {300, y}, {160, 40});
    return &s;
  };
  bars.HealthPlayer = bar("HealthBar", "سلامتی", 78, {0.85f, 0.2f, 0.2f, 1});
  bars.RuningStaminaSlider = bar("StaminaBar", "انرژی", 30, {0.2f, 0.75f, 0.95f, 1});

  // Touch: the stick on the left, the buttons on the right, a look field over the right half.
  GameObject& touch = ui::CreateUiObject(hud, "MobileButtonsPanel");
  ui::UiRect(touch).Stretch();
  game.MobileButtonsPanel = &touch;
  GameObject& lookField = ui::CreateUiObject(touch, "Touchfield");
  ui::UiRect(lookField).Place({0.75f, 0.5f}, {0, 60}, {960, 700});
  // The image is invisible and is there to give the look field an area that can receive touches.
  lookField.AddComponent<ui::Image>(Color{0, 0, 0, 0});
  auto& field = lookField.AddComponent<game::NewTochfield>();
  input.joystick = &tps::CreateJoystick(touch, "Joystick", {0, 0}, {230, 230});
  input.touchfield = &field;
  input.shootButton = &TouchButton(touch, "ShootButton", "شلیک", {-170, 170}, 190);
  input.jumpButton = &TouchButton(touch, "JumpButton", "پرش", {-380, 110}, 130);
  input.runButton = &TouchButton(touch, "RunButton", "دویدن", {-110, 380}, 130);
  input.crouchButton = &TouchButton(touch, "CrouchButton", "نشستن", {-530, 90}, 110);
  input.rollButton = &TouchButton(touch, "RollButton", "غلت", {-330, 290}, 110);
  // A desktop machine with a touch screen counts as mobile here as well.
  bool mobile = Application::platform() == RuntimePlatform::kAndroid || Input::touchSupported();
  // The HUD manager, the input and the panel all take this one value, so the buttons on screen
  // agree with the input being read. The panel is built even when hidden, which keeps the pointers
  // set above valid.
  game.IsMobile = input.isMobile = mobile;
  touch.SetActive(mobile);

  // ---- the enter/exit manager and the interface it switches
  GameObject& manage = world.CreateObject("CarEnterExit");
  auto& canvas = manage.AddComponent<car::CharacterUiCanvas>();
  canvas.onFootUi = {&hud};
  canvas.onFootCamera = &tpsCamera;
  // Name and camera component must both match; if several objects do, the last one is taken.
  for (auto& o : world.objects())
    if (o->name == "Main Camera" && o->GetComponent<render::Camera>()) canvas.carCamera = o.get();
  auto& manager = manage.AddComponent<car::CarEnterExitManager>();
  manager.player = pc.root;
  manager.probe = pc.probe;
  manager.canvas = &canvas;
  manager.onFootComponents = {pc.controller, pc.capsule, pc.audio};
  manager.inCarComponents = {pc.driveIK};
  manager.seatDrop = 1.3f;
  // Seated, the figure casts no shadow of its own: the car's shadow holds it, and each of its parts
  // would be one more draw of the shadow map every frame.
  auto shadowless = std::make_shared<std::vector<Ref<MeshRenderer>>>();
  // Both listeners share this list through a shared pointer, because they outlive this function.
  // Only parts that cast a shadow at the time are switched off and listed, so a part that had none
  // doesn't gain one on getting out, and a repeated entry adds nothing twice. Inactive children
  // are included, so a hidden part can't bring its shadow back when it is shown.
  manager.onEntered.AddListener([ik = pc.driveIK, a = pc.animator, blob = pc.blob, root = pc.root,
                                 shadowless](car::CarController& car) {
    if (ik) SeatTargets(car, *ik);
    if (a && ik) a->SetController(ik->DrivingAnimator);
    if (blob) blob->Disableblob();
    if (root)
      for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
        if (r->castShadows) {
          r->castShadows = false;
          shadowless->emplace_back(r);
        }
  });
  manager.onExited.AddListener([ik = pc.driveIK, a = pc.animator, blob = pc.blob,
                                r = Ref<tps::CameraRig>(rig), shadowless](car::CarController&) {
    if (a && ik) a->SetController(ik->ThirdPersonAnimatorController);
    if (blob) blob->Enableblob();
    // The camera may have been left where the player got in, streets away, so it jumps behind the
    // character instead of travelling there.
    if (r) r->SnapBehind();
    for (Ref<MeshRenderer>& part : *shadowless)
      if (part) part->castShadows = true;
    // Emptied so that the next ride lists its parts afresh; otherwise the list would grow with
    // every ride.
    shadowless->clear();
  });
  auto& link = manage.AddComponent<OnFootCity>();
  link.manager = &manager;
  link.walker = &walker;
  link.ammoLabel = &ammo;
  // The button sits on the driving HUD because the on-foot canvas is switched with the mode, and
  // this button is needed both in the car and on foot. HandDrivingHudToCanvas leaves it out of its
  // list for the same reason.
  if (GameObject* cityHud = world.Find("HUD")) {
    ui::Button& button = PlacedButton(*cityHud, "GetInOutButton", "سوار شو", {1, 1}, {-820, -30}, {240, 90},
                                      [m = Ref<car::CarEnterExitManager>(manager)] {
                                        // The text is the notice to stop the car first, handed to
                                        // ToggleSeat along with the manager.
                                        if (m) game::ToggleSeat(*m, "اول ماشین را نگه دارید");
                                      });
    link.buttonLabel = button.gameObject().GetComponentInChildren<ui::Label>();
  }
  AddPhone(world, pc, hud, tpsCamera, manager);
  // This looks for TPS_BUTTONS under the on-foot HUD when it runs, so anything that creates that
  // group has to come earlier.
  AddParachuteAndCheats(world, pc, hud, rig);
  if (auto* find = world.FindObjectOfType<game::FindMyCar>()) find->Player = &pc.root->transform();
  world.CreateObject("SceneController").AddComponent<game::SceneController>().pl = &walker;

  // ---- props on the pavement west of the starting street
  GameObject& props = world.CreateObject("OnFootProps");
  // The props take only z from the spawn point. Their x comes from the strip, so moving the spawn
  // sideways doesn't push them off the pavement.
  Vector3 s = places.playerSpawn;
  const float strip = -8.6f;  // the middle of the pavement west of the street
  AmmoCrate(world, props, {strip, 0.15f, s.z + 4}, 32);
  AmmoCrate(world, props, {strip, 0.15f, s.z - 12}, 32);
  Color wood = Color::Rgb(160, 110, 60), red = Color::Rgb(190, 50, 40), blue = Color::Rgb(40, 90, 170);
  // The breakables stand along the building side of the pavement, leaving a way past them.
  Breakable(world, props, "Crate", {strip - 0.9f, 0.15f, s.z + 9}, {0.9f, 0.9f, 0.9f}, wood, false);
  // Set 1.2 after the first crate; with sides of 0.9 that leaves a gap of 0.3.
  Breakable(world, props, "Crate", {strip - 0.9f, 0.15f, s.z + 10.2f}, {0.9f, 0.9f, 0.9f}, wood, false);
  Breakable(world, props, "Barrel", {strip - 1.0f, 0.15f, s.z + 11.6f}, {0.6f, 0.9f, 0.6f}, red, true);
  Breakable(world, props, "Barrel", {strip - 1.0f, 0.15f, s.z + 12.5f}, {0.6f, 0.9f, 0.6f}, blue, true);
  Breakable(world, props, "Crate", {strip, 0.15f, s.z - 6}, {1.1f, 0.7f, 1.1f}, wood, false);
  // The ramp's foot is 2.2 past the last barrel's edge, and the platform ends 31 past the spawn
  // point, so that stretch must stay free.
  Lookout(world, props, {strip, 0.15f, s.z + 15});
  // The colours are matched to HumanoidLook's fields by position, so reordering those fields would
  // recolour the bystanders without an error.
  HumanoidLook looks[] = {
      {{0.78f, 0.58f, 0.45f, 1},
       {0.1f, 0.08f, 0.06f, 1},
       {0.75f, 0.2f, 0.25f, 1},
       {0.15f, 0.2f, 0.35f, 1},
       {0.2f, 0.12f, 0.08f, 1}},
      {{0.6f, 0.43f, 0.32f, 1},
       {0.05f, 0.05f, 0.05f, 1},
       {0.2f, 0.6f, 0.3f, 1},
       {0.4f, 0.35f, 0.3f, 1},
       {0.1f, 0.1f, 0.1f, 1}},
      {{0.9f, 0.75f, 0.62f, 1},
       {0.45f, 0.3f, 0.15f, 1},
       {0.95f, 0.8f, 0.2f, 1},
       {0.1f, 0.1f, 0.12f, 1},
       {0.5f, 0.5f, 0.5f, 1}},
  };
  // A yaw of 90 faces +x, towards the street, so this one falls back towards the buildings.
  Bystander(world, {strip, 0.15f, s.z + 1.9f}, 90, looks[0], 1);
  // The negated strip is the pavement across the street, and the yaw of 240 turns this one back
  // towards the road.
  Bystander(world, {-strip, 0.15f, s.z + 6.5f}, 240, looks[1], 2);
  Bystander(world, {strip + 0.3f, 0.15f, s.z - 9}, 200, looks[2], 3);
}

// It appends to the switcher's list, so a second call would enter the same pieces twice.
void HandDrivingHudToCanvas(World& world) {
  car::CharacterUiCanvas* canvas = nullptr;
  for (auto& o : world.objects())
    if (auto* c = o->GetComponent<car::CharacterUiCanvas>()) canvas = c;
  // Without AddOnFoot there is no switcher, and the driving screen then stays as it is.
  if (!canvas) return;
  // The speedometer, the car's gauges and gadget buttons and the touch driving controls. The scene
  // is still being built, so look the pieces up under the HUD's root (a name search sees only
  // objects already live).
  for (auto& o : world.objects()) {
    // Only a HUD without a parent counts, which rules out a nested object of the same name. A
    // gauge that this scene doesn't have is skipped.
    if (o->name == "HUD" && !o->transform().parent())
      for (const char* name : {"Speedometer", "NitroGauge", "FuelGauge", "GadgetButtons"})
        if (Transform* t = o->transform().Find(name)) canvas->carUi.emplace_back(&t->gameObject());
    if (o->GetComponent<car::CarTouchControls>()) canvas->carUi.emplace_back(o.get());
  }
}

}  // namespace velorand::content
