/*
 * Turns a map package into a playable scene. Registration only stores a builder under the
 * package's file name; loading that scene reads the package, checks it against the budget and
 * builds either a refusal screen or the map. The map builder works from one read-only description,
 * merges static shapes into a few meshes by material, and collects spawn, bounds and lamps in a
 * CityPlaces. That result then feeds the city play and services steps, while traffic takes the
 * road list directly. The HUD is looked up only after the play step has run.
 */
#include "content/scenes/map_scene.h"

#include <cmath>
#include <random>

#include "content/maps/map_budget.h"
#include "content/maps/map_package.h"
#include "content/scenes/city_builder.h"
#include "content/scenes/city_on_foot.h"
#include "content/scenes/city_services_scene.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/road_traffic.h"
#include "content/scenes/scene_kit.h"
#include "game/maps/map_list.h"
#include "game/shell/scene_flow.h"
#include "platform/core/log.h"
#include "platform/net/web_image.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/graphics.h"

namespace velorand::content {

namespace {

using render::MeshPtr;
namespace meshes = render::meshes;

// Also the floor level for lawns, park trees and buildings, so a change here moves them all
// together.
constexpr float kPavementHeight = 0.15f;
constexpr float kSeaFloor = -3;
constexpr float kPi = 3.14159265f;

// The heading is in degrees about the vertical axis; 0 leaves a shape's length along z and 90
// turns it along x.
Matrix4x4 At(Vector3 position, float headingDeg = 0, Vector3 scale = Vector3::One()) {
  return Matrix4x4::TRS(position, Quaternion::Euler(0, headingDeg, 0), scale);
}

float Smooth(float t) {
  // A cosine falloff: 1 at t = 0, 0.5 at t = 0.5 and 0 from t = 1 on. It is level at both ends, so
  // hilltops and rims show no crease.
  return 0.5f + 0.5f * std::cos(kPi * std::clamp(t, 0.0f, 1.0f));
}

// The ground's height: hills raise it, water areas sink it to the sea floor with a sloping shore.
float GroundHeight(const MapDescription& map, float x, float z) {
  float h = 0;
  for (const MapHill& hill : map.hills) {
    float d = std::hypot(x - hill.center.x, z - hill.center.y);
    // Overlapping hills add up. A hill 10 high with radius 40 gives 5 at distance 20. The test
    // before the division also keeps a zero radius out of it.
    if (d < hill.radius) h += hill.height * Smooth(d / hill.radius);
  }
  for (const MapWater& w : map.water) {
    const float shore = 6;
    // Distance outside the rectangle along x, and 0 between its sides. Together with dz it gives
    // the distance to the nearest point of the area, which rounds the shore at the corners.
    float dx = std::max({w.min.x - x, x - w.max.x, 0.0f});
    float dz = std::max({w.min.y - z, z - w.max.y, 0.0f});
    float outside = std::hypot(dx, dz);
    // Inside the area the ground lies at -3, and 3 units outside it at -1.5. Taking the minimum
    // lets water win where a hill overlaps it.
    if (outside < shore) h = std::min(h, kSeaFloor * Smooth(outside / shore));
  }
  return h;
}

// Holds references, not copies: world, package and budget must outlive the builder, and map is
// simply the package's own description.
struct MapBuilder {
  World& world;
  const MapPackage& package;
  const MapDescription& map;
  const MapBudget& budget;
  CityPieces pieces;
  std::mt19937 rng;

  MapBuilder(World& w, const MapPackage& p, const MapBudget& b, uint32_t seed)
      : world(w), package(p), map(p.map), budget(b), pieces(w, "Map", seed), rng(seed) {}

  Transform* Root() { return &pieces.root().transform(); }
  // lo must not exceed hi, as the distribution requires. Every call advances the shared generator,
  // so an added or reordered draw shifts all later positions of the same map.
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

  void Ground() {
    const float size = map.groundSize;
    // Flat ground needs few cells; hills or water need a fine grid to show their slopes. The value
    // 8 is also tested below to choose the collider, so change both places together.
    const int cells = map.hills.empty() && map.water.empty() ? 8 : 96;
    auto mesh = meshes::Grid(size, size, cells, cells, size / 20);
    // Ground lies 0.02 below its computed height. Road boxes are 0.04 thick and centred on 0, so
    // their undersides meet flat ground at -0.02 and their tops stay clear of it.
    for (Vector3& p : mesh->positions)
      p.y = GroundHeight(map, p.x, p.z) - 0.02f;
    // These normals belong to the flat grid and no longer fit the moved vertices, so they go
    // before the mesh is finished.
    mesh->normals.clear();
    mesh->Finish();
    auto material = render::Material::Colored(map.groundColor);
    if (auto it = package.images.find(map.groundTexture); it != package.images.end()) {
      // A small compressed picture can unpack into a huge one, so the budget's side and pixel
      // limits are passed to the decoder itself.
      net::DecodeLimits limits;
      limits.maxSide = budget.maxTextureSide;
      limits.maxPixels = budget.maxTexturePixels;
      if (auto texture = net::DecodeTexture(it->second, limits)) {
        // Repeating lets the picture tile over the ground where texture coordinates pass 1,
        // instead of smearing its edge pixels.
        texture->wrap = render::WrapMode::kRepeat;
        material->SetTexture("_MainTex", texture);
      } else {
        log::Warning("The map's ground picture cannot be read; the ground stays plain");
      }
    }
    GameObject& ground = pieces.Static("Ground", mesh, material, Root());
    if (cells == 8) {
      // The box is 1 thick and centred at -0.52, so its top is at -0.02, level with the drawn
      // ground.
      pieces.BoxCollider(Root(), {0, -0.52f, 0}, {size, 1, size}, "GroundCollider");
    } else {
      // Uneven ground collides with the very triangles that are drawn. The vertices are taken
      // after the heights were applied; taken earlier, they would describe a flat plane.
      auto& collider = ground.AddComponent<MeshCollider>();
      collider.vertices = mesh->positions;
      collider.indices = mesh->indices;
    }
    // A low wall round the edge keeps cars on the map.
    std::vector<meshes::MergeItem> walls;
    // Merge items hold raw mesh pointers, so both shapes must stay in scope until Merge has read
    // them. Each one serves two opposite walls.
    auto side = meshes::Box({size, 1.2f, 1});
    auto end = meshes::Box({1, 1.2f, size});
    const float half = size / 2;
    for (float s : {-1.0f, 1.0f}) {
      walls.push_back({side.get(), At({0, 0.6f, s * half}), Color::Rgb(170, 170, 165)});
      walls.push_back({end.get(), At({s * half, 0.6f, 0}), Color::Rgb(170, 170, 165)});
      // The drawn wall is 1.2 high, but its collider spans from -1 to 5, so a car that leaves the
      // ground is still stopped.
      pieces.BoxCollider(Root(), {0, 2, s * half}, {size, 6, 1}, "EdgeWall");
      pieces.BoxCollider(Root(), {s * half, 2, 0}, {1, 6, size}, "EdgeWall");
    }
    pieces.Static("EdgeWalls", meshes::Merge(walls), pieces.materials().plain, Root());
  }

  void Water() {
    if (map.water.empty()) return;
    std::vector<meshes::MergeItem> items;
    // Owns the meshes that the items point to until the merge. When the vector grows it moves the
    // pointers, not the meshes, so earlier items stay valid.
    std::vector<MeshPtr> keep;
    for (const MapWater& w : map.water) {
      Vector2 size = w.max - w.min, centre = (w.max + w.min) * 0.5f;
      // The extra 12 is 6 on each side, the same as the shore width in GroundHeight, so the sheet
      // reaches to where the ground starts to sink. Change the two together.
      keep.push_back(meshes::Box({size.x + 12, 0.05f, size.y + 12}));
      items.push_back({keep.back().get(), At({centre.x, w.level, centre.y}), Color::Rgb(40, 110, 170)});
    }
    pieces.Static("Water", meshes::Merge(items), pieces.materials().plain, Root());
  }

  void Roads() {
    std::vector<meshes::MergeItem> roads, marks;
    std::vector<MeshPtr> keep;
    auto dash = meshes::Box({0.18f, 0.045f, 3});
    for (const MapRoad& r : map.roads) {
      Vector2 d = r.to - r.from;
      float length = d.Magnitude();
      // Skips points and tiny stubs, which also keeps a zero length out of the division that
      // places the dashes.
      if (length < 0.5f) continue;
      // x comes first because headings count from the z axis: a road along +z gets 0 and one along
      // +x gets 90. The y of a map's 2D point is z in the world.
      float heading = std::atan2(d.x, d.y) * 180 / kPi;
      Vector2 mid = (r.from + r.to) * 0.5f;
      // Each segment runs half a width past its ends so that junctions close.
      keep.push_back(meshes::Box({r.width, 0.04f, length + r.width}));
      roads.push_back({keep.back().get(), At({mid.x, 0, mid.y}, heading)});
      // Dash centres stand 8 apart and keep off the ends. A 40 long road gets five, at -16, -8, 0,
      // 8 and 16 from its middle; a road of 6 or less gets none, hence the empty check below.
      for (float s = -length / 2 + 4; s < length / 2 - 2; s += 8) {
        Vector2 p = mid + d * (s / length);
        // The dash top ends at 0.0275 and the asphalt at 0.02, so the paint shows without
        // flickering against the road.
        marks.push_back({dash.get(), At({p.x, 0.005f, p.y}, heading)});
      }
    }
    if (roads.empty()) return;
    pieces.Static("Roads", meshes::Merge(roads), pieces.materials().asphalt, Root());
    if (!marks.empty()) pieces.Static("LaneMarkings", meshes::Merge(marks), pieces.materials().paint, Root());
  }

  void Blocks() {
    int n = 0;
    for (const MapBlock& b : map.blocks) {
      GameObject& block = world.CreateObject("Block_" + std::to_string(n++), Root());
      block.transform().SetLocalPosition({b.center.x, 0, b.center.y});
      Transform* t = &block.transform();
      pieces.Static("Pavement", meshes::Box({b.size.x, kPavementHeight, b.size.y}),
                    pieces.materials().pavement, t, {0, kPavementHeight / 2, 0});
      pieces.BoxCollider(t, {0, kPavementHeight / 2, 0}, {b.size.x, kPavementHeight, b.size.y},
                         "PavementCollider");
      std::vector<meshes::MergeItem> props;
      if (b.kind == MapBlockKind::kPark) {
        pieces.Static("Lawn", meshes::Box({b.size.x - 6, 0.05f, b.size.y - 6}), pieces.materials().grass, t,
                      {0, kPavementHeight + 0.02f, 0});
        // One tree per 180 square units, held between 3 and 40: a park of 60 by 45 gets 15.
        const int trees = std::clamp(static_cast<int>(b.size.x * b.size.y / 180), 3, 40);
        // Trees keep 5 units from the park's edges. Braces evaluate left to right, so x is drawn
        // before z and the layout repeats for the same seed.
        for (int k = 0; k < trees; ++k)
          pieces.Tree(props, {Uniform(-b.size.x / 2 + 5, b.size.x / 2 - 5), kPavementHeight,
                              Uniform(-b.size.y / 2 + 5, b.size.y / 2 - 5)});
        pieces.Static("Park", meshes::Merge(props), pieces.materials().plain, t);
      }
      std::vector<meshes::MergeItem> buildings;
      std::vector<MeshPtr> keep;
      for (const MapBuilding& h : b.buildings) {
        // Buildings are stored in map coordinates, but the block is their parent, so its centre is
        // subtracted. The height is that of the box's middle: 5.15 for a building 10 high.
        Vector3 at{h.position.x - b.center.x, kPavementHeight + h.size.y / 2, h.position.y - b.center.y};
        keep.push_back(pieces.FacadeBox(h.size));
        buildings.push_back({keep.back().get(), At(at), h.color});
        // A roof slab that overhangs the walls by 0.15 on each side. It sits on top of the box and
        // is left out of the collider.
        keep.push_back(meshes::Box({h.size.x + 0.3f, 0.6f, h.size.z + 0.3f}));
        buildings.push_back(
            {keep.back().get(), At(at + Vector3{0, h.size.y / 2 + 0.3f, 0}), Color::Rgb(120, 115, 110)});
        pieces.BoxCollider(t, at, h.size, "BuildingCollider");
      }
      if (!buildings.empty())
        pieces.Static("Buildings", meshes::Merge(buildings), pieces.materials().facade, t);
    }
  }

  void Props() {
    // Lamp heads are gathered apart from the rest because they use the glowing material and must
    // be switchable as one object at night.
    std::vector<meshes::MergeItem> solid, lamps;
    std::vector<MeshPtr> keep;
    // For boxes whose size is given by the case that asks for them; keep owns each until the
    // merge. Shapes shared by many props are made once below.
    auto box = [&](Vector3 size) {
      keep.push_back(meshes::Box(size));
      return keep.back().get();
    };
    auto palmTrunk = meshes::Cylinder(0.22f, 7, 6);
    auto palmLeaves = meshes::Cone(3.2f, 1.6f, 7);
    auto pole = meshes::Cylinder(0.1f, 7, 6);
    auto arm = meshes::Box({0.1f, 0.1f, 1.6f});
    auto head = meshes::Box({0.5f, 0.18f, 0.8f});
    auto rock = meshes::Sphere(1.4f, 7, 5);
    auto barrel = meshes::Cylinder(0.45f, 1.2f, 10);
    for (const MapProp& p : map.props) {
      const float s = p.scale;
      const Quaternion turn = Quaternion::Euler(0, p.heading, 0);
      // Scales the offset, turns it, then moves it to the prop. At scale 2 and heading 90, an
      // offset of 1 along z lands 2 units along x from the prop.
      auto local = [&](Vector3 offset) { return p.position + turn * (offset * s); };
      switch (p.kind) {
        case MapPropKind::kTree:
          pieces.Tree(solid, p.position);
          pieces.BoxCollider(Root(), p.position + Vector3{0, 1.5f, 0}, {0.5f, 3, 0.5f}, "TreeCollider");
          break;
        case MapPropKind::kPalm:
          solid.push_back({palmTrunk.get(), At(local({0, 3.5f, 0}), p.heading, Vector3::One() * s),
                           Color::Rgb(140, 105, 70)});
          solid.push_back({palmLeaves.get(), At(local({0, 7.4f, 0}), p.heading, Vector3::One() * s),
                           Color::Rgb(60, 140, 60)});
          // This collider is given no heading. The trunk is thin and square, so a turned palm is
          // still covered well enough.
          pieces.BoxCollider(Root(), local({0, 3.5f, 0}), Vector3{0.5f, 7, 0.5f} * s, "PalmCollider");
          break;
        case MapPropKind::kLamp:
          solid.push_back({pole.get(), At(local({0, 3.5f, 0}), p.heading), Color::Rgb(80, 85, 90)});
          solid.push_back({arm.get(), At(local({0, 6.95f, 0.8f}), p.heading), Color::Rgb(80, 85, 90)});
          lamps.push_back({head.get(), At(local({0, 6.85f, 1.5f}), p.heading)});
          pieces.BoxCollider(Root(), local({0, 3.5f, 0}), {0.25f, 7, 0.25f}, "LampCollider");
          break;
        case MapPropKind::kContainer: {
          // The scale is already in the size, so the placement below passes none; passing it again
          // would apply it twice. At scale 2 the box is 12 by 5.2 by 4.8 and its middle is 2.6 up.
          Vector3 size = Vector3{6, 2.6f, 2.4f} * s;
          solid.push_back({box(size), At(p.position + Vector3{0, size.y / 2, 0}, p.heading), p.color});
          // A container is much longer than wide, so its collider has to turn with it and gets an
          // object of its own to carry the rotation.
          GameObject& c = world.CreateObject("ContainerCollider", Root());
          c.transform().SetLocalPosition(p.position + Vector3{0, size.y / 2, 0});
          c.transform().SetLocalRotation(turn);
          c.AddComponent<BoxCollider>().size = size;
          break;
        }
        case MapPropKind::kCrane: {
          Color yellow = Color::Rgb(240, 190, 30);
          for (float x : {-3.0f, 3.0f})
            for (float z : {-3.0f, 3.0f})
              solid.push_back(
                  {box({0.6f, 22, 0.6f}), At(local({x, 11, z}), p.heading, Vector3::One() * s), yellow});
          solid.push_back(
              {box({8, 1.2f, 36}), At(local({0, 22.6f, 6}), p.heading, Vector3::One() * s), yellow});
          solid.push_back({box({4, 3, 4}), At(local({0, 24.5f, -8}), p.heading, Vector3::One() * s),
                           Color::Rgb(60, 60, 65)});
          // Only the four legs get colliders. The beam's underside is 22 up at scale 1, so cars
          // can pass between the legs.
          for (float x : {-3.0f, 3.0f})
            for (float z : {-3.0f, 3.0f})
              pieces.BoxCollider(Root(), local({x, 11, z}), Vector3{0.6f, 22, 0.6f} * s, "CraneLegCollider");
          break;
        }
        case MapPropKind::kRock:
          solid.push_back({rock.get(),
                           At(p.position + Vector3{0, 0.5f * s, 0}, p.heading, Vector3{1.3f, 0.8f, 1} * s),
                           p.color});
          pieces.BoxCollider(Root(), p.position + Vector3{0, 0.5f * s, 0}, Vector3{3, 2, 2.4f} * s,
                             "RockCollider");
          break;
        case MapPropKind::kBarrel:
          solid.push_back(
              {barrel.get(), At(p.position + Vector3{0, 0.6f * s, 0}, 0, Vector3::One() * s), p.color});
          pieces.BoxCollider(Root(), p.position + Vector3{0, 0.6f * s, 0}, Vector3{0.9f, 1.2f, 0.9f} * s,
                             "BarrelCollider");
          break;
        case MapPropKind::kBoat:
          solid.push_back(
              {box({4, 1.6f, 12}), At(local({0, 0.4f, 0}), p.heading, Vector3::One() * s), p.color});
          solid.push_back({box({3, 2, 4}), At(local({0, 2, -2}), p.heading, Vector3::One() * s),
                           Color::Rgb(240, 240, 240)});
          break;
      }
    }
    if (!solid.empty()) pieces.Static("Props", meshes::Merge(solid), pieces.materials().plain, Root());
    if (!lamps.empty()) {
      GameObject& glow =
          pieces.Static("StreetLamps", meshes::Merge(lamps), pieces.materials().lampGlow, Root());
      // Listed so that BuildMapScene can switch the lamps on when the map is a night map.
      pieces.places().nightLights.emplace_back(glow);
    }
  }

  void Places() {
    for (const MapPlace& p : map.places) {
      Vector3 at{p.position.x, 0, p.position.y};
      if (p.kind == MapPlaceKind::kFuelStation) {
        pieces.FuelStation(at);
      } else {
        // Every kind other than a fuel station ends up here, so a new place kind needs its own
        // branch.
        pieces.RepairShop(at);
      }
    }
  }

  CityPlaces Build() {
    Ground();
    Water();
    Roads();
    Blocks();
    Props();
    Places();
    // A reference to the record the steps above have been filling. It is returned by value, so the
    // caller's copy outlives the builder.
    CityPlaces& places = pieces.places();
    places.extent = map.groundSize / 2;
    places.boundary = map.groundSize / 2;  // the edge wall
    // Spawns the player 0.6 above the given point, to settle onto the ground instead of starting
    // inside it.
    places.playerSpawn = map.spawn + Vector3{0, 0.6f, 0};
    places.playerSpawnRotation = Quaternion::Euler(0, map.spawnHeading, 0);
    return places;
  }
};

uint32_t SeedOf(const std::string& text) {
  uint32_t h = 2166136261u;  // FNV-1a: the same map always grows the same trees
  // Bytes are read as unsigned so that letters outside ASCII do not sign-extend and change the
  // hash. The multiplication is meant to wrap at 32 bits.
  for (unsigned char c : text)
    h = (h ^ c) * 16777619u;
  return h;
}

// A screen in place of a map that cannot be played, with one way out.
void BuildRefusedMap(World& world, const char* title, const char* help, const char* buttonName,
                     const char* buttonText, const char* scene) {
  auto& camera = world.CreateObject("MapErrorCamera").AddComponent<render::Camera>();
  camera.clearFlags = render::CameraClear::kSolidColor;
  camera.backgroundColor = {0.06f, 0.07f, 0.1f, 1};
  GameObject& canvas = ui::CreateCanvas(world, "MapErrorCanvas");
  PlacedLabel(canvas, "Title", title, 64, {0.5f, 0.5f}, {0, 120}, {1400, 100}).bold = true;
  PlacedLabel(canvas, "Help", help, 40, {0.5f, 0.5f}, {0, 20}, {1400, 80});
  // The lambda keeps the scene name as a bare pointer, so callers must pass text that lives as
  // long as the button, such as the literals used below. The loader is looked up at the press;
  // without one, the press does nothing.
  PlacedButton(canvas, buttonName, buttonText, {0.5f, 0.5f}, {0, -120}, {420, 100}, [scene] {
    if (auto* loading = FindObjectOfType<game::LoadingScript>()) loading->LoadLevel(scene);
  });
}

}  // namespace

void BuildMapScene(World& world, const std::filesystem::path& package, const MapBudget& budget) {
  std::string error;
  std::optional<MapPackage> read = ReadMapPackage(package, error);
  if (!read) {
    BuildRefusedMap(world, "این نقشه باز نشد",
                    "نقشه را دوباره از فهرست نقشه‌ها بارگیری کن.",
                    "BackToCity", "بازگشت به شهر", "City_v2");
    log::Error("The map cannot be opened: " + package.filename().string() + ": " + error);
    return;
  }
  // Counted from the description before anything is made: a map over the budget would take the
  // game's memory while it is built, so it is not built at all.
  if (auto over = CheckMapBudget(read->map, static_cast<int>(read->images.size()), budget)) {
    BuildRefusedMap(world, "این نقشه برای بازی بیش از حد بزرگ است",
                    "نقشه‌ی دیگری از فهرست نقشه‌ها برگزین.", "BackToGarage",
                    "بازگشت به گاراژ", "Garage");
    log::Error("The map " + package.filename().string() + " is too large to open: " + *over);
    return;
  }
  // The seed comes from the map's title, not its file name, so a renamed package keeps its trees.
  MapBuilder builder(world, *read, budget, SeedOf(read->map.title));
  CityPlaces places = builder.Build();
  BuildCityPlay(world, places);
  BuildMapTraffic(world, read->map.roads);
  auto has = [&](MapPlaceKind kind) {
    return std::any_of(read->map.places.begin(), read->map.places.end(),
                       [kind](const MapPlace& p) { return p.kind == kind; });
  };
  // Without a HUD there is nothing to attach services to, so they are skipped. The two flags
  // report which kinds of place the map really contains.
  if (GameObject* hud = world.Find("HUD"))
    BuildPlaceServices(world, *hud, places, has(MapPlaceKind::kFuelStation), has(MapPlaceKind::kRepairShop));
  HandDrivingHudToCanvas(world);
  if (read->map.night) {
    render::Graphics::Current().ApplyEnvironment(render::Environment::Night());
    for (auto& lamp : places.nightLights)
      if (lamp) lamp->SetActive(true);
  }
}

void RegisterMapScene(SceneManager& scenes, const std::filesystem::path& package) {
  const std::string file = package.filename().string();
  const std::string stem = package.stem().string();
  // Other files are passed over without a message. "Harbor.vexel3d" is checked by its stem
  // "Harbor" but registered under the full file name, which is the name to load it by.
  if (package.extension() != kMapPackageExtension || !game::IsPlainMapName(stem)) return;
  // The path is captured by value because the builder runs later, when the caller's path may be
  // gone. The budget is left at its default.
  scenes.RegisterScene(file, [package](World& world) { BuildMapScene(world, package); });
}

void RegisterMapScenes(SceneManager& scenes, const std::filesystem::path& folder) {
  std::error_code ec;
  // The error code form does not throw: a missing folder sets ec and the loop never starts. An
  // error from the file type test only skips that entry, since the next increment overwrites ec.
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) RegisterMapScene(scenes, it->path());
}

}  // namespace velorand::content
