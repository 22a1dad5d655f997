#include "content/scenes/city_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "content/art/scenery_meshes.h"
#include "content/scenes/city_airstrip.h"
#include "content/scenes/city_vehicles.h"
#include "game/vehicles/wind.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/occluder.h"
#include "platform/render/texture.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MaterialPtr;
using render::MeshPtr;
using render::MeshRenderer;
namespace meshes = render::meshes;

// Facades of Tehran: sand, cream, terracotta, white stone, grey concrete, brick.
constexpr Color kFacades[] = {Color::Rgb(214, 196, 160), Color::Rgb(236, 226, 205), Color::Rgb(190, 112, 80),
                              Color::Rgb(230, 230, 225), Color::Rgb(150, 150, 155), Color::Rgb(170, 90, 70),
                              Color::Rgb(200, 180, 140), Color::Rgb(120, 140, 160)};

// A facade of windows: each 64x64 cell of the picture is one storey-high bay with a window in it.
render::TexturePtr WindowTexture() {
  const int size = 256, cell = 64;
  auto t = std::make_shared<render::Texture>(size, size);
  std::mt19937 rng(7);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int cx = x % cell, cy = y % cell;
      bool window = cx > 12 && cx < 52 && cy > 14 && cy < 50;
      bool frame = window && (cx < 15 || cx > 49 || cy < 17 || cy > 47 || cx == 32);
      Color c = Color::White();
      if (frame)
        c = {0.85f, 0.85f, 0.85f, 1};
      else if (window)
        c = {0.28f, 0.36f, 0.45f, 1};
      t->SetPixel(x, y, c);
    }
  t->Apply();
  return t;
}

// Scales a box's texture coordinates so that one picture repeat covers `bay` metres of wall; roofs
// get a plain corner of the picture.
void TileFacade(render::Mesh& mesh, Vector3 size, float bay) {
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vector3 n = mesh.normals[i];
    Vector2& uv = mesh.uvs[i];
    if (std::fabs(n.y) > 0.5f) {
      uv = {0.01f, 0.01f};
    } else {
      float width = std::fabs(n.x) > 0.5f ? size.z : size.x;
      uv = {uv.x * width / (bay * 4), uv.y * size.y / (bay * 4)};
    }
  }
  mesh.Finish();
}

struct Builder {
  World& world;
  const CityLayout& layout;
  CityPlaces places;
  GameObject* root = nullptr;
  std::mt19937 rng;

  MaterialPtr asphalt = Material::Colored(Color::Rgb(58, 60, 64));
  MaterialPtr paint = Material::Colored(Color::Rgb(240, 240, 235));
  MaterialPtr pavement = Material::Colored(Color::Rgb(180, 176, 168));
  MaterialPtr grass = Material::Colored(Color::Rgb(96, 150, 70));
  MaterialPtr facade = std::make_shared<Material>();
  MaterialPtr plain = Material::Colored(Color::White());  // vertex-coloured props
  MaterialPtr lampGlow = Material::Colored(Color::Rgb(255, 236, 190));
  // The park and street trees' crowns, which sway with the city's wind (vertex-coloured like plain).
  MaterialPtr foliage = Material::Colored(Color::White());

  Builder(World& w, const CityLayout& l) : world(w), layout(l), rng(l.seed) {
    facade->SetTexture("_MainTex", WindowTexture());
    lampGlow->SetColor("_EmissionColor", Color::Rgb(120, 110, 80));
  }

  float Pitch() const { return layout.blockSize + 2 * layout.sidewalk + layout.roadWidth; }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }

  GameObject& Static(const char* name, MeshPtr mesh, MaterialPtr material, Transform* parent,
                     Vector3 at = {}) {
    GameObject& o = world.CreateObject(name, parent);
    o.transform().SetLocalPosition(at);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material)).isStatic = true;
    return o;
  }

  // Ground-level surfaces (grass, asphalt, kerbs) only receive shadows: what they would cast is a
  // sliver no player sees, and drawing them into the shadow map costs most of its fill.
  GameObject& Flat(const char* name, MeshPtr mesh, MaterialPtr material, Transform* parent, Vector3 at = {}) {
    GameObject& o = Static(name, std::move(mesh), std::move(material), parent, at);
    o.GetComponent<MeshRenderer>()->castShadows = false;
    return o;
  }

  GameObject& BoxCollider(Transform* parent, Vector3 center, Vector3 size, const char* name = "Collider") {
    GameObject& o = world.CreateObject(name, parent);
    o.transform().SetLocalPosition(center);
    o.AddComponent<velorand::BoxCollider>().size = size;
    return o;
  }

  // A solid piece (trunk, pole) among many on one holder object: one collider each, no object each.
  void Solid(GameObject& holder, Vector3 center, Vector3 size) {
    auto& c = holder.AddComponent<velorand::BoxCollider>();
    c.center = center;
    c.size = size;
  }

  // Origin of block (i, j): the centre of the block between its kerbs.
  Vector3 BlockCentre(int i, int j) const {
    float p = Pitch();
    return {(i - (layout.blocksX - 1) / 2.0f) * p, 0, (j - (layout.blocksZ - 1) / 2.0f) * p};
  }

  void Ground() {
    float size = places.extent * 2 + 600;
    Flat("Ground", meshes::Grid(size, size, 8, 8, 60), grass, &root->transform(), {0, -0.02f, 0});
    BoxCollider(&root->transform(), {0, -0.52f, 0}, {size, 1, size}, "GroundCollider");
  }

  // City-wide meshes are cut into square cells of this many blocks, each culled on its own: only the
  // cells in view are drawn.
  static constexpr int kCellBlocks = 2;

  // The cell of a point (the grid's cells counted from its lower corner), as a key of ordered maps so
  // the cells are built in one order every run.
  std::pair<int, int> CellOf(Vector3 p) const {
    const float cell = kCellBlocks * Pitch();
    const float halfX = layout.blocksX * Pitch() / 2, halfZ = layout.blocksZ * Pitch() / 2;
    const int nx = (layout.blocksX + kCellBlocks - 1) / kCellBlocks,
              nz = (layout.blocksZ + kCellBlocks - 1) / kCellBlocks;
    return {std::clamp(static_cast<int>(std::floor((p.x + halfX) / cell)), 0, nx - 1),
            std::clamp(static_cast<int>(std::floor((p.z + halfZ) / cell)), 0, nz - 1)};
  }
  static std::string CellName(const char* what, std::pair<int, int> cell) {
    return std::string(what) + "_" + std::to_string(cell.first) + "_" + std::to_string(cell.second);
  }

  // The streets in cells, their lane markings painted into the same meshes (flat strips a hair above
  // the asphalt, coloured by their vertices): one draw per cell for both.
  void Roads() {
    const float p = Pitch();
    const float spanX = layout.blocksX * p, spanZ = layout.blocksZ * p, half = layout.roadWidth / 2;
    const Color tarmac = asphalt->color(), line = paint->color();
    std::map<std::pair<int, int>, std::vector<meshes::MergeItem>> cells;
    std::vector<MeshPtr> keep;
    auto piece = [&](Vector3 centre, Vector3 size) {
      keep.push_back(meshes::Box(size));
      cells[CellOf(centre)].push_back(
          {keep.back().get(), Matrix4x4::TRS(centre, {}, Vector3::One()), tarmac});
    };
    auto dash = meshes::Grid(3, 0.18f), dashZ = meshes::Grid(0.18f, 3);
    auto mark = [&](const MeshPtr& m, Vector3 at) {
      cells[CellOf(at)].push_back({m.get(), Matrix4x4::TRS(at, {}, Vector3::One()), line});
    };
    // Each street in lengths of one block between junctions (the ends reach over the last kerb).
    for (int i = 0; i <= layout.blocksZ; ++i) {
      const float z = (i - layout.blocksZ / 2.0f) * p;
      for (int k = 0; k < layout.blocksX; ++k) {
        const float from = -spanX / 2 + k * p - (k == 0 ? half : 0);
        const float to = -spanX / 2 + (k + 1) * p + (k == layout.blocksX - 1 ? half : 0);
        piece({(from + to) / 2, 0, z}, {to - from, 0.04f, layout.roadWidth});
      }
      for (float x = -spanX / 2; x < spanX / 2; x += 8)
        mark(dash, {x, 0.028f, z});
    }
    for (int i = 0; i <= layout.blocksX; ++i) {
      const float x = (i - layout.blocksX / 2.0f) * p;
      for (int k = 0; k < layout.blocksZ; ++k) {
        const float from = -spanZ / 2 + k * p - (k == 0 ? half : 0);
        const float to = -spanZ / 2 + (k + 1) * p + (k == layout.blocksZ - 1 ? half : 0);
        piece({x, 0, (from + to) / 2}, {layout.roadWidth, 0.04f, to - from});
      }
      for (float z = -spanZ / 2; z < spanZ / 2; z += 8)
        mark(dashZ, {x, 0.028f, z});
    }
    GameObject& holder = world.CreateObject("Streets", &root->transform());
    for (auto& [cell, items] : cells)
      Flat(CellName("Roads", cell).c_str(), meshes::Merge(items), plain, &holder.transform());
  }

  // A tree drawn into `items` (its crown into `crowns` when given); its trunk is solid on `solids`
  // (crowns are high enough to drive under).
  void Tree(std::vector<meshes::MergeItem>& items, GameObject* solids, Vector3 at, const MeshPtr& trunk,
            const MeshPtr& crown, std::vector<meshes::MergeItem>* crowns = nullptr) {
    float s = Uniform(0.8f, 1.3f);
    if (solids) Solid(*solids, at + Vector3{0, 1.2f * s, 0}, Vector3{0.36f, 2.4f, 0.36f} * s);
    items.push_back({trunk.get(), Matrix4x4::TRS(at + Vector3{0, 1.2f * s, 0}, {}, Vector3::One() * s),
                     Color::Rgb(110, 80, 50)});
    Color leaves = Color::Lerp(Color::Rgb(50, 120, 50), Color::Rgb(90, 150, 60), Uniform(0, 1));
    (crowns ? *crowns : items)
        .push_back(
            {crown.get(), Matrix4x4::TRS(at + Vector3{0, 3.6f * s, 0}, {}, Vector3::One() * s), leaves});
  }

  void Block(int i, int j, bool park) {
    Vector3 c = BlockCentre(i, j);
    GameObject& block =
        world.CreateObject("Block_" + std::to_string(i) + "_" + std::to_string(j), &root->transform());
    block.transform().SetLocalPosition(c);
    Transform* t = &block.transform();
    const float full = layout.blockSize + 2 * layout.sidewalk;
    // The raised pavement all round the block; cars mount its kerb only slowly.
    Flat("Pavement", meshes::Box({full, 0.15f, full}), pavement, t, {0, 0.075f, 0});
    BoxCollider(t, {0, 0.075f, 0}, {full, 0.15f, full}, "PavementCollider");

    auto trunk = meshes::Cylinder(0.18f, 2.4f, 6);
    auto crown = meshes::Sphere(1.6f, 8, 6);
    std::vector<meshes::MergeItem> props, crowns;
    GameObject& trunks = world.CreateObject("TreeTrunks", t);
    if (park) {
      Flat("Lawn", meshes::Box({layout.blockSize, 0.05f, layout.blockSize}), grass, t, {0, 0.17f, 0});
      for (int k = 0; k < 28; ++k)
        Tree(props, &trunks, {Uniform(-30, 30), 0.15f, Uniform(-30, 30)}, trunk, crown, &crowns);
      auto path = meshes::Box({4, 0.06f, layout.blockSize});
      props.push_back(
          {path.get(), Matrix4x4::TRS({0, 0.18f, 0}, {}, Vector3::One()), Color::Rgb(200, 190, 160)});
      auto pond = meshes::Cylinder(7, 0.08f, 20);
      props.push_back(
          {pond.get(), Matrix4x4::TRS({12, 0.2f, 10}, {}, Vector3::One()), Color::Rgb(70, 130, 190)});
      Static("Park", meshes::Merge(props), plain, t);
      Static("ParkTreeCrowns", meshes::Merge(crowns), foliage, t);
      return;
    }
    // Buildings on a 2x2 or 3x2 plan of lots, with a little space between them.
    std::vector<meshes::MergeItem> buildings;
    std::vector<MeshPtr> keep;  // the meshes the merge items point at, alive until the merge
    int lotsX = 2 + Pick(2), lotsZ = 2;
    float lotW = layout.blockSize / lotsX, lotD = layout.blockSize / lotsZ;
    for (int a = 0; a < lotsX; ++a)
      for (int b = 0; b < lotsZ; ++b) {
        float w = lotW - Uniform(2, 6), d = lotD - Uniform(2, 8);
        float h = Pick(5) == 0 ? Uniform(35, 70) : Uniform(9, 24);
        Vector3 size{w, h, d};
        Vector3 at{-layout.blockSize / 2 + lotW * (a + 0.5f), 0.15f + h / 2,
                   -layout.blockSize / 2 + lotD * (b + 0.5f)};
        auto mesh = meshes::Box(size);
        TileFacade(*mesh, size, 3.2f);
        keep.push_back(mesh);
        buildings.push_back({mesh.get(), Matrix4x4::TRS(at, {}, Vector3::One()), kFacades[Pick(8)]});
        // A roof parapet and water tank, as on most flat roofs here.
        auto parapet = meshes::Box({w + 0.3f, 0.6f, d + 0.3f});
        keep.push_back(parapet);
        buildings.push_back({parapet.get(),
                             Matrix4x4::TRS(at + Vector3{0, h / 2 + 0.3f, 0}, {}, Vector3::One()),
                             Color::Rgb(120, 115, 110)});
        // The building is solid to the eye too: cars and people behind it are not drawn.
        BoxCollider(t, at, size, "BuildingCollider").AddComponent<render::Occluder>().size = size;
      }
    Static("Buildings", meshes::Merge(buildings), facade, t);
    // Street trees along the pavement.
    for (float s = -layout.blockSize / 2 + 6; s < layout.blockSize / 2; s += 14) {
      float edge = layout.blockSize / 2 + layout.sidewalk / 2;
      Tree(props, &trunks, {s, 0.15f, edge}, trunk, crown, &crowns);
      Tree(props, &trunks, {s, 0.15f, -edge}, trunk, crown, &crowns);
    }
    Static("StreetTrees", meshes::Merge(props), plain, t);
    Static("StreetTreeCrowns", meshes::Merge(crowns), foliage, t);
  }

  void StreetLights() {
    const float p = Pitch();
    const float spanX = layout.blocksX * p;
    auto pole = meshes::Cylinder(0.1f, 7, 6);
    auto arm = meshes::Box({0.1f, 0.1f, 1.6f});
    auto head = meshes::Box({0.5f, 0.18f, 0.8f});
    std::map<std::pair<int, int>, std::vector<meshes::MergeItem>> poles, heads;
    GameObject& solids = world.CreateObject("StreetLightColliders", &root->transform());
    const float off = layout.roadWidth / 2 + 0.6f;
    for (int i = 0; i <= layout.blocksZ; ++i) {
      float z = (i - layout.blocksZ / 2.0f) * p;
      for (float x = -spanX / 2 + 10; x < spanX / 2; x += layout.streetLightSpacing) {
        const auto cell = CellOf({x, 0, z + off});
        poles[cell].push_back(
            {pole.get(), Matrix4x4::TRS({x, 3.5f, z + off}, {}, Vector3::One()), Color::Rgb(80, 85, 90)});
        Solid(solids, {x, 3.5f, z + off}, {0.2f, 7, 0.2f});
        poles[cell].push_back({arm.get(), Matrix4x4::TRS({x, 6.95f, z + off - 0.8f}, {}, Vector3::One()),
                               Color::Rgb(80, 85, 90)});
        heads[cell].push_back({head.get(), Matrix4x4::TRS({x, 6.85f, z + off - 1.5f}, {}, Vector3::One())});
        places.streetLamps.push_back({x, 6.85f, z + off - 1.5f});
      }
    }
    GameObject& holder = world.CreateObject("StreetLights", &root->transform());
    for (auto& [cell, items] : poles)
      Static(CellName("StreetLightPoles", cell).c_str(), meshes::Merge(items), plain, &holder.transform());
    for (auto& [cell, items] : heads) {
      GameObject& lamps =
          Static(CellName("StreetLamps", cell).c_str(), meshes::Merge(items), lampGlow, &holder.transform());
      places.nightLights.emplace_back(lamps);
    }
  }

  // The world's edge: a garden wall of sand-coloured render with a terracotta coping round the open
  // ground, as walls round Tehran's orchards look, far enough out to race up to, well inside the
  // ground's own edge.
  void Boundary() {
    const float half = places.boundary, height = 3, thick = 1;
    constexpr int kPieces = 6;  // lengths of wall per side, each culled on its own
    GameObject& edge = world.CreateObject("Boundary", &root->transform());
    const Color concrete = Color::Rgb(214, 196, 160);
    // The bands under the top are painted on: a strip on each face, no box of their own.
    auto face = meshes::Quad(4, 0.5f);
    for (float side : {-1.0f, 1.0f}) {
      Solid(edge, {0, height / 2 + 1, side * half}, {2 * half + thick, height + 2, thick});
      Solid(edge, {side * half, height / 2 + 1, 0}, {thick, height + 2, 2 * half + thick});
    }
    // Each side is built along x, then turned onto its place: north, east, south, west.
    const float length = 2 * half + thick, piece = length / kPieces;
    for (int s = 0; s < 4; ++s) {
      const Quaternion turn = Quaternion::Euler(0, 90.0f * s, 0);
      for (int k = 0; k < kPieces; ++k) {
        std::vector<meshes::MergeItem> parts;
        std::vector<MeshPtr> keep;
        const float from = -length / 2 + k * piece, to = from + piece;
        keep.push_back(meshes::Box({piece, height, thick}));
        parts.push_back({keep.back().get(),
                         Matrix4x4::TRS({(from + to) / 2, height / 2, half}, {}, Vector3::One()), concrete});
        int n = 0;
        for (float a = -half + 2; a < half; a += 4, ++n) {
          if (a < from || a >= to) continue;
          const Color band = n % 2 ? Color::Rgb(190, 112, 80) : Color::Rgb(166, 96, 70);
          for (float f : {-1.0f, 1.0f})
            parts.push_back({face.get(),
                             Matrix4x4::TRS({a, height - 0.5f, half + f * (thick / 2 + 0.02f)},
                                            Quaternion::Euler(0, f > 0 ? 180.0f : 0.0f, 0), Vector3::One()),
                             band});
        }
        GameObject& o = Static(("BoundaryWall_" + std::to_string(s) + "_" + std::to_string(k)).c_str(),
                               meshes::Merge(parts), plain, &edge.transform());
        o.transform().SetLocalRotation(turn);
      }
    }
  }

  // What lies round the blocks, in four chunks (north, east, south, west) so the far ones cull: a ring
  // road behind concrete barriers that every edge street's middle leads onto through a gate, pines on
  // the open ground, billboards, cypresses behind the wall and, beyond it, hills with a far district's
  // towers in front of them. All of it is static and drawn without shadows; only the barriers, the
  // gate posts and the billboard legs are solid. It takes its own random sequence so the blocks look
  // the same as before it was added.
  void Horizon() {
    std::mt19937 hr(layout.seed * 31 + 7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(hr); };
    const float edge = places.extent + layout.roadWidth / 2;  // where the grid's streets end
    const float ring = places.ringRoad, half = layout.roadWidth / 2, wall = places.boundary;
    const std::vector<art::BillboardText> texts = {
        {"سفر بخیر", Color::Rgb(0, 110, 70), Color::White()},
        {"به ولورند خوش آمدید", Color::Rgb(0, 110, 70), Color::White()},
        {"بیمه ولورند", Color::Rgb(30, 70, 160), Color::White()},
        {"لاستیک البرز", Color::Rgb(250, 200, 30), Color::Rgb(20, 20, 20)},
        {"نوشابه خنک", Color::Rgb(200, 30, 40), Color::White()},
        {"کباب سرای شهر", Color::Rgb(230, 120, 30), Color::White()},
        {"جاده کمربندی", Color::Rgb(0, 110, 70), Color::White()},
        {"ولورند موتور", Color::Rgb(90, 40, 130), Color::White()},
    };
    const int rows = static_cast<int>(texts.size());
    MaterialPtr boards = std::make_shared<Material>();
    boards->SetTexture("_MainTex", art::BillboardSheet(texts));

    auto box = meshes::Box(Vector3::One());
    auto dash = meshes::Grid(3, 0.2f);
    auto barrier = art::RoadBarrier(1);
    auto cypress = art::Cypress(), pine = art::Pine();
    auto frame = art::BillboardFrame(14, 4.5f, 7);
    const Color tarmac = Color::Rgb(64, 66, 70), line = Color::Rgb(236, 236, 230);
    GameObject& holder = world.CreateObject("Horizon", &root->transform());
    const char* names[] = {"N", "E", "S", "W"};
    for (int side = 0; side < 4; ++side) {
      GameObject& chunk = world.CreateObject(std::string("HorizonSide_") + names[side], &holder.transform());
      chunk.transform().SetLocalRotation(Quaternion::Euler(0, 90.0f * side, 0));
      std::vector<meshes::MergeItem> items, faces;
      std::vector<MeshPtr> keep;
      auto put = [&](const MeshPtr& m, Vector3 at, Vector3 scale, Color tint = Color::White(),
                     float yaw = 0) {
        items.push_back({m.get(), Matrix4x4::TRS(at, Quaternion::Euler(0, yaw, 0), scale), tint});
      };
      // The ring road: north and south take the corner squares.
      const float length = side % 2 == 0 ? 2 * ring + 2 * half : 2 * ring - 2 * half;
      put(box, {0, 0, ring}, {length, 0.04f, 2 * half}, tarmac);
      for (float z : {ring - half + 0.8f, ring + half - 0.8f}) {
        const float span = 2 * (z < ring ? ring - half + 0.8f : ring + half - 0.8f);
        put(box, {0, 0.004f, z}, {span, 0.045f, 0.2f}, line);
      }
      for (float x = -ring + 4; x < ring - 4; x += 9)
        put(dash, {x, 0.025f, ring}, Vector3::One(), line);
      // The street from the grid's middle out to the ring, with a dashed middle line.
      const float from = edge, to = ring - half;
      put(box, {0, 0, (from + to) / 2}, {2 * half, 0.04f, to - from}, tarmac);
      for (float z = from + 3; z < to - 2; z += 9)
        put(dash, {0, 0.025f, z}, Vector3::One(), line, 90);
      // Barriers: along both sides of the ring, open where the street joins, and along the street.
      auto wallOf = [&](Vector3 centre, float len, float yaw) {
        put(barrier, centre, {len, 1, 1}, Color::White(), yaw);
        Vector3 size = yaw == 0 ? Vector3{len, 1, 0.6f} : Vector3{0.6f, 1, len};
        Solid(chunk, centre + Vector3{0, 0.5f, 0}, size);
      };
      const float inner = ring - half - 0.5f, outer = ring + half + 0.5f, gap = half + 1;
      wallOf({0, 0, outer}, 2 * outer, 0);
      for (float s : {-1.0f, 1.0f}) {
        wallOf({s * (inner + gap) / 2, 0, inner}, inner - gap, 0);
        wallOf({s * gap, 0, (from + 20 + inner) / 2}, inner - from - 20, 90);
      }
      // The gate where the street leaves the city: "safe journey" towards the city, "welcome" outwards.
      const float gateZ = from + 10;
      for (float s : {-1.0f, 1.0f}) {
        put(box, {s * (half + 2.5f), 4.5f, gateZ}, {1.6f, 9, 1.6f}, Color::Rgb(214, 196, 160));
        Solid(chunk, {s * (half + 2.5f), 4.5f, gateZ}, {1.6f, 9, 1.6f});
      }
      put(box, {0, 8.4f, gateZ}, {2 * half + 7, 1.4f, 1.2f}, Color::Rgb(190, 112, 80));
      put(box, {0, 6.6f, gateZ}, {12.4f, 2.6f, 0.9f}, Color::Rgb(70, 74, 80));
      keep.push_back(art::BillboardFace(12, 2.2f, 0, rows));
      faces.push_back({keep.back().get(), Matrix4x4::TRS({0, 6.6f, gateZ - 0.5f}, {}, Vector3::One())});
      keep.push_back(art::BillboardFace(12, 2.2f, 1, rows));
      faces.push_back({keep.back().get(), Matrix4x4::TRS({0, 6.6f, gateZ + 0.5f},
                                                         Quaternion::Euler(0, 180, 0), Vector3::One())});
      // Billboards facing the city: one by the street on the open ground, three past the ring.
      auto billboard = [&](Vector3 at, int row) {
        put(frame, at, Vector3::One(), Color::White());
        for (float s : {-1.0f, 1.0f})
          Solid(chunk, at + Vector3{s * 4.2f, 2.4f, 0.3f}, {0.35f, 4.8f, 0.35f});
        keep.push_back(art::BillboardFace(14, 4.5f, row, rows));
        faces.push_back({keep.back().get(), Matrix4x4::TRS(at + Vector3{0, 7, 0}, {}, Vector3::One())});
      };
      billboard({28 + uniform(0, 20), 0, from + 45}, side % 2 == 0 ? 6 : 2 + side);
      for (int k = 0; k < 3; ++k)
        billboard({-260 + 230 * k + uniform(-40, 40), 0, outer + 30 + uniform(0, 40)}, 2 + (side + k) % 6);
      // Pines on the open ground either side of the ring, clear of the roads and the airstrip.
      const AirstripPlan strip = CityAirstrip(places);
      const TankYardPlan yard = CityTankYard(places);
      for (int k = 0; k < 34; ++k) {
        float z = k % 2 ? uniform(from + 14, inner - 8) : uniform(outer + 8, wall - 12);
        float x = uniform(-ring + 10, ring - 10);
        if (std::fabs(x) < 18) x += x < 0 ? -18 : 18;
        const Vector3 spot = Quaternion::Euler(0, 90.0f * side, 0) * Vector3{x, 0, z};
        if (strip.Covers(spot, 45) || yard.Covers(spot, 6)) {
          // The draws the pine would have taken, so every other pine stays where it was.
          uniform(0.8f, 1.4f);
          uniform(0, 360);
          continue;
        }
        put(pine, {x, 0, z}, Vector3::One() * uniform(0.8f, 1.4f), Color::White(), uniform(0, 360));
      }
      // Cypresses in a row just behind the wall, over its top from inside.
      for (float x = -wall - 6; x <= wall + 6; x += 16)
        put(cypress, {x + uniform(-2, 2), -0.3f, wall + 6}, Vector3::One() * uniform(0.9f, 1.25f));
      // Beyond: a far district's towers, then hills from the wall's foot up to ridges.
      const int towers[] = {22, 14, 8, 16};
      keep.push_back(art::Skyline(1000, 50, towers[side], 30, 90, layout.seed + side));
      items.push_back(
          {keep.back().get(), Matrix4x4::TRS({uniform(-200, 200), 0, wall + 110}, {}, Vector3::One())});
      const float depth = places.horizon - wall - 3;
      keep.push_back(art::HillRange(2 * (places.horizon + 10), depth, {-0.5f, 5, 16, 32, 48}, 40,
                                    layout.seed * 7 + side));
      items.push_back({keep.back().get(), Matrix4x4::TRS({0, 0, wall + 3}, {}, Vector3::One())});

      GameObject& far = Static((std::string("Horizon_") + names[side]).c_str(), meshes::Merge(items), plain,
                               &chunk.transform());
      far.GetComponent<MeshRenderer>()->castShadows = false;
      GameObject& signs = Static((std::string("Billboards_") + names[side]).c_str(), meshes::Merge(faces),
                                 boards, &chunk.transform());
      signs.GetComponent<MeshRenderer>()->castShadows = false;
    }
  }

  // A place of the city: a flat forecourt with a canopy and a sign, or a workshop with a door.
  void FuelStation(Vector3 at) {
    GameObject& o = world.CreateObject("FuelStation", &root->transform());
    o.transform().SetLocalPosition(at);
    Transform* t = &o.transform();
    std::vector<meshes::MergeItem> items;
    auto slab = meshes::Box({30, 0.1f, 22});
    auto canopy = meshes::Box({22, 0.6f, 12});
    auto column = meshes::Box({0.5f, 5, 0.5f});
    auto pump = meshes::RoundedBox({0.9f, 1.8f, 0.6f}, 0.1f, 1);
    auto shop = meshes::Box({10, 4, 6});
    items.push_back(
        {slab.get(), Matrix4x4::TRS({0, 0.2f, 0}, {}, Vector3::One()), Color::Rgb(190, 190, 190)});
    items.push_back({canopy.get(), Matrix4x4::TRS({0, 5.3f, 0}, {}, Vector3::One()), Color::Rgb(0, 120, 70)});
    for (float x : {-9.0f, 9.0f})
      for (float z : {-4.0f, 4.0f})
        items.push_back(
            {column.get(), Matrix4x4::TRS({x, 2.7f, z}, {}, Vector3::One()), Color::Rgb(230, 230, 230)});
    for (float x : {-5.0f, 0.0f, 5.0f})
      items.push_back(
          {pump.get(), Matrix4x4::TRS({x, 1.15f, 0}, {}, Vector3::One()), Color::Rgb(230, 40, 40)});
    items.push_back(
        {shop.get(), Matrix4x4::TRS({0, 2.2f, -8}, {}, Vector3::One()), Color::Rgb(240, 240, 235)});
    Static("FuelStationModel", meshes::Merge(items), plain, t);
    BoxCollider(t, {0, 2.2f, -8}, {10, 4, 6});
    for (float x : {-5.0f, 0.0f, 5.0f})
      BoxCollider(t, {x, 1.15f, 0}, {0.9f, 1.8f, 0.6f});
    places.fuelStation = root->transform().TransformPoint(at);
  }

  void RepairShop(Vector3 at) {
    GameObject& o = world.CreateObject("RepairShop", &root->transform());
    o.transform().SetLocalPosition(at);
    Transform* t = &o.transform();
    std::vector<meshes::MergeItem> items;
    auto hall = meshes::Box({18, 7, 14});
    auto door = meshes::Box({7, 5, 0.2f});
    auto sign = meshes::Box({8, 1.4f, 0.3f});
    auto apron = meshes::Box({20, 0.1f, 10});
    items.push_back(
        {hall.get(), Matrix4x4::TRS({0, 3.65f, -6}, {}, Vector3::One()), Color::Rgb(90, 110, 140)});
    items.push_back(
        {door.get(), Matrix4x4::TRS({0, 2.65f, 1.05f}, {}, Vector3::One()), Color::Rgb(200, 200, 205)});
    items.push_back(
        {sign.get(), Matrix4x4::TRS({0, 6.2f, 1.2f}, {}, Vector3::One()), Color::Rgb(250, 200, 30)});
    items.push_back(
        {apron.get(), Matrix4x4::TRS({0, 0.2f, 6}, {}, Vector3::One()), Color::Rgb(160, 160, 160)});
    Static("RepairShopModel", meshes::Merge(items), plain, t);
    BoxCollider(t, {0, 3.65f, -6}, {18, 7, 14});
    places.repairShop = root->transform().TransformPoint(at + Vector3{0, 0, 6});
  }
};

}  // namespace

CityPlaces BuildCity(World& world, const CityLayout& layout) {
  Builder b(world, layout);
  b.root = &world.CreateObject("City");
  b.places.extent = std::max(layout.blocksX, layout.blocksZ) * b.Pitch() / 2;
  b.places.boundary = b.places.extent + 275;  // the ground reaches 300 m past the blocks
  b.places.ringRoad = b.places.extent + 130;
  b.places.horizon = b.places.boundary + 203;
  b.Ground();
  b.Boundary();
  b.Horizon();
  b.Roads();
  // Two blocks are parks; one holds the fuel station, one the repair shop.
  const int parkA = 1 + layout.blocksX * 2, parkB = 4 + layout.blocksX * 3;
  const int fuel = 2 + layout.blocksX * 1, repair = 3 + layout.blocksX * 4;
  for (int j = 0; j < layout.blocksZ; ++j)
    for (int i = 0; i < layout.blocksX; ++i) {
      int index = i + layout.blocksX * j;
      if (index == fuel) {
        b.FuelStation(b.BlockCentre(i, j) + Vector3{0, 0.15f, 0});
        b.places.blocksWithoutPavement.emplace_back(i, j);
      } else if (index == repair) {
        b.RepairShop(b.BlockCentre(i, j) + Vector3{0, 0.15f, 0});
        b.places.blocksWithoutPavement.emplace_back(i, j);
      } else {
        b.Block(i, j, index == parkA || index == parkB);
        if (index == parkA || index == parkB) b.places.parks.emplace_back(i, j);
      }
    }
  b.StreetLights();
  // The wind the trees lean with: one direction for the whole city.
  GameObject& wind = world.CreateObject("Wind", &b.root->transform());
  wind.transform().SetRotation(Quaternion::Euler(0, kCityWindHeadingDeg, 0));
  wind.AddComponent<game::Wind>().animatedMaterials = {b.foliage};
  // The player starts on the street south of the centre, facing north along the lane.
  const float lane = layout.roadWidth / 4;
  b.places.playerSpawn = {lane, 0.6f, -b.Pitch() * 0.5f + 8};
  b.places.playerSpawnRotation = Quaternion::Identity();
  return b.places;
}

// ------------------------------------------------------------------------------------- CityPieces

struct CityPieces::Impl {
  CityLayout layout;
  Builder builder;
  MeshPtr trunk = meshes::Cylinder(0.18f, 2.4f, 6);
  MeshPtr crown = meshes::Sphere(1.6f, 8, 6);
  Impl(World& world, uint32_t seed) : layout{.seed = seed}, builder(world, layout) {}
};

CityPieces::CityPieces(World& world, std::string rootName, uint32_t seed)
    : impl_(std::make_unique<Impl>(world, seed)) {
  Builder& b = impl_->builder;
  b.root = &world.CreateObject(std::move(rootName));
  materials_ = {b.asphalt, b.paint, b.pavement, b.grass, b.facade, b.plain, b.lampGlow};
}

CityPieces::~CityPieces() = default;

GameObject& CityPieces::root() {
  return *impl_->builder.root;
}

CityPlaces& CityPieces::places() {
  return impl_->builder.places;
}

GameObject& CityPieces::Static(const char* name, MeshPtr mesh, MaterialPtr material, Transform* parent,
                               Vector3 at) {
  return impl_->builder.Static(name, std::move(mesh), std::move(material), parent, at);
}

void CityPieces::BoxCollider(Transform* parent, Vector3 center, Vector3 size, const char* name) {
  impl_->builder.BoxCollider(parent, center, size, name);
}

void CityPieces::Tree(std::vector<meshes::MergeItem>& items, Vector3 at, GameObject* solids) {
  impl_->builder.Tree(items, solids, at, impl_->trunk, impl_->crown);
}

MeshPtr CityPieces::FacadeBox(Vector3 size) {
  auto mesh = meshes::Box(size);
  TileFacade(*mesh, size, 3.2f);
  return mesh;
}

void CityPieces::FuelStation(Vector3 at) {
  impl_->builder.FuelStation(at);
}

void CityPieces::RepairShop(Vector3 at) {
  impl_->builder.RepairShop(at);
}

}  // namespace velorand::content
