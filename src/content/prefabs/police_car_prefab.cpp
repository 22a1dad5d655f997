#include "content/prefabs/police_car_prefab.h"

#include <algorithm>
#include <cmath>

#include "content/art/car_meshes.h"
#include "content/art/gadget_sounds.h"
#include "content/prefabs/car_detail_levels.h"
#include "content/prefabs/car_prefab.h"
#include "game/city/police_pursuit.h"
#include "game/customization/customizeation_v3.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/car/car_ai_controller.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_player_input.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/render/contact_shadow.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

// ------------------------------------------------------------------------------------ StreetGrid

namespace {

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

int Nearest(float value, float pitch, int blocks) {
  return std::clamp(static_cast<int>(std::lround(value / pitch + blocks / 2.0f)), 0, blocks);
}

// Whether the segment a-b (on the ground plane) passes through the square of half size h about c.
bool SegmentHitsSquare(Vector3 a, Vector3 b, Vector3 c, float h) {
  float t0 = 0, t1 = 1;
  const float from[2] = {a.x - c.x, a.z - c.z};
  const float d[2] = {b.x - a.x, b.z - a.z};
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(d[k]) < 1e-6f) {
      if (std::fabs(from[k]) > h) return false;
      continue;
    }
    float u0 = (-h - from[k]) / d[k], u1 = (h - from[k]) / d[k];
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool StreetGrid::Clear(Vector3 a, Vector3 b) const {
  // A little inside the kerbs, so that a line down the middle of a street counts as clear.
  const float half = (pitch - roadWidth) / 2 - 0.5f;
  for (int i = 0; i < blocksX; ++i)
    for (int j = 0; j < blocksZ; ++j) {
      Vector3 centre{(i - (blocksX - 1) / 2.0f) * pitch, 0, (j - (blocksZ - 1) / 2.0f) * pitch};
      if (SegmentHitsSquare(a, b, centre, half)) return false;
    }
  return true;
}

Vector3 StreetGrid::OntoStreet(Vector3 p) const {
  const float halfX = blocksX * pitch / 2, halfZ = blocksZ * pitch / 2;
  if (std::fabs(p.x) > halfX + roadWidth / 2 || std::fabs(p.z) > halfZ + roadWidth / 2) return p;
  const float x = RoadX(Nearest(p.x, pitch, blocksX)), z = RoadZ(Nearest(p.z, pitch, blocksZ));
  const float dx = std::fabs(p.x - x), dz = std::fabs(p.z - z);
  if (dx <= roadWidth / 2 || dz <= roadWidth / 2) return p;
  return dx < dz ? Vector3{x, p.y, p.z} : Vector3{p.x, p.y, z};
}

Vector3 StreetGrid::OntoStreetAwayFrom(Vector3 p, Vector3 other) const {
  Vector3 nearest = OntoStreet(p);
  if (nearest == p) return p;
  const float x = RoadX(Nearest(p.x, pitch, blocksX)), z = RoadZ(Nearest(p.z, pitch, blocksZ));
  const Vector3 ontoX{x, p.y, p.z}, ontoZ{p.x, p.y, z};  // onto the street along z, or along x
  const bool otherOnX = std::fabs(other.x - x) <= roadWidth / 2;
  const bool otherOnZ = std::fabs(other.z - z) <= roadWidth / 2;
  if (otherOnX && !otherOnZ) return ontoZ;
  if (otherOnZ && !otherOnX) return ontoX;
  return nearest;
}

Vector3 StreetGrid::NextAim(Vector3 from, Vector3 goal) const {
  // One leg of a route with at most one turn per junction: along the street the car is on, to the
  // junction with the street nearest the goal.
  auto leg = [this](Vector3 p, Vector3 g) {
    if (Clear(p, g)) return g;
    Vector3 onto = OntoStreet(p);
    if (Flat(onto - p).SqrMagnitude() > 1e-4f) return onto;
    const float halfX = blocksX * pitch / 2, halfZ = blocksZ * pitch / 2;
    if (std::fabs(p.x) > halfX + roadWidth / 2 || std::fabs(p.z) > halfZ + roadWidth / 2)
      return Vector3{std::clamp(p.x, -halfX, halfX), p.y, std::clamp(p.z, -halfZ, halfZ)};  // the ring road
    const int i = Nearest(p.x, pitch, blocksX), j = Nearest(p.z, pitch, blocksZ);
    const int gi = Nearest(g.x, pitch, blocksX), gj = Nearest(g.z, pitch, blocksZ);
    const bool alongZ = std::fabs(p.x - RoadX(i)) <= roadWidth / 2;
    const bool alongX = std::fabs(p.z - RoadZ(j)) <= roadWidth / 2;
    if (alongZ && !alongX) return Vector3{RoadX(i), p.y, RoadZ(gj)};
    if (alongX && !alongZ) return Vector3{RoadX(gi), p.y, RoadZ(j)};
    if (gi == i && gj == j) return OntoStreet(g);
    if (gi != i && (gj == j || std::fabs(g.x - p.x) >= std::fabs(g.z - p.z)))
      return Vector3{RoadX(gi), p.y, RoadZ(j)};
    return Vector3{RoadX(i), p.y, RoadZ(gj)};
  };
  Vector3 aim = leg(from, goal);
  // Close to a junction, look past it so the car turns through it instead of stopping at it, unless
  // that would cut the corner of a block.
  if (aim != goal && Vector3::Distance(Flat(from), Flat(aim)) < 14) {
    Vector3 past = leg(aim, goal);
    if (Clear(from, past)) aim = past;
  }
  return aim;
}

namespace {

// ---------------------------------------------------------------------------------- the pursuit

// Steers the car's AI driver at the player's car along the streets: every few steps it moves the
// point the driver chases to the next junction of the route, or onto the player once in plain view.
class StreetPursuit : public Component {
 public:
  StreetGrid grid;
  float reactionSeconds = 1.5f;  // a newly called car takes a moment before it sets off

  void Start() override {
    // Put where the spawner asked, which may be inside a block: out onto the nearest street.
    Vector3 at = transform().position();
    const car::CarController* player = car::CarSceneManager::Instance().activePlayerVehicle();
    Vector3 street =
        player ? grid.OntoStreetAwayFrom(at, player->transform().position()) : grid.OntoStreet(at);
    if (street != at) transform().SetPosition(street + Vector3{0, 0.3f, 0});
    GameObject& aim = world().CreateObject("PursuitAim");
    aim_ = &aim;
    aim.transform().SetPosition(street);
    if (auto* ai = gameObject().GetComponent<car::CarAIController>()) ai->target = &aim.transform();
    StartRoutine(SetOff());
  }

  Routine SetOff() {
    co_await Seconds(reactionSeconds);
    if (auto* ai = gameObject().GetComponent<car::CarAIController>()) ai->SetEnabled(true);
  }

  void FixedUpdate() override {
    if (!aim_ || step_++ % 10 != 0) return;
    const car::CarController* player = car::CarSceneManager::Instance().activePlayerVehicle();
    if (!player) return;
    aim_->transform().SetPosition(grid.NextAim(transform().position(), player->transform().position()));
  }

  void OnDestroy() override {
    if (aim_) world().Destroy(*aim_);
  }

 private:
  Ref<GameObject> aim_;
  long step_ = 0;
};

// Iranian police cars are white Peugeots with a blue stripe.
constexpr CarModel kPoliceModel = {"پلیس",
                                   "POLICE",
                                   "0",
                                   180,
                                   BodyKind::kSedan,
                                   4.4f,
                                   1.7f,
                                   1.05f,
                                   0.31f,
                                   Color::Rgb(245, 246, 248),
                                   Color::Rgb(20, 60, 160),
                                   {1150, 12.5f, 0.88f, 1.0f},
                                   {BodyStyle::kSedan, 0.50f, 0.20f, 0.25f}};

const CarMeshes& PoliceMeshes() {
  static const CarMeshes meshes = BuildCarMeshes(kPoliceModel);
  return meshes;
}

// A flare: a glowing lens and the coloured light it throws around the car.
GameObject& Flare(GameObject& bar, const char* name, Color color, float x, const render::MeshPtr& lens) {
  World& world = bar.world();
  GameObject& flare = world.CreateObject(name, &bar.transform());
  auto glow = render::Material::Colored(color);
  glow->SetColor(render::Material::kEmissionColor, color);
  for (float side : {-1.0f, 1.0f}) {
    GameObject& piece = world.CreateObject("Lens", &flare.transform());
    piece.transform().SetLocalPosition({x * side, 0.09f, 0});
    piece.AddComponent<render::MeshRenderer>(lens, glow);
  }
  GameObject& lamp = world.CreateObject("Light", &flare.transform());
  lamp.transform().SetLocalPosition({0, 0.4f, 0});
  auto& light = lamp.AddComponent<render::Light>();
  light.type = render::LightType::kPoint;
  light.color = color;
  light.intensity = 2.5f;
  light.range = 14;
  light.nightOnly = true;  // by day the lenses only glow
  flare.SetActive(false);
  return flare;
}

void DressPolice(GameObject& root, const StreetGrid& grid) {
  World& world = root.world();
  auto* car = root.GetComponent<car::CarController>();
  const CarMeshes& meshes = PoliceMeshes();
  const CarModel& m = kPoliceModel;
  root.tag = "Police";

  // The stripe along both flanks, between the arches at the doors' middle height.
  const CarFrame& f = meshes.frame;
  const float frontAxle = meshes.wheelPositions[0].z, rearAxle = meshes.wheelPositions[2].z;
  std::vector<render::meshes::MergeItem> stripes;
  const float archClear = m.wheelRadius + 0.1f;  // the stripe stops short of the wheel arches
  auto side = render::meshes::Box({0.04f, 0.14f, frontAxle - rearAxle - 2 * archClear});
  for (float x : {-m.width / 2, m.width / 2})
    stripes.push_back({side.get(),
                       Matrix4x4::TRS({x, (f.clearance + f.belt) / 2 + 0.06f, (frontAxle + rearAxle) / 2}, {},
                                      Vector3::One()),
                       Color::Rgb(20, 60, 160)});
  GameObject& livery = world.CreateObject("Livery", &root.transform());
  livery.AddComponent<render::MeshRenderer>(render::meshes::Merge(stripes),
                                            render::Material::Colored(Color::White()));

  // The light bar on the roof: a dark base with a red flare on the left and a blue one on the right.
  GameObject& bar = world.CreateObject("LightBar", &root.transform());
  bar.transform().SetLocalPosition(meshes.frame.mounts.roof + Vector3{0, 0.06f, 0});
  bar.AddComponent<render::MeshRenderer>(render::meshes::RoundedBox({1.25f, 0.12f, 0.32f}, 0.04f, 1),
                                         render::Material::Colored(Color::Rgb(30, 30, 34)));
  auto lens = render::meshes::RoundedBox({0.5f, 0.12f, 0.28f}, 0.04f, 1);
  auto& siren = root.AddComponent<game::Police_AI_siren>();
  GameObject& red = Flare(bar, "RedFlares", Color::Rgb(255, 30, 30), 0.0f, lens);
  GameObject& blue = Flare(bar, "BlueFlares", Color::Rgb(40, 90, 255), 0.0f, lens);
  red.transform().SetLocalPosition({-0.32f, 0, 0});
  blue.transform().SetLocalPosition({0.32f, 0, 0});
  blue.SetActive(true);
  siren.RedFlares = &red;
  siren.BlueFlares = &blue;

  // The wail for the first 15 s, then the quicker yelp, taking turns.
  const audio::AudioClipPtr& wail = PoliceWail();
  const audio::AudioClipPtr& yelp = PoliceYelp();
  siren.Siren1 = wail;
  siren.Siren2 = yelp;
  auto& source = root.AddComponent<audio::AudioSource>();
  source.SetClip(wail);
  source.loop = true;
  source.spatial = true;
  source.minDistance = 8;
  source.maxDistance = 250;

  // Not the player's car: it keeps its livery instead of taking the player's saved look, and nothing
  // that looks for the player's car by its look applier finds it.
  DropLookApplier(root);
  // Far off, the simpler body levels with the livery; the light bar stays in view at every distance.
  if (Transform* visuals = root.transform().Find("Visuals"); visuals && car)
    if (Transform* body = visuals->Find("BodyMesh"))
      if (auto* paint = body->gameObject().GetComponent<render::MeshRenderer>();
          paint && !paint->materials.empty())
        AddCarDetailLevels(meshes, root, visuals->gameObject(), *car, paint->materials[0], nullptr,
                           {&livery});

  // Driven by the package's AI, never by the player's keys.
  if (auto* keys = root.GetComponent<car::CarPlayerInput>()) keys->SetEnabled(false);
  if (car) {
    car->canControl = true;
    car->runEngineAtAwake = true;
  }
  auto& ai = root.AddComponent<car::CarAIController>();
  ai.mode = car::CarAIController::Mode::kChaseTarget;
  ai.targetSpeed = 95;
  ai.stopDistance = 7;
  ai.avoidCars = true;   // round the traffic, not through it
  ai.SetEnabled(false);  // the pursuit sets it off
  root.AddComponent<StreetPursuit>().grid = grid;
  minimap::AddMarker(root, minimap::MarkerIcon::kPolice, Color::Clear(), 12);
  // Part of the crowd on the streets: a patch on the road rather than a caster in the sun's map.
  render::CastContactShadow(root, m.width * 1.45f, m.length * 1.25f).lift = 0.12f;  // over the settled root
}

}  // namespace

// Shows only the first variant of a part list: the applier that would choose among them is dropped.
void ShowFirstOnly(const Ref<GameObject>& list) {
  if (!list) return;
  Transform& t = list->transform();
  for (int k = 0; k < t.childCount(); ++k)
    t.GetChild(k)->gameObject().SetActive(k == 0);
}

void DropLookApplier(GameObject& root) {
  if (auto* look = root.GetComponent<game::Customizeation_V3>()) {
    // The stock look, as a fresh car's applier shows it: the first of every part list, the stock
    // exhaust, no emoji.
    for (const Ref<GameObject>& list :
         {look->Spoilers, look->Hoods, look->Roofs, look->BokselBands, look->Covers, look->AvizAyneh,
          look->PolicyLightParent, look->CargoBars, look->Egzozs})
      ShowFirstOnly(list);
    if (look->Egzozs) look->Egzozs->SetActive(false);
    if (look->Default_Exhust) look->Default_Exhust->SetActive(true);
    if (look->Emoji) look->Emoji->gameObject().SetActive(false);
    look->SetEnabled(false);
    root.world().Destroy(*look);
  }
}

TemplateRef MakePoliceCarPrefab(const StreetGrid& grid) {
  TemplateRef body = MakeCarPrefab(kPoliceModel, "PoliceBody", CarRole::kShowroom);
  return MakeTemplate("PoliceCar", [body, grid](GameObject& root) {
    body->build(root);
    DressPolice(root, grid);
  });
}

}  // namespace velorand::content
