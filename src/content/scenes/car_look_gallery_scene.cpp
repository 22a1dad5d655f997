/*
 * Registers one scene per entry of a table of views, all built by the same function. Build lights
 * and floors the stage, then either spawns a row of traffic cars or the one garage car chosen in
 * the save, and last places the camera. The views share a cache of car templates, so going from
 * one view to another reuses a car already made.
 */
#include "content/scenes/car_look_gallery_scene.h"

#include <map>
#include <string>
#include <utility>

#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/car_prefab.h"
#include "content/scenes/scene_kit.h"
#include "game/shell/data.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

namespace {

// One row of the table below: the name becomes the end of the scene's name and also selects the
// special cases in Build, so renaming "traffic" or "interior" here must be matched there.
struct View {
  const char* name;
  Vector3 eye, target;
  bool night;
};

// Eyes for a car facing +z at the origin; the interior view is replaced by the car's own seat.
const View kViews[] = {
    {"front", {2.6f, 1.5f, 4.2f}, {0, 0.6f, 0.3f}, false},
    {"rear", {-2.4f, 1.6f, -4.4f}, {0, 0.6f, -0.5f}, false},
    {"side", {4.6f, 1.0f, 0.2f}, {0, 0.55f, 0}, false},
    {"interior", {}, {}, false},
    {"night", {3.2f, 1.4f, 4.0f}, {0, 0.3f, 0}, true},
    {"plate", {0.4f, 0.55f, -3.3f}, {0, 0.3f, -2.0f}, false},
    {"traffic", {0, 3.5f, -9}, {0, 0.5f, 2}, false},
};

// Templates are made once per car and kept for the run, as the game's own are.
const Template& Prefab(const CarModel& model, const std::string& name, CarRole role) {
  // The role is part of the key because one model may be wanted both as a showroom and as a
  // traffic car. Models are told apart by address, so they must stay where they are for the whole
  // run; the name counts only on the first request.
  static std::map<std::pair<const CarModel*, CarRole>, TemplateRef> made;
  TemplateRef& t = made[{&model, role}];
  if (!t) t = MakeCarPrefab(model, name, role);
  return *t;
}

void Build(World& world, const View& view) {
  render::Environment look = view.night ? render::Environment::Night() : render::Environment::Day();
  look.fog = false;
  PlaceSun(world, look);
  GameObject& floor = world.CreateObject("Floor");
  floor.AddComponent<render::MeshRenderer>(
      render::meshes::Grid(40, 40, 1, 1, 8),
      render::Material::Colored(view.night ? Color{0.12f, 0.12f, 0.14f, 1} : Color{0.45f, 0.46f, 0.48f, 1}));
  GameObject& ground = world.CreateObject("Ground");
  // Puts the top of the 1 m box at y = 0, level with the floor; cars spawn 0.1 above it.
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {40, 1, 40};

  GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.fieldOfView = 45;
  camera.nearClipPlane = 0.1f;

  if (std::string(view.name) == "traffic") {
    for (int i = 0; i < 5; ++i) {
      // Steps through the models four at a time, wrapping at the end: 0, 4, 8, 12, 16, or with ten
      // models 0, 4, 8, 2, 6.
      const CarModel& model = CityModels()[i * 4 % CityModels().size()];
      car::SpawnCar(Prefab(model, std::to_string(i * 4), CarRole::kTraffic),
                    {-5.0f + i * 2.5f, 0.1f, 2.0f + (i % 2) * 1.5f}, Quaternion::Euler(0, 180, 0));
    }
  } else {
    const int number = game::DATA::GetInt("CAR_Selected");
    const auto& catalogue = GarageCatalogue();
    // A saved number outside the catalogue, such as -1, shows the first car instead of indexing
    // past the list.
    const int shown = number >= 0 && number < static_cast<int>(catalogue.size()) ? number : 0;
    car::CarController* car =
        car::SpawnCar(Prefab(catalogue[shown], std::to_string(shown), CarRole::kShowroom), {0, 0.1f, 0},
                      Quaternion::Identity());
    if (std::string(view.name) == "interior" && car && car->hoodCamera) {
      // Parented without keeping the world pose, so the offsets below are measured from the seat.
      // The return matters: the fixed placement at the end would pull the camera out of the car.
      cameraObject.transform().SetParent(car->hoodCamera.get(), false);
      cameraObject.transform().SetLocalPosition({0.05f, 0.05f, 0.05f});
      cameraObject.transform().SetLocalEulerAngles({8, 10, 0});
      camera.fieldOfView = 70;
      return;
    }
  }
  cameraObject.transform().SetPosition(view.eye);
  cameraObject.transform().LookAt(view.target);
}

}  // namespace

void RegisterCarLookGalleryScenes(SceneManager& scenes) {
  // The lambda keeps a reference to the table's entry, which is sound because kViews lives for the
  // whole run; looping over copies would leave it dangling when the scene is built later.
  for (const View& view : kViews)
    scenes.RegisterScene(std::string("car-look/") + view.name, [&view](World& world) { Build(world, view); });
}

}  // namespace velorand::content
