/*
 * Drops the player's character over the city and records how it went. Build needs the city first,
 * for the spawn place, then links the character with its camera rig, HUD and input before adding
 * the parachute. DropReport comes last, samples the character each frame and writes a single log
 * line when it is destroyed.
 */
#include "content/scenes/parachute_drop_scene.h"

#include <cmath>
#include <string>

#include "content/prefabs/character_prefab.h"
#include "content/scenes/city_builder.h"
#include "content/scenes/city_parachute.h"
#include "content/scenes/scene_kit.h"
#include "game/character/character_layers.h"
#include "game/character/parachute.h"
#include "game/character/third_person_controller.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/ui/ui_factory.h"

namespace velorand::content {

namespace {

// Counted from the spawn point's own height, not from zero.
constexpr float kDropHeight = 150;

// Tells the log, at the end of the run, where the drop ended and in what health.
class DropReport : public Component {
 public:
  Ref<game::ThirdPersonController> walker;
  Ref<game::ChatrehNejat> chute;
  // Keeps copies because the character may already be gone when OnDestroy runs. Once the walker is
  // gone, the last values stand; without a parachute the drop counts as not gliding.
  void Update() override {
    if (!walker) return;
    health_ = walker->Health;
    height_ = walker->transform().position().y;
    open_ = chute && chute->IsOpened;
  }
  void OnDestroy() override {
    // Health is cut to a whole number and height is rounded, so 99.7 and 1.6 are logged as 99 and
    // 2.
    log::Info("Parachute drop: " + std::string(open_ ? "gliding" : "not gliding") + " health=" +
              std::to_string(static_cast<int>(health_)) + " height=" + std::to_string(std::lround(height_)));
  }

 private:
  float health_ = 0, height_ = 0;
  bool open_ = false;
};

void Build(World& world) {
  // Keeps the character's own body from colliding with objects on the weapon and bullet layers.
  Physics::IgnoreLayerCollision(game::kWeaponLayer, game::kPlayerLayer);
  Physics::IgnoreLayerCollision(game::kBulletLayer, game::kPlayerLayer);
  const CityPlaces places = BuildCity(world);
  PlaceSun(world, render::Environment::Day());

  PlayerCharacter pc = BuildPlayerCharacter(world, places.playerSpawn + Vector3{-2, kDropHeight, 0},
                                            places.playerSpawnRotation);
  GameObject& cameraObject = world.CreateObject("TPS Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.farClipPlane = 700;
  camera.fieldOfView = 55;
  auto& rig = cameraObject.AddComponent<tps::CameraRig>();
  rig.target = &pc.root->transform();
  rig.collisionMask = game::kGroundMask;
  // The link runs both ways: the rig follows the character's root, and the controller gets the
  // camera and the rig.
  pc.controller->MyCamera = &camera;
  pc.controller->MyPivotCamera = &rig;

  GameObject& hud = ui::CreateCanvas(world, "TPS_UI", 1);
  ui::UiRect(ui::CreateUiObject(hud, "TPS_BUTTONS")).Stretch();
  auto& input = world.CreateObject("TpsInput").AddComponent<tps::TpsInput>();
  input.hud = &hud;
  pc.controller->input = &input;
  AddParachuteAndCheats(world, pc, hud, rig);

  auto& report = world.CreateObject("DropReport").AddComponent<DropReport>();
  report.walker = pc.controller;
  // Looked up after AddParachuteAndCheats, so that a parachute added to the root there can be
  // found.
  report.chute = pc.root->GetComponent<game::ChatrehNejat>();
}

}  // namespace

void RegisterParachuteDropScene(SceneManager& scenes) {
  scenes.RegisterScene("parachute-drop", Build);
}

}  // namespace velorand::content
