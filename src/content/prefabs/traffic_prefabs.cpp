#include "content/prefabs/traffic_prefabs.h"

#include "content/prefabs/car_detail_levels.h"
#include "content/prefabs/car_prefab.h"
#include "game/city/npc_car_function.h"
#include "game/city/npc_functions.h"
#include "game/customization/customizeation_v3.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/render/contact_shadow.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MeshRenderer;

// Traffic cars are not drawn beyond this: further off the fog has them anyway.
constexpr float kCarDrawDistance = 220;
// Metres the contact shadow lies above a car's root, which sinks a little below the road's top.
constexpr float kCarShadowLift = 0.12f;

render::MaterialPtr Charred() {
  static render::MaterialPtr m = Material::Colored(Color::Rgb(34, 30, 28));
  return m;
}

// Smoke, fire and the wreck: shown by the hit receiver as the bullets add up.
void AddDamageLook(GameObject& root, game::Npc_Car_Function& hits, const CarModel& model) {
  World& world = root.world();
  GameObject& smoke = world.CreateObject("ExlosSmoke", &root.transform());
  smoke.transform().SetLocalPosition({0, model.height * 0.8f, model.length * 0.3f});
  auto& s = smoke.AddComponent<render::ParticleSystem>();
  s.settings = render::ParticleSettings::Smoke();
  smoke.SetActive(false);
  hits.ExlosSmoke = &smoke;

  GameObject& fire = world.CreateObject("ExplosFlamor", &root.transform());
  fire.transform().SetLocalPosition({0, model.height * 0.75f, model.length * 0.32f});
  auto& f = fire.AddComponent<render::ParticleSystem>();
  f.settings = render::ParticleSettings::Fire();
  fire.SetActive(false);
  hits.ExplosFlamor = &fire;

  // The wreck: the body burnt black, sitting a little lower, and a bonnet blown off to one side.
  GameObject& rest = world.CreateObject("WreckRest", &root.transform());
  rest.transform().SetLocalPosition({0, -0.12f, 0});
  GameObject& wreck = world.CreateObject("Wreck", &root.transform());
  std::vector<render::meshes::MergeItem> items;
  auto shell = render::meshes::RoundedBox({model.width, model.height * 0.85f, model.length}, 0.15f, 1);
  items.push_back({shell.get(), Matrix4x4::TRS({0, model.height * 0.55f, 0}, {}, Vector3::One())});
  auto& r = wreck.AddComponent<MeshRenderer>(render::meshes::Merge(items), Charred());
  r.cullDistance = kCarDrawDistance;
  wreck.SetActive(false);
  hits.DestroyedObj.emplace_back(wreck);
  hits.DefaultPosition.emplace_back(rest.transform());
  GameObject& bonnetRest = world.CreateObject("BonnetRest", &root.transform());
  bonnetRest.transform().SetLocalPosition({model.width * 0.9f, 0.05f, model.length * 0.35f});
  bonnetRest.transform().SetLocalEulerAngles({0, 35, 8});
  GameObject& bonnet = world.CreateObject("Bonnet", &root.transform());
  bonnet
      .AddComponent<MeshRenderer>(render::meshes::Box({model.width * 0.8f, 0.05f, model.length * 0.3f}),
                                  Charred())
      .cullDistance = kCarDrawDistance;
  bonnet.SetActive(false);
  hits.DestroyedObj.emplace_back(bonnet);
  hits.DefaultPosition.emplace_back(bonnetRest.transform());

  if (Transform* visuals = root.transform().Find("Visuals"))
    hits.DefaultObj.emplace_back(visuals->gameObject());
  hits.ExplosionPrefab = ExplosionPrefab();
  hits.ExplosionSound = audio::synth::NoiseBurst(1.6f, 2.2f, 0.35f, 7);
}

// At night: the head lamps' glow and a beam that lights the road ahead (the tail lamps glow by
// themselves at night).
void AddNightLights(GameObject& root, game::Npc_Car_Function& hits, const CarModel& model) {
  World& world = root.world();
  GameObject& lights = world.CreateObject("NightLights", &root.transform());
  // The head lamps' glow goes with the night lights rather than with a head-light switch no one
  // works in traffic.
  if (Transform* glow = root.transform().Find("HeadLampGlow")) {
    if (auto* car = root.GetComponent<car::CarController>())
      std::erase_if(car->headLights,
                    [glow](const Ref<GameObject>& o) { return o.get() == &glow->gameObject(); });
    glow->SetParent(&lights.transform(), false);
    glow->gameObject().SetActive(true);
  }
  // One beam per car, thrown on the road ahead from between the lamps: a street of traffic then
  // asks a draw for no more lamps than it can take.
  static const render::MaterialPtr beamLight = [] {
    auto m = Material::Colored({1, 0.95f, 0.82f, 1}, "Projector/Light");
    m->SetFloat(Material::kIntenceVal, 20);
    return m;
  }();
  GameObject& beam = world.CreateObject("Beam", &lights.transform());
  beam.transform().SetLocalPosition({0, model.height * 0.45f, model.length / 2 + 0.3f});
  beam.transform().SetLocalEulerAngles({9, 0, 0});
  auto& projector = beam.AddComponent<render::Projector>();
  projector.material = beamLight;
  projector.fieldOfView = 60;
  projector.farClipPlane = 30;
  projector.intensityScale = 0.1f;
  lights.SetActive(false);
  hits.NightLights = &lights;
}

void DressTraffic(const CarModel& model, GameObject& root) {
  auto& hits = root.AddComponent<game::Npc_Car_Function>();
  root.AddComponent<audio::AudioSource>().playOnAwake = false;
  AddDamageLook(root, hits, model);
  AddNightLights(root, hits, model);
  if (auto* levels = root.GetComponent<CarDetailLevels>()) levels->hits = &hits;
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
    if (r->cullDistance == 0) r->cullDistance = kCarDrawDistance;
  // A patch on the road instead of a place in the sun's shadow map: two dozen cars redrawn into it
  // every frame cost more than the rest of the shadows.
  // Its root rides a few centimetres into the road as the springs settle: the patch sits higher.
  render::CastContactShadow(root, model.width * 1.45f, model.length * 1.25f).lift = kCarShadowLift;
}

}  // namespace

TemplateRef MakeTrafficCarPrefab(const CarModel& model, std::string name) {
  TemplateRef car = MakeCarPrefab(model, name, CarRole::kTraffic);
  const CarModel* m = &model;
  return MakeTemplate(name, [car, m](GameObject& root) {
    car->build(root);
    DressTraffic(*m, root);
  });
}

const std::vector<TemplateRef>& TrafficCarTemplates() {
  static const std::vector<TemplateRef> templates = [] {
    std::vector<TemplateRef> list;
    int i = 0;
    for (const CarModel& m : CityModels())
      list.push_back(MakeTrafficCarPrefab(m, "Traffic" + std::to_string(i++)));
    return list;
  }();
  return templates;
}

void RandomTrafficLook(GameObject& car) {
  // The car-look applier gives AI cars a random look of their own (parts, colours, decal) when it
  // starts; otherwise the paint is picked here.
  if (auto* look = car.GetComponent<game::Customizeation_V3>()) {
    look->isAI = true;
    return;
  }
  // Tehran's streets: white, silver, black and grey cars, a few in colour.
  static const Color paints[] = {Color::Rgb(240, 240, 236), Color::Rgb(236, 236, 232),
                                 Color::Rgb(190, 192, 196), Color::Rgb(160, 162, 166),
                                 Color::Rgb(30, 30, 34),    Color::Rgb(90, 92, 98),
                                 Color::Rgb(150, 30, 30),   Color::Rgb(30, 60, 120),
                                 Color::Rgb(200, 180, 140), Color::Rgb(40, 90, 60)};
  Transform* body = car.transform().Find("Visuals/BodyMesh");
  if (!body) return;
  auto* r = body->gameObject().GetComponent<MeshRenderer>();
  if (!r || !r->material()) return;
  auto paint = std::make_shared<Material>(*r->material());
  paint->SetColor(paints[Random::RangeExclusive(0, 10)]);
  r->SetMaterial(paint);
}

void DressPedestrian(GameObject& pedestrian) {
  static const std::vector<audio::AudioClipPtr> men = {audio::synth::SirenSweep(420, 700, 0.5f, 1.0f, 0.45f),
                                                       audio::synth::SirenSweep(380, 620, 0.7f, 1.4f, 0.45f)};
  static const std::vector<audio::AudioClipPtr> women = {
      audio::synth::SirenSweep(800, 1300, 0.45f, 0.9f, 0.4f),
      audio::synth::SirenSweep(900, 1500, 0.6f, 1.2f, 0.4f)};
  auto& npc = pedestrian.AddComponent<game::Npc_Functions>();
  if (Transform* hips = pedestrian.transform().Find("Hips")) npc.Hips = hips;
  auto* figure = pedestrian.GetComponent<traffic::PedestrianFigure>();
  npc.Woman = figure && figure->woman;
  npc.ScreamSoundsMan = men;
  npc.ScreamSoundsWoman = women;
  render::CastContactShadow(pedestrian, 0.85f, 0.7f);
}

TemplateRef ExplosionPrefab() {
  static TemplateRef t = MakeTemplate("Explosion", [](GameObject& root) {
    World& world = root.world();
    auto burst = [](render::ParticleSettings s, int count) {
      s.looping = false;
      s.duration = 0.2f;
      s.burst = count;
      return s;
    };
    auto fire = render::ParticleSettings::Fire();
    fire.speedMin = 3;
    fire.speedMax = 8;
    fire.sizeStart = 1.2f;
    fire.sizeEnd = 3.5f;
    fire.coneAngle = 70;
    root.AddComponent<render::ParticleSystem>().settings = burst(fire, 60);
    GameObject& smoke = world.CreateObject("Smoke", &root.transform());
    auto s = render::ParticleSettings::Smoke();
    s.sizeStart = 1.5f;
    s.sizeEnd = 6;
    s.lifetimeMax = 4;
    smoke.AddComponent<render::ParticleSystem>().settings = burst(s, 40);
    GameObject& flash = world.CreateObject("Flash", &root.transform());
    flash.transform().SetLocalPosition({0, 2, 0});
    auto& light = flash.AddComponent<render::Light>();
    light.color = {1, 0.6f, 0.25f, 1};
    light.intensity = 4;
    light.range = 25;
    world.Destroy(flash, 0.4f);
    world.Destroy(root, 5);
  });
  return t;
}

}  // namespace velorand::content
