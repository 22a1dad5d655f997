/*
 * Lays out still scenes for looking at people, their weapons and their detail levels. Each builder
 * calls Stage for light, floor and a camera, adds its figures, then places that camera itself.
 * City people come from Person, which turns a seed into a figure that stays put; the player's
 * character comes from the prefab builders. Only the weapons scene has work left for later frames,
 * done through WeaponPicker.
 */
#include "content/scenes/people_gallery_scene.h"

#include <functional>
#include <string>

#include "content/art/humanoid_meshes.h"
#include "content/prefabs/character_prefab.h"
#include "content/prefabs/humanoid_detail_levels.h"
#include "content/prefabs/traffic_prefabs.h"
#include "content/scenes/scene_kit.h"
#include "game/character/third_person_controller.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

namespace {

// Puts the weapon in the character's hands once the controller has started.
class WeaponPicker : public Component {
 public:
  std::function<void()> Pick;
  void Update() override {
    // Fires once, on the second Update, because the count passes 2 a single time. Picking at once
    // could come before the controller's own start-up.
    if (++frames_ == 2 && Pick) Pick();
  }

 private:
  int frames_ = 0;
};

// The floor value is the side length of both the drawn grid and the collider, whose top lies at 0
// like the grid. The camera comes back unplaced, so the caller has to position and aim it.
render::Camera& Stage(World& world, float floor) {
  render::Environment look = render::Environment::Day();
  look.fog = false;
  PlaceSun(world, look);
  GameObject& ground = world.CreateObject("Floor");
  ground.AddComponent<render::MeshRenderer>(render::meshes::Grid(floor, floor, 1, 1, 8),
                                            render::Material::Colored({0.5f, 0.5f, 0.52f, 1}));
  GameObject& solid = world.CreateObject("Ground");
  solid.transform().SetPosition({0, -0.5f, 0});
  solid.AddComponent<BoxCollider>().size = {floor, 1, floor};
  GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.fieldOfView = 35;
  camera.nearClipPlane = 0.1f;
  return camera;
}

// A person standing still where they are put (no pavement to walk), or walking on the spot.
GameObject& Person(World& world, uint32_t seed, Vector3 at, float headingDeg, float walking = 0) {
  GameObject& root = world.CreateObject("Person" + std::to_string(seed));
  root.transform().SetPositionAndRotation(at, Quaternion::Euler(0, headingDeg, 0));
  BuildCityPedestrian(root, seed);
  // With its AI off the person doesn't set out to walk.
  if (auto* ai = root.GetComponent<traffic::PedestrianAI>()) ai->SetEnabled(false);
  // Sets only the figure's speed, while the root stays where it is, so a value above zero gives
  // steps on the spot.
  if (auto* figure = root.GetComponent<traffic::PedestrianFigure>()) figure->speed = walking;
  return root;
}

void BuildCrowd(World& world) {
  render::Camera& camera = Stage(world, 40);
  for (int i = 0; i < 12; ++i) {
    const int row = i / 6, column = i % 6;
    // The back row is shifted by 0.5, about half a spacing, so its people show between those in
    // front. For i = 8, row 1 and column 2 give x = -0.025, z = 1.6 and a heading of 177.
    const float x = (column - 2.5f) * 1.05f + (row ? 0.5f : 0);
    // 180 faces the camera, and the outer columns turn up to 15 degrees inwards towards it.
    // Columns 1 and 4 walk, which makes four walkers in the two rows.
    Person(world, static_cast<uint32_t>(i + 1), {x, 0, row * 1.6f}, 180 + (column - 2.5f) * 6,
           column % 3 == 1 ? 1.3f : 0);
  }
  BuildOutfitFigure(world, {3.6f, 0, -0.4f}, Quaternion::Euler(0, 200, 0));
  camera.transform().SetPosition({0, 1.9f, -8.5f});
  camera.transform().LookAt({0.2f, 0.95f, 0.6f});
}

void BuildFace(World& world) {
  render::Camera& camera = Stage(world, 20);
  BuildOutfitFigure(world, {-0.22f, 0, 0}, Quaternion::Euler(0, 190, 0));
  // A woman in a headscarf beside the character.
  for (uint32_t seed = 1; seed < 200; ++seed)
    if (PedestrianFromSeed(seed).look.hairStyle == HairStyle::kScarf) {
      // The first matching seed is taken, so the same woman appears on each run. If no seed below
      // 200 matched, the character would stand alone.
      GameObject& p = Person(world, seed, {0.3f, 0, 0.05f}, 170);
      // Scales her to a height of 1.8, so that her face falls within the narrow view aimed at
      // 1.68.
      p.transform().SetLocalScale(Vector3::One() * (1.8f / traffic::kFigureHeight));
      break;
    }
  camera.fieldOfView = 20;
  camera.transform().SetPosition({0.05f, 1.72f, -1.6f});
  camera.transform().LookAt({0.05f, 1.68f, 0});
}

// The character with each weapon in hand: the weapon pivot follows a still aim camera of its own that
// looks the way the character faces, so the weapons point across the view.
void BuildWeapons(World& world, bool fromFront) {
  render::Camera& camera = Stage(world, 40);
  world.CreateObject("Input").AddComponent<tps::TpsInput>();
  for (int k = 0; k < 4; ++k) {
    // The four stand at x = -2.85, -1.15, 0.55 and 2.25. They face +X, and the shift of 0.3 to the
    // left leaves room for the weapons held out in front.
    const Vector3 at{(k - 1.5f) * 1.7f - 0.3f, 0.02f, 0};
    PlayerCharacter pc = BuildPlayerCharacter(world, at, Quaternion::Euler(0, 90, 0));
    GameObject& aim = world.CreateObject("AimCamera", &pc.root->transform());
    aim.transform().SetLocalPosition({0, 1.4f, -2});
    auto& aimCamera = aim.AddComponent<render::Camera>();
    // Only its position and direction are wanted; left enabled, it could draw in place of the
    // stage camera.
    aimCamera.SetEnabled(false);
    pc.controller->MyCamera = &aimCamera;
    // One weapon for each character, numbered 1 to 4. The number and the Ref are copied into the
    // callback, which runs after this loop has ended.
    const int wheel = k + 1;
    Ref<game::ThirdPersonController> controller = pc.controller;
    pc.root->AddComponent<WeaponPicker>().Pick = [controller, wheel] {
      if (controller) controller->ChangeWeaponFromWheel(wheel);
    };
  }
  if (fromFront) {
    camera.transform().SetPosition({6.5f, 2.0f, 4.5f});
    camera.transform().LookAt({-0.6f, 1.25f, 0});
  } else {
    camera.transform().SetPosition({0, 1.5f, -7.5f});
    camera.transform().LookAt({0, 1.3f, 0});
  }
}

void BuildLevels(World& world) {
  render::Camera& camera = Stage(world, 20);
  for (int level = 0; level < 3; ++level) {
    // The same seed each time, at x = -1, 0 and 1, so that the three differ only in their level of
    // detail.
    GameObject& p = Person(world, 7, {(level - 1) * 1.0f, 0, 0}, 180);
    if (auto* levels = p.GetComponent<render::LodGroup>()) {
      levels->suspended = true;  // a still of each level, whatever the distance
      levels->Show(level);
    }
  }
  camera.transform().SetPosition({0, 1.4f, -5});
  camera.transform().LookAt({0, 0.9f, 0});
}

}  // namespace

void RegisterPeopleGalleryScenes(SceneManager& scenes) {
  scenes.RegisterScene("people-gallery", BuildCrowd);
  scenes.RegisterScene("people-gallery/face", BuildFace);
  // The lambdas are there to supply fromFront; the other builders take just the world and are
  // registered directly.
  scenes.RegisterScene("people-gallery/weapons", [](World& w) { BuildWeapons(w, false); });
  scenes.RegisterScene("people-gallery/weapons-front", [](World& w) { BuildWeapons(w, true); });
  scenes.RegisterScene("people-gallery/levels", BuildLevels);
}

}  // namespace velorand::content
