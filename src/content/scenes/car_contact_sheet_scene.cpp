#include "content/scenes/car_contact_sheet_scene.h"

#include <map>
#include <string>

#include "content/art/car_meshes.h"
#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/car_prefab.h"
#include "content/prefabs/police_car_prefab.h"
#include "content/prefabs/traffic_prefabs.h"
#include "content/scenes/scene_kit.h"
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

constexpr int kColumns = 5;
constexpr float kAcross = 5.4f, kAlong = 6.0f;  // metres between the cars' centres
const Quaternion kTurn = Quaternion::Euler(0, 150, 0);

// Shows each car in its catalogue paint: the look applier paints every showroom car from the save's
// one selected look, which would make the sheet a row of twins.
class CataloguePaint : public Component {
 public:
  Color paint;

  void LateUpdate() override {
    for (render::MeshRenderer* r : gameObject().GetComponentsInChildren<render::MeshRenderer>(true))
      if (r->gameObject().name == "BodyMesh" && r->material())
        r->material()->SetColor(render::Material::kBaseColor, paint);
  }
};

void Show(const Template& prefab, const CarModel& model, Vector3 at) {
  car::CarController* car = car::SpawnCar(prefab, at, kTurn);
  if (car) car->gameObject().AddComponent<CataloguePaint>().paint = model.paint;
}

const Template& Showroom(const CarModel& model, int number) {
  static std::map<const CarModel*, TemplateRef> made;
  TemplateRef& t = made[&model];
  if (!t) t = MakeCarPrefab(model, "Sheet" + std::to_string(number), CarRole::kShowroom);
  return *t;
}

render::Camera& Stage(World& world, Vector3 floorSize) {
  render::Environment look = render::Environment::Day();
  look.fog = false;
  PlaceSun(world, look);
  GameObject& floor = world.CreateObject("Floor");
  floor.AddComponent<render::MeshRenderer>(render::meshes::Grid(floorSize.x, floorSize.z, 1, 1, 8),
                                           render::Material::Colored({0.45f, 0.46f, 0.48f, 1}));
  GameObject& ground = world.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {floorSize.x, 1, floorSize.z};
  GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.fieldOfView = 40;
  camera.nearClipPlane = 0.3f;
  return camera;
}

void BuildSheet(World& world) {
  const auto& cars = GarageCatalogue();
  const int count = static_cast<int>(cars.size());
  const int rows = (count + kColumns - 1) / kColumns;
  render::Camera& camera = Stage(world, {80, 1, 80});
  for (int i = 0; i < count; ++i) {
    const float x = (i % kColumns - (kColumns - 1) / 2.0f) * kAcross;
    const float z = (i / kColumns - (rows - 1) / 2.0f) * kAlong;
    Show(Showroom(cars[i], i), cars[i], {x, 0.1f, z});
  }
  // Seen without perspective, so that every car of the sheet is drawn at the same scale.
  camera.orthographic = true;
  camera.orthographicSize = 10.5f;
  camera.nearClipPlane = 1;
  camera.farClipPlane = 200;
  camera.transform().SetPosition({0, 30, -42});
  camera.transform().LookAt({0, 0, 0});
}

// The first cars in each of their levels: a row of full bodies, then the simple and the far
// meshes in the body's paint, as a renderer would draw them from afar.
void BuildLevels(World& world) {
  const auto& cars = GarageCatalogue();
  render::Camera& camera = Stage(world, {60, 1, 40});
  constexpr int kShown = 5;
  for (int i = 0; i < kShown; ++i) {
    const int number = i * 5;
    const CarModel& model = cars[number];
    const float x = (i - (kShown - 1) / 2.0f) * kAcross;
    Show(Showroom(model, number), model, {x, 0.1f, -4});
    const CarMeshes meshes = BuildCarMeshes(model);
    const CarBodyLevel* levels[] = {&meshes.lods.simple, &meshes.lods.far};
    for (int k = 0; k < 2; ++k) {
      GameObject& o = world.CreateObject("Level" + std::to_string(k + 1));
      o.transform().SetPosition({x, 0, 2.5f + k * 6.5f});
      o.transform().SetRotation(kTurn);
      o.AddComponent<render::MeshRenderer>(levels[k]->paint, render::Material::Colored(model.paint));
      GameObject& d = world.CreateObject("Detail", &o.transform());
      d.AddComponent<render::MeshRenderer>(levels[k]->detail, render::Material::Colored(Color::White()));
    }
  }
  camera.transform().SetPosition({0, 16, -22});
  camera.transform().LookAt({0, 0, 1.5f});
}

// The police car in its livery, seen from the front quarter as the garage cars are.
void BuildPolice(World& world) {
  render::Camera& camera = Stage(world, {40, 1, 40});
  static TemplateRef police = MakePoliceCarPrefab(StreetGrid{});
  car::SpawnCar(*police, {0, 0.1f, 0}, Quaternion::Identity());
  camera.transform().SetPosition({3.2f, 1.8f, 5.0f});
  camera.transform().LookAt({0, 0.6f, 0.2f});
}

// A traffic car with its random look seen from `distance` metres through a plain 60 degree lens,
// as the city's camera sees it: the car shows the level its size on screen calls for.
void BuildAtDistance(World& world, float distance) {
  render::Camera& camera = Stage(world, {400, 1, 400});
  camera.fieldOfView = 60;
  camera.farClipPlane = 500;
  static TemplateRef traffic = MakeTrafficCarPrefab(CityModels()[0], "LevelsCar");
  car::SpawnCar(*traffic, {0, 0.1f, 0}, kTurn);
  const Vector3 toCamera = Quaternion::Euler(0, 150, 0) * Vector3{0.6f, 0, 1}.Normalized();
  camera.transform().SetPosition(toCamera * distance + Vector3{0, 1.6f + distance * 0.05f, 0});
  camera.transform().LookAt({0, 0.7f, 0});
}

}  // namespace

void RegisterCarContactSheetScenes(SceneManager& scenes) {
  for (int distance : {6, 24, 30, 40, 72, 92, 120})
    scenes.RegisterScene("car-contact-sheet/at/" + std::to_string(distance),
                         [distance](World& world) { BuildAtDistance(world, static_cast<float>(distance)); });
  scenes.RegisterScene("car-contact-sheet", BuildSheet);
  scenes.RegisterScene("car-contact-sheet/levels", BuildLevels);
  scenes.RegisterScene("car-contact-sheet/police", BuildPolice);
}

}  // namespace velorand::content
