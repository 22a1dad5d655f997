#include "content/prefabs/car_prefab.h"

#include <map>

#include "content/art/car_look_textures.h"
#include "content/art/car_meshes.h"
#include "content/prefabs/car_detail_levels.h"
#include "content/prefabs/car_look_prefab.h"
#include "game/customization/customizeation_v3.h"
#include "game/garage/car_selection.h"
#include "game/settings/car_damage_setting.h"
#include "game/shell/data.h"
#include "platform/packages/car/brake_lamps.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_drivetrain.h"
#include "platform/packages/car/car_engine_sound.h"
#include "platform/packages/car/car_player_input.h"
#include "platform/packages/car/car_wheel.h"
#include "platform/packages/car/deformable_mesh.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/rigid_batch.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MeshRenderer;

// Body meshes are built once per model and shared; a car that gets dented takes its own copy.
const CarMeshes& MeshesOf(const CarModel& model) {
  static std::map<const CarModel*, CarMeshes> cache;
  auto it = cache.find(&model);
  if (it == cache.end()) it = cache.emplace(&model, BuildCarMeshes(model)).first;
  return it->second;
}

render::CubeMapPtr ShowroomReflection() {
  return LookTextures().reflections[0];
}

// Keeps the drawn body in step with the dents of the car's deformable body.
class DentedBody : public Component {
 public:
  Ref<car::DeformableMesh> source;
  Ref<MeshRenderer> target;

  void LateUpdate() override {
    if (!source || !target || source->version() == seen_) return;
    seen_ = source->version();
    if (!ownCopy_) {
      target->mesh = std::make_shared<render::Mesh>(*target->mesh);
      target->mesh->gpu = {};
      ownCopy_ = true;
    }
    target->mesh->positions = source->vertices();
    target->mesh->normals.clear();
    target->mesh->Finish();
  }

 private:
  long seen_ = 0;
  bool ownCopy_ = false;
};

// Drag coefficients by the body's shape.
float DragCoefficient(BodyKind body) {
  switch (body) {
    case BodyKind::kHatchback:
      return 0.34f;
    case BodyKind::kSedan:
      return 0.32f;
    case BodyKind::kCoupe:
      return 0.30f;
    case BodyKind::kSuv:
      return 0.40f;
    case BodyKind::kPickup:
      return 0.45f;
    case BodyKind::kSupercar:
      return 0.33f;
  }
  return 0.35f;
}

car::CarDefinition DefinitionOf(const CarModel& m, const CarMeshes& meshes) {
  constexpr float kAirDensity = 1.2f;  // kg/m³
  car::CarDefinition d;
  const CarHandling& h = m.handling;
  d.mass = h.mass;
  d.bodySize = {m.width, m.height, m.length};
  d.bodyCenter = {0, m.wheelRadius * 0.55f + m.height / 2, 0};
  d.centerOfMass = {0, m.wheelRadius + 0.1f, 0.05f};
  d.wheelRadius = m.wheelRadius;
  d.frontAxle = meshes.wheelPositions[0].z;
  d.rearAxle = meshes.wheelPositions[2].z;
  d.frontTrack = meshes.wheelPositions[1].x - meshes.wheelPositions[0].x;
  d.rearTrack = d.frontTrack;
  d.suspensionDistance = 0.3f;
  d.wheelMountHeight = m.wheelRadius + d.suspensionDistance / 2;
  d.maxspeed = m.topSpeed;
  d.drive = m.body == BodyKind::kSuv || m.body == BodyKind::kSupercar ? car::DriveType::kAllWheels
            : m.body == BodyKind::kCoupe                              ? car::DriveType::kRearWheels
                                                                      : car::DriveType::kFrontWheels;
  d.frontGrip = h.grip;
  d.rearGrip = h.grip * 1.05f;
  d.brakeTorque = h.brakeG * h.mass * car::kGravity * m.wheelRadius / 4;
  // The frontal area: most of the width times the height from the road to the roof.
  float frontalArea = 0.85f * m.width * (m.height + m.wheelRadius * 0.55f);
  d.airDrag = 0.5f * kAirDensity * DragCoefficient(m.body) * frontalArea;
  d.engineTorque = car::EngineTorqueFor(d, h.zeroTo100);
  d.hoodCameraPosition = meshes.hoodCamera;
  return d;
}

void Dress(const CarModel& model, CarRole role, GameObject& root, car::CarController& car) {
  World& world = root.world();
  const CarMeshes& meshes = MeshesOf(model);

  GameObject& visuals = world.CreateObject("Visuals", &root.transform());
  // The body, glass, trim and chosen look parts keep still on the car: drawn merged per material.
  visuals.AddComponent<render::RigidBatch>();
  // The paint's colour comes from the car's look (the applier sets it from the save at start).
  auto paint = Material::Colored(model.paint);
  paint->name = "BodyPaint";
  paint->SetCubeMap("_ReflectionMap", ShowroomReflection());
  paint->SetFloat("_ReflectionStrength", 0.3f);
  paint->SetFloat("_Glossiness", 0.8f);
  GameObject& body = world.CreateObject("BodyMesh", &visuals.transform());
  auto& bodyRenderer = body.AddComponent<MeshRenderer>(meshes.paint, paint);
  auto glass = Material::Colored({0.12f, 0.16f, 0.2f, 0.85f}, "Transparent/Diffuse");
  glass->SetCubeMap("_ReflectionMap", ShowroomReflection());
  glass->SetFloat("_ReflectionStrength", 0.5f);
  auto& windows =
      world.CreateObject("Windows", &visuals.transform()).AddComponent<MeshRenderer>(meshes.glass, glass);
  world.CreateObject("Trim", &visuals.transform())
      .AddComponent<MeshRenderer>(meshes.trim, Material::Colored(Color::White()));
  // Lamps that glow over the trim's lenses: the tail lamps at night and brighter when braking, the
  // head lamps while the head lights are on. Outside the batch: they change as the car drives.
  auto& tailGlow =
      world.CreateObject("RearLamps", &root.transform())
          .AddComponent<MeshRenderer>(meshes.tailLamps, Material::Colored(Color::White(), "Unlit"));
  tailGlow.castShadows = false;
  auto& brakeLamps = root.AddComponent<car::BrakeLamps>();
  brakeLamps.car = &car;
  brakeLamps.glow = &tailGlow;
  GameObject& headGlow = world.CreateObject("HeadLampGlow", &root.transform());
  headGlow.AddComponent<MeshRenderer>(meshes.headLamps, Material::Colored({1, 0.97f, 0.88f, 1}, "Unlit"))
      .castShadows = false;
  headGlow.SetActive(false);
  car.headLights.emplace_back(headGlow);

  auto& deformable = root.AddComponent<car::DeformableMesh>();
  deformable.SetVertices(meshes.paint->positions);
  auto& dents = body.AddComponent<DentedBody>();
  dents.source = &deformable;
  dents.target = &bodyRenderer;

  auto wheelMaterial = Material::Colored(Color::White());
  // A traffic car comes with its driver; the player's car has the walking character at the wheel, and
  // a showroom car stands empty until the player drives it.
  DressLook(model, meshes, car, {&root, &visuals, &bodyRenderer, &windows, role == CarRole::kTraffic});
  if (role == CarRole::kTraffic) {
    root.GetComponent<game::Customizeation_V3>()->isAI = true;
    AddCarDetailLevels(meshes, root, visuals, car, paint, root.GetComponent<game::Customizeation_V3>());
  }

  // Exhaust flames, shown while boosting.
  GameObject& exhaust = world.CreateObject("ExhaustFlame", &root.transform());
  exhaust.transform().SetLocalPosition(meshes.frame.mounts.rearBumper - Vector3{0, 0, 0.06f});
  exhaust.transform().SetLocalEulerAngles({-90, 0, 0});
  auto& flame = exhaust.AddComponent<render::ParticleSystem>();
  flame.settings = render::ParticleSettings::Flame();
  exhaust.SetActive(false);
  car.exhaustFlames.emplace_back(exhaust);

  // The off-roader's roof bar: two rails the length of the roof on four feet, three cross bars.
  if (model.roofBar) {
    const CarFrame& f = meshes.frame;
    GameObject& bar = world.CreateObject("Taq", &visuals.transform());
    bar.transform().SetLocalPosition(f.mounts.roof + Vector3{0, 0.1f, 0});
    const float railLength = f.roofFront - f.roofRear, railX = model.width * 0.33f;
    std::vector<render::meshes::MergeItem> parts;
    auto rail = render::meshes::Box({0.06f, 0.06f, railLength});
    auto cross = render::meshes::Box({railX * 2 + 0.1f, 0.05f, 0.06f});
    auto foot = render::meshes::Box({0.05f, 0.1f, 0.08f});
    const Color dark{0.15f, 0.15f, 0.16f, 1};
    for (float x : {-railX, railX}) {
      parts.push_back({rail.get(), Matrix4x4::TRS({x, 0, 0}, {}, Vector3::One()), dark});
      for (float z : {-railLength * 0.45f, railLength * 0.45f})
        parts.push_back({foot.get(), Matrix4x4::TRS({x, -0.05f, z}, {}, Vector3::One()), dark});
    }
    for (float z : {-railLength * 0.35f, 0.0f, railLength * 0.35f})
      parts.push_back(
          {cross.get(), Matrix4x4::TRS({0, 0.03f, z}, {}, Vector3::One()), {0.2f, 0.2f, 0.22f, 1}});
    bar.AddComponent<MeshRenderer>(render::meshes::Merge(parts), wheelMaterial);
    root.AddComponent<game::TaqController>().Taq = &bar;
  }

  if (role == CarRole::kTraffic) {
    // Traffic drives itself and keeps quiet: two dozen engines would drown the player's.
    car.canControl = true;
    car.runEngineAtAwake = true;
    return;
  }

  // The effect volume of the settings; a car built with no save open (a tool, a test) plays at full.
  root.AddComponent<car::CarEngineSound>().volume =
      prefs::PreferenceStore::FindCurrent() ? game::DATA::GetFloat("EffectVol") : 1.0f;

  if (role == CarRole::kPlayer) {
    root.tag = "Player";
    root.AddComponent<game::CarDamageSetting>();
    car.registerAsPlayerVehicle = true;
    car.headLightsAtNight = true;
    car.canControl = true;
    car.runEngineAtAwake = true;
  } else {
    car.canControl = false;
    car.runEngineAtAwake = false;
  }
  // Drives whichever car is the player's: a showroom car only once the garage hands it over.
  root.AddComponent<car::CarPlayerInput>();
}

}  // namespace

car::CarDefinition CarDefinitionOf(const CarModel& model) {
  return DefinitionOf(model, MeshesOf(model));
}

TemplateRef MakeCarPrefab(const CarModel& model, std::string name, CarRole role) {
  const CarMeshes& meshes = MeshesOf(model);
  const CarModel* m = &model;
  return car::MakeCarTemplate(
      std::move(name), DefinitionOf(model, meshes),
      [m, role](GameObject& root, car::CarController& car) { Dress(*m, role, root, car); });
}

}  // namespace velorand::content
