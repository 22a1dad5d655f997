/*
 * Builds a test yard for driving and firing the tank: ground, walls, a shed and a row of breakable
 * crates in front of a berm. The yard comes first, then the tank, then the cockpit, which needs
 * both the tank and a canvas. The tank's controllers, camera and panel are switched on last, so
 * the scene starts with the player already in control.
 */
#include "content/scenes/tank_gallery_scene.h"

#include <string>

#include "content/prefabs/tank_prefab.h"
#include "content/scenes/scene_kit.h"
#include "game/city/breakables.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/packages/tank/tank_controller.h"
#include "platform/packages/tank/tank_gun_controller.h"
#include "platform/packages/tank/tank_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/environment.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;
using render::Material;
using render::MeshRenderer;

const Color kWood{0.62f, 0.45f, 0.25f, 1};
const Color kWoodDark{0.45f, 0.31f, 0.16f, 1};

// Places a static box whose collider matches its mesh. The position is the box's centre, so a wall
// 3 high stands on the ground at y = 1.5.
void Solid(World& world, const char* name, Vector3 at, Vector3 size, Color color) {
  GameObject& o = world.CreateObject(name);
  o.transform().SetPosition(at);
  o.AddComponent<MeshRenderer>(meshes::Box(size), Material::Colored(color)).isStatic = true;
  o.AddComponent<BoxCollider>().size = size;
}

// A wooden crate that a shell (or a fast car) breaks: its planks are hidden under it until then.
void Crate(World& world, int index, Vector3 at) {
  constexpr float kSize = 1.4f;
  GameObject& o = world.CreateObject("Crate" + std::to_string(index));
  // Turns the crates by different angles so the row looks less regular: index 0 stays straight,
  // index 3 is turned by 51 degrees.
  o.transform().SetPositionAndRotation(at, Quaternion::Euler(0, index * 17.0f, 0));
  // Built once, for the first crate, and shared by the rest. The parts are raised so that the
  // origin lies at the bottom, which makes the given position the point where the crate stands.
  static const render::MeshPtr crate = [] {
    auto box = meshes::Box({kSize, kSize, kSize});
    // The bands are 0.04 wider than the box, so they stand out by 0.02 on each side instead of
    // sharing its faces.
    auto band = meshes::Box({kSize + 0.04f, 0.16f, kSize + 0.04f});
    return meshes::Merge({{box.get(), Matrix4x4::TRS({0, kSize / 2, 0}, {}, Vector3::One()), kWood},
                          {band.get(), Matrix4x4::TRS({0, 0.2f, 0}, {}, Vector3::One()), kWoodDark},
                          {band.get(), Matrix4x4::TRS({0, kSize - 0.2f, 0}, {}, Vector3::One()), kWoodDark}});
  }();
  o.AddComponent<MeshRenderer>(crate, Material::Colored(Color::White()));
  o.AddComponent<Rigidbody>().SetMass(40);
  auto& box = o.AddComponent<BoxCollider>();
  box.size = {kSize, kSize, kSize};
  // Raises the collider by half the height, 0.7, to match the mesh, whose origin is at the bottom.
  box.center = {0, kSize / 2, 0};
  o.AddComponent<game::DestroyCityObjects>();
  static const render::MeshPtr plank = meshes::Box({kSize, 0.12f, 0.3f});
  for (int k = 0; k < 6; ++k) {
    GameObject& piece = world.CreateObject("Plank" + std::to_string(k), &o.transform());
    // Spreads the planks through the crate's volume: heights run from 0.2 to 1.2, and z cycles
    // through -0.4, 0 and 0.4. Plank 4 ends up at height 1.0 and z = 0.
    piece.transform().SetLocalPosition({0, 0.2f + 0.2f * k, (k % 3 - 1) * 0.4f});
    piece.AddComponent<MeshRenderer>(plank, Material::Colored(k % 2 ? kWood : kWoodDark));
    auto& body = piece.AddComponent<Rigidbody>();
    body.SetMass(4);
    // Kinematic as well as inactive, so a plank does not start to fall just by being shown; it
    // must be released first.
    body.SetKinematic(true);
    piece.AddComponent<BoxCollider>().size = {kSize, 0.12f, 0.3f};
    piece.SetActive(false);
  }
}

void Yard(World& world) {
  render::Environment look = render::Environment::Day();
  PlaceSun(world, look);
  GameObject& grass = world.CreateObject("Field");
  grass
      .AddComponent<MeshRenderer>(meshes::Grid(800, 800, 16, 16, 80),
                                  Material::Colored({0.4f, 0.5f, 0.28f, 1}))
      .isStatic = true;
  GameObject& ground = world.CreateObject("Ground");
  // The grass is just a mesh, so this box carries the weight: it is 1 thick and centred at -0.5,
  // which puts its top at y = 0.
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {800, 1, 800};
  // The yard: a concrete apron with painted bays, walls on three sides.
  GameObject& apron = world.CreateObject("Apron");
  apron.transform().SetPosition({0, 0.01f, 0});
  // The apron has no collider, so the tank drives on the ground box 0.02 below the visible
  // concrete.
  apron.AddComponent<MeshRenderer>(meshes::Box({40, 0.02f, 30}), Material::Colored({0.56f, 0.56f, 0.54f, 1}))
      .isStatic = true;
  // The painted lines reach y = 0.035 and the apron's top is at 0.02, so the two surfaces do not
  // flicker into each other.
  for (float x : {-7.0f, 7.0f})
    Solid(world, "BayLine", {x, 0.025f, -2}, {0.25f, 0.02f, 14}, {0.95f, 0.8f, 0.2f, 1});
  const Color wall{0.7f, 0.68f, 0.62f, 1};
  Solid(world, "WallBack", {0, 1.5f, -15}, {40, 3, 0.5f}, wall);
  Solid(world, "WallLeft", {-20, 1.5f, 0}, {0.5f, 3, 30}, wall);
  Solid(world, "WallRight", {20, 1.5f, 0}, {0.5f, 3, 30}, wall);
  // A shed against the back wall, and the target range's berm behind the crates.
  Solid(world, "Shed", {-12, 2.5f, -11}, {10, 5, 7}, {0.55f, 0.6f, 0.5f, 1});
  Solid(world, "Berm", {0, 2, kTankYardCrateDistance + 12}, {60, 4, 4}, {0.45f, 0.38f, 0.26f, 1});
  // Runs on across the crates, giving them separate names as well as different angles.
  int index = 0;
  for (float x : {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f})
    Crate(world, index++, {x, 0, kTankYardCrateDistance});
  Crate(world, index++, {2, 1.42f, kTankYardCrateDistance});
}

}  // namespace

void BuildTankYard(World& world) {
  Yard(world);
  GameObject& tank = MakeTank(world, {0, 0, 0}, 0);
  GameObject& canvas = ui::CreateCanvas(world, "Tank Canvas");
  TankCockpit cockpit = MakeTankCockpit(world, tank, canvas);
  // Tags the cockpit's camera as the scene's main one; it is switched on at the end.
  cockpit.camera->tag = "MainCamera";
  ui::Label& hint = ui::CreateLabel(
      canvas, "Keys", "W A S D: حرکت — ماوس یا , و .: برجک — T و G: لوله — Ctrl: شلیک — Alt: مسلسل", 30);
  ui::UiRect(hint.gameObject()).Place({1, 1}, {-30, -30}, {1300, 60});
  // Taking the tank over, as the enter button will: both controllers on, the camera and panel shown.
  tank.GetComponent<tank::TankGunController>()->SetEnabled(true);
  tank.GetComponent<tank::TankController>()->SetEnabled(true);
  cockpit.camera->SetActive(true);
  cockpit.panel->gameObject().SetActive(true);
}

// Stores the builder under its name without running it; the yard is built when "tank-test" is
// loaded.
void RegisterTankGalleryScene(SceneManager& scenes) {
  scenes.RegisterScene("tank-test", BuildTankYard);
}

}  // namespace velorand::content
