/*
 * Fills the city scene with what lives around the player: a road graph for traffic, painted slow
 * zones, breakable street furniture, a checkpoint loop, night lighting and the minimap. The graph
 * is made first from the city's layout and published in the traffic registry, and the builders
 * that follow read streets, junctions and block positions from it. Most builders hang their
 * objects straight into the world, while the checkpoint and lighting builders also hand back
 * references, which the last step gives to one focus component together with the map and the
 * traffic follower. A separate function adds the day and night buttons to the garage screen.
 */
#include "content/scenes/city_world_services.h"

#include <cmath>
#include <memory>
#include <random>

#include "content/prefabs/traffic_prefabs.h"
#include "content/scenes/road_traffic.h"
#include "content/scenes/scene_kit.h"
#include "game/city/breakables.h"
#include "game/city/checkpoints.h"
#include "game/city/day_night.h"
#include "game/city/player_focus.h"
#include "game/city/small_motions.h"
#include "game/city/traffic_control.h"
#include "game/shell/scene_flow.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/packages/traffic/road_graph.h"
#include "platform/packages/traffic/traffic_registry.h"
#include "platform/packages/traffic/traffic_signal.h"
#include "platform/packages/traffic/traffic_spawner.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/widgets.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;
using meshes::MergeItem;
using render::Material;
using render::MeshPtr;
using render::MeshRenderer;

// Places one part inside a merged mesh: the part is scaled first, then turned, then moved, so the
// position is not affected by the scale.
Matrix4x4 At(Vector3 p, Quaternion r = {}, Vector3 s = Vector3::One()) {
  return Matrix4x4::TRS(p, r, s);
}

// One white material shared by all callers, because bins, benches, signs and road markings carry
// their colours in the mesh. Changing it for one object would change every other user too.
render::MaterialPtr VertexColoured() {
  static render::MaterialPtr m = Material::Colored(Color::White());
  return m;
}

// Only the fields set here come from the city. The lane count and pavement height read later
// through graph.layout() are not among them, so they do not follow CityLayout.
traffic::GridRoadLayout RoadLayoutOf(const CityLayout& layout, const CityPlaces& places) {
  traffic::GridRoadLayout g;
  g.blocksX = layout.blocksX;
  g.blocksZ = layout.blocksZ;
  g.blockSize = layout.blockSize;
  g.roadWidth = layout.roadWidth;
  g.sidewalk = layout.sidewalk;
  g.withoutPavement = places.blocksWithoutPavement;
  return g;
}

// The grid of blocks is centred on the origin. With 4 blocks and a pitch of 100, i = 0 gives (0 -
// 1.5) * 100 = -150 and i = 3 gives 150; the division by 2.0f keeps the half that integer division
// would drop.
Vector3 BlockCentre(const traffic::RoadGraph& graph, int i, int j) {
  const auto& l = graph.layout();
  float p = graph.pitch();
  return {(i - (l.blocksX - 1) / 2.0f) * p, 0, (j - (l.blocksZ - 1) / 2.0f) * p};
}

// ------------------------------------------------------------------------------------ the minimap

// The flat map the minimap camera sees: roads, blocks, parks and the two service blocks.
void BuildMapSheet(World& world, const traffic::RoadGraph& graph, const CityPlaces& places) {
  const auto& l = graph.layout();
  const float p = graph.pitch();
  auto box = meshes::Box({1, 0.1f, 1});
  std::vector<MergeItem> items;
  // N blocks have a road on both outer sides, so a street's full length is N pitches plus one road
  // width, which takes the strips to the outer kerbs of the border roads.
  const float spanX = l.blocksX * p + l.roadWidth, spanZ = l.blocksZ * p + l.roadWidth;
  // Every junction adds the whole street through it in both directions, not just its own crossing.
  // Junctions in one row therefore repeat the same strip in the same place and colour, which
  // leaves the picture as it is.
  for (const auto& j : graph.junctions()) {
    items.push_back(
        {box.get(), At({0, 0.2f, j.position.z}, {}, {spanX, 1, l.roadWidth}), Color::Rgb(70, 72, 78)});
    items.push_back(
        {box.get(), At({j.position.x, 0.2f, 0}, {}, {l.roadWidth, 1, spanZ}), Color::Rgb(70, 72, 78)});
  }
  auto isIn = [](const std::vector<std::pair<int, int>>& list, int i, int j) {
    for (auto& b : list)
      if (b.first == i && b.second == j) return true;
    return false;
  };
  for (int j = 0; j < l.blocksZ; ++j)
    for (int i = 0; i < l.blocksX; ++i) {
      // A park wins when a block is in both lists, since that list is asked first.
      Color c = isIn(places.parks, i, j)                   ? Color::Rgb(110, 170, 90)
                : isIn(places.blocksWithoutPavement, i, j) ? Color::Rgb(200, 200, 190)
                                                           : Color::Rgb(226, 214, 188);
      // The layers are stacked by height: roads at 0.2, pavement at 0.25, block surface at 0.3.
      // Seen from above, the pavement square covers the road strips and the smaller block square
      // leaves a pavement border showing.
      Vector3 centre = BlockCentre(graph, i, j);
      float full = l.blockSize + 2 * l.sidewalk;
      items.push_back(
          {box.get(), At(centre + Vector3{0, 0.25f, 0}, {}, {full, 1, full}), Color::Rgb(175, 172, 165)});
      items.push_back({box.get(), At(centre + Vector3{0, 0.3f, 0}, {}, {l.blockSize, 1, l.blockSize}), c});
    }
  GameObject& sheet = world.CreateObject("MinimapSheet");
  sheet.layer = minimap::kMinimapLayer;
  // All strips and squares become a single renderer, and the unlit material keeps the map's
  // colours independent of the sun and the night.
  auto& r =
      sheet.AddComponent<MeshRenderer>(meshes::Merge(items), Material::Colored(Color::White(), "Unlit"));
  r.castShadows = false;
}

// ------------------------------------------------------------------------------- street furniture

MeshPtr BinMesh() {
  // The can's centre lies at half its height, so the mesh stands on y = 0. The lid reaches 0.92 +
  // 0.03 = 0.95, the height BuildStreetFurniture gives the collider.
  auto can = meshes::Cylinder(0.28f, 0.9f, 10);
  auto lid = meshes::Cylinder(0.31f, 0.06f, 10);
  return meshes::Merge({{can.get(), At({0, 0.45f, 0}), Color::Rgb(40, 110, 70)},
                        {lid.get(), At({0, 0.92f, 0}), Color::Rgb(30, 30, 30)}});
}

MeshPtr BenchMesh() {
  auto plank = meshes::Box({1.8f, 0.06f, 0.14f});
  auto leg = meshes::Box({0.08f, 0.45f, 0.4f});
  std::vector<MergeItem> items;
  // Planks 0.14 deep are set 0.16 apart, which leaves gaps of 0.02 between the slats of the seat.
  for (int k = 0; k < 3; ++k)
    items.push_back({plank.get(), At({0, 0.45f, -0.16f + k * 0.16f}), Color::Rgb(150, 100, 60)});
  // The backrest is a fourth copy of the seat plank, leaned back by 15 degrees.
  items.push_back(
      {plank.get(), At({0, 0.8f, -0.26f}, Quaternion::Euler(-15, 0, 0)), Color::Rgb(150, 100, 60)});
  for (float x : {-0.75f, 0.75f})
    items.push_back({leg.get(), At({x, 0.22f, 0}), Color::Rgb(50, 50, 55)});
  return meshes::Merge(items);
}

// A breakable object: its intact shape on a light body that sleeps until touched, its broken
// pieces hidden beneath it.
void Breakable(World& world, Transform& parent, const char* name, Vector3 at, float yaw, const MeshPtr& mesh,
               Vector3 size, int pieces) {
  GameObject& o = world.CreateObject(name, &parent);
  o.transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
  auto& r = o.AddComponent<MeshRenderer>(mesh, VertexColoured());
  r.cullDistance = 90;
  r.castShadows = false;
  auto& body = o.AddComponent<Rigidbody>();
  body.SetMass(25);
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  // The object's origin is at its foot, so the box is raised by half its height to cover the shape
  // from the ground up.
  box.center = {0, size.y / 2, 0};
  o.AddComponent<game::DestroyCityObjects>();
  // One unit cube serves all pieces of all breakables; each piece gets its size from its local
  // scale.
  static MeshPtr chunk = meshes::Box({1, 1, 1});
  for (int k = 0; k < pieces; ++k) {
    GameObject& piece = world.CreateObject("Piece" + std::to_string(k), &o.transform());
    // Pieces are laid out two to a row: k % 2 picks left or right, and the integer division k / 2
    // picks the row. A bench of 1.8 x 0.9 x 0.5 with 4 pieces gets blocks of 0.9 x 0.3 x 0.25 at x
    // = -0.45 and 0.45, at heights 0.18 and 0.45.
    Vector3 s{size.x / 2, size.y / 3, size.z / 2};
    piece.transform().SetLocalPosition({(k % 2 - 0.5f) * s.x, size.y * (0.2f + 0.3f * (k / 2)), 0});
    piece.transform().SetLocalScale(s);
    piece
        .AddComponent<MeshRenderer>(
            chunk, Material::Colored(k % 2 ? Color::Rgb(40, 110, 70) : Color::Rgb(150, 100, 60)))
        .castShadows = false;
    auto& pb = piece.AddComponent<Rigidbody>();
    pb.SetMass(3);
    // Kinematic and inactive, the pieces neither fall nor push against the intact body whose space
    // they share.
    pb.SetKinematic(true);
    piece.AddComponent<BoxCollider>();
    piece.SetActive(false);
  }
}

// Both kinds of sign share the pole and foot and carry their plate at a height of 2.45, so one
// collider size fits either. The give-way plate is a triangle with its point down.
MeshPtr SignMesh(bool giveWay) {
  auto pole = meshes::Cylinder(0.05f, 2.4f, 6);
  auto base = meshes::Cylinder(0.25f, 0.1f, 8);
  auto outer = meshes::Extrude({{0, -0.35f}, {0.4f, 0.35f}, {-0.4f, 0.35f}}, 0.04f);
  auto inner = meshes::Extrude({{0, -0.2f}, {0.25f, 0.25f}, {-0.25f, 0.25f}}, 0.05f);
  auto ring = meshes::Cylinder(0.36f, 0.04f, 16);
  auto disc = meshes::Cylinder(0.27f, 0.05f, 16);
  std::vector<MergeItem> items;
  items.push_back({pole.get(), At({0, 1.2f, 0}), Color::Rgb(150, 150, 155)});
  items.push_back({base.get(), At({0, 0.05f, 0}), Color::Rgb(90, 90, 95)});
  if (giveWay) {
    items.push_back({outer.get(), At({0, 2.45f, 0}), Color::Rgb(210, 30, 30)});
    items.push_back({inner.get(), At({0, 2.45f, -0.01f}), Color::Rgb(245, 245, 245)});
  } else {
    // A speed limit: a red ring round a white disc.
    items.push_back({ring.get(), At({0, 2.45f, 0}, Quaternion::Euler(90, 0, 0)), Color::Rgb(210, 30, 30)});
    // The disc is 0.01 thicker than the ring and moved by 0.01, so none of its flat faces lies in
    // the same plane as the ring's, where the two colours would flicker.
    items.push_back(
        {disc.get(), At({0, 2.45f, -0.01f}, Quaternion::Euler(90, 0, 0)), Color::Rgb(245, 245, 245)});
  }
  return meshes::Merge(items);
}

void BuildStreetFurniture(World& world, const traffic::RoadGraph& graph) {
  GameObject& root = world.CreateObject("StreetFurniture");
  const auto& l = graph.layout();
  const float edge = l.blockSize / 2 + l.sidewalk - 0.45f;  // near the kerb
  // The fixed seed gives the same street on every run of a build. All random choices below draw
  // from this one sequence, so an added or removed draw shifts everything placed after it, the
  // signs included.
  std::mt19937 rng(902);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  MeshPtr bin = BinMesh(), bench = BenchMesh();
  // One bin and one bench on each block's pavement, on sides picked at random.
  for (const auto& node : graph.pavement()) {
    // The node's index is worked out from its address, so the loop must hold a reference into the
    // graph's own array; a copy would give a meaningless number. Only every fourth node is used,
    // and nodes without a next one in a ring are passed over.
    if (node.ringNext < 0 || (&node - graph.pavement().data()) % 4 != 0) continue;
    // Blocks are numbered row by row: with 5 blocks along x, block 13 is column 3 of row 2.
    int i = node.block % l.blocksX, j = node.block / l.blocksX;
    Vector3 c = BlockCentre(graph, i, j);
    c.y = l.pavementHeight;
    float s = uniform(-20, 20);
    // The cut to an integer gives 0 to 3. An upper bound of 3.99 rather than 4 keeps the index
    // inside dirs even if rounding returns the bound itself.
    int side = static_cast<int>(uniform(0, 3.99f));
    Vector3 dirs[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    // The second vector is the first after a quarter turn, so it runs along the kerb: {0, 0, 1}
    // gives {1, 0, 0}. The offset s then slides the bin along the pavement without changing its
    // distance from the road.
    Vector3 d = dirs[side], along{d.z, 0, -d.x};
    Breakable(world, root.transform(), "TrashBin", c + d * edge + along * s, 0, bin, {0.6f, 0.95f, 0.6f}, 2);
    // Two steps on in dirs is the opposite side of the block, so the bench and the bin never
    // compete for the same spot.
    Vector3 e = dirs[(side + 2) % 4], alongE{e.z, 0, -e.x};
    float yaw = std::atan2(-e.x, -e.z) * kRad2Deg;  // faces the road
    Breakable(world, root.transform(), "Bench", c + e * (edge - 0.5f) + alongE * uniform(-18, 18), yaw, bench,
              {1.8f, 0.9f, 0.5f}, 4);
  }
  // Signs at the approaches of the junctions: give way where three roads meet, limits elsewhere.
  MeshPtr giveWay = SignMesh(true), limit = SignMesh(false);
  for (const auto& lane : graph.lanes()) {
    // One lane per direction stands for the whole approach; without this test each parallel lane
    // would put up its own sign.
    if (lane.index != l.lanesPerDirection - 1) continue;
    const auto& j = graph.junctions()[lane.to];
    bool yield = j.control == traffic::JunctionControl::kGiveWay;
    // Give-way approaches always get their sign, and about 12 in 100 of the others get a speed
    // limit. A random number is drawn only for those others, because the test stops at !yield.
    if (!yield && uniform(0, 1) > 0.12f) continue;
    Vector3 at = KerbSide(graph, lane) - lane.direction * 3;
    at.y = l.pavementHeight;
    GameObject& sign = world.CreateObject(yield ? "GiveWaySign" : "SpeedSign", &root.transform());
    sign.transform().SetPositionAndRotation(at, Quaternion::LookRotation(-lane.direction));
    auto& r = sign.AddComponent<MeshRenderer>(yield ? giveWay : limit, VertexColoured());
    r.cullDistance = 110;
    r.castShadows = false;
    auto& body = sign.AddComponent<Rigidbody>();
    body.SetMass(30);
    // The weight sits near the foot, well below the middle of the box at 1.4, so the tall thin
    // body tends to stay upright on its own.
    body.SetCenterOfMass({0, 0.3f, 0});
    auto& box = sign.AddComponent<BoxCollider>();
    box.size = {0.5f, 2.8f, 0.5f};
    // Half of 2.8, so the box runs from the ground to the top of the triangle at 2.45 + 0.35.
    box.center = {0, 1.4f, 0};
    sign.AddComponent<game::DestroyCitySigns>();
  }
}

// ------------------------------------------------------------------------------------ brake zones

// Slow zones on the streets in front of the fuel station and the repair shop, painted on the road.
// The road graph holds them as brake stretches of the lanes they cover, so a car crawls there for as
// long as it is on them, however it came and went.
void BuildBrakeZones(World& world, traffic::RoadGraph& graph, const CityPlaces& places) {
  const auto& l = graph.layout();
  GameObject& root = world.CreateObject("BrakeZones");
  auto stripe = meshes::Box({0.5f, 0.02f, l.roadWidth});
  for (auto [i, j] : places.blocksWithoutPavement) {
    // From the block's centre towards -z: half the block, the pavement's width and half the road,
    // which is the middle of the street there. With a block of 60, a sidewalk of 4 and a road of
    // 12 that is 30 + 4 + 6 = 40. The sidewalk counts even though these blocks have none, since
    // the grid's spacing is the same for all blocks.
    Vector3 c = BlockCentre(graph, i, j) + Vector3{0, 0, -(l.blockSize / 2 + l.sidewalk + l.roadWidth / 2)};
    // This changes the graph itself, which is why this builder takes it non-const. The zone ends 5
    // short of the block at either end, so the block size must stay above 10.
    graph.AddBrakeZone(c, {l.blockSize - 10, 0, l.roadWidth}, game::TrafficController::kBrakeTorque);
    std::vector<MergeItem> marks;
    // Three stripes at each end of the zone, stepping inwards by 0.9 in yellow, black, yellow. For
    // a zone 50 long the left ones lie at -25, -24.1 and -23.2 from its centre.
    for (float x : {-(l.blockSize - 10) / 2, (l.blockSize - 10) / 2})
      for (int k = 0; k < 3; ++k)
        marks.push_back({stripe.get(), At(c + Vector3{x + (x < 0 ? 1 : -1) * k * 0.9f, 0.06f, 0}),
                         k % 2 ? Color::Rgb(30, 30, 30) : Color::Rgb(240, 200, 30)});
    // The stripes hold world positions in their vertices, so this object and its root must stay at
    // the origin.
    world.CreateObject("SlowMarkings", &root.transform())
        .AddComponent<MeshRenderer>(meshes::Merge(marks), VertexColoured())
        .castShadows = false;
  }
}

// ------------------------------------------------------------------------------------ checkpoints

MeshPtr RingMesh() {
  // Stripes round the ring, so that its spin shows.
  auto segment = meshes::Box({1.2f, 0.5f, 0.5f});
  std::vector<MergeItem> items;
  // 24 steps of 15 degrees close the circle, and the even count keeps the two colours alternating
  // across the seam. At radius 4.2 the steps are about 1.1 apart, so segments 1.2 long overlap and
  // leave no gaps.
  for (int k = 0; k < 24; ++k) {
    float a = k * 15.0f;
    Vector3 p = Quaternion::Euler(0, 0, a) * Vector3{4.2f, 0, 0};
    // The extra 90 degrees turns the segment's long side from pointing outwards to following the
    // circle.
    items.push_back({segment.get(), At(p, Quaternion::Euler(0, 0, a + 90)),
                     k % 2 ? Color::Rgb(255, 170, 0) : Color::Rgb(255, 240, 200)});
  }
  return meshes::Merge(items);
}

// Each spot becomes a trigger with a ring and a map marker, and the checkpoints enter the
// controller's list in the order of the spots, so reordering the table reorders the course. The
// guide arrow goes to the controller as an object and back to the caller as a component, for the
// player focus.
Ref<game::GuideArrow> BuildCheckpoints(World& world, const traffic::RoadGraph& graph) {
  const float p = graph.pitch();
  // Positions are in pitches, not metres. Whole numbers fall on streets only when the city has an
  // even number of blocks in both directions: with 4 blocks the centres are at half pitches and
  // the roads at -2 to 2, while with 5 the origin would be the middle of a block.
  struct Spot {
    float x, z;
    bool alongX;
  };
  // A loop of the streets round the centre, starting ahead of the player's start.
  const Spot spots[] = {{0, 0.45f, false}, {0.5f, 1, true},  {1, 0.5f, false},
                        {0.5f, 0, true},   {-0.5f, 0, true}, {-1, 0.5f, false}};
  GameObject& chain = world.CreateObject("Checkpoints");
  auto& controller = chain.AddComponent<game::CheckpointController>();
  MeshPtr ring = RingMesh();
  auto ringMaterial = Material::Colored(Color::White(), "Unlit");
  int n = 0;
  for (const Spot& s : spots) {
    GameObject& cp = world.CreateObject("Checkpoint" + std::to_string(++n), &chain.transform());
    // The trigger is wide along its local x, so on streets that run along x a quarter turn is
    // needed to span the road instead of lying along it.
    cp.transform().SetPositionAndRotation({s.x * p, 0, s.z * p}, Quaternion::Euler(0, s.alongX ? 90 : 0, 0));
    auto& trigger = cp.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {graph.layout().roadWidth, 6, 3};
    // Half the height of 6, so the trigger stands on the ground.
    trigger.center = {0, 3, 0};
    GameObject& r = world.CreateObject("Ring", &cp.transform());
    r.transform().SetLocalPosition({0, 4.4f, 0});
    r.AddComponent<MeshRenderer>(ring, ringMaterial).castShadows = false;
    r.AddComponent<game::FixRotate>().rotateEular = {0, s.alongX ? 90.0f : 0.0f, 0};
    minimap::AddMarker(cp, minimap::MarkerIcon::kCheckpoint);
    controller.CheckpointsList.emplace_back(cp.AddComponent<game::Checkpoint>());
  }
  GameObject& arrow = world.CreateObject("CheckpointArrow");
  auto shape = meshes::Extrude({{0, 1.1f},
                                {0.7f, 0.1f},
                                {0.28f, 0.1f},
                                {0.28f, -0.9f},
                                {-0.28f, -0.9f},
                                {-0.28f, 0.1f},
                                {-0.7f, 0.1f}},
                               0.25f);
  // The tilt sits on a child, which leaves the rotation of the arrow object itself free. The
  // outline has its tip at +y; 60 degrees about x lays the tip towards +z while it still rises.
  GameObject& mesh = world.CreateObject("ArrowMesh", &arrow.transform());
  mesh.transform().SetLocalRotation(Quaternion::Euler(60, 0, 0));  // tipped up towards the chase camera
  mesh.AddComponent<MeshRenderer>(shape, Material::Colored(Color::Rgb(255, 190, 20), "Unlit")).castShadows =
      false;
  auto& guide = arrow.AddComponent<game::GuideArrow>();
  controller.Arrow = &arrow;
  return guide;
}

// --------------------------------------------------------------------------------- day and night

// The facade picture by night: dark walls, a share of the windows lit in warm or cold light.
render::TexturePtr NightFacade() {
  // 256 / 64 gives 4 windows by 4. The 16 cells below and the factor 4 in the lookup rest on this,
  // so they must change together with these sizes.
  const int size = 256, cell = 64;
  auto t = std::make_shared<render::Texture>(size, size);
  std::mt19937 rng(77);
  std::vector<Color> cells(16);
  for (Color& c : cells) {
    // One roll decides a window: below 0.35 warm light, from there to 0.48 cold light, otherwise
    // dark. That is about 35, 13 and 52 in 100, and the fixed seed keeps the choice the same.
    float roll = std::uniform_real_distribution<float>(0, 1)(rng);
    c = roll < 0.35f   ? Color{1.0f, 0.82f, 0.5f, 1}
        : roll < 0.48f ? Color{0.75f, 0.85f, 1.0f, 1}
                       : Color{0.07f, 0.08f, 0.12f, 1};
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int cx = x % cell, cy = y % cell;
      // Each cell keeps a frame of wall round its window. Pixel (80, 90) has cx = 16 and cy = 26,
      // inside the window, and takes cells[1 + 4 * 1]; pixel (80, 70) has cy = 6 and stays wall.
      bool window = cx > 12 && cx < 52 && cy > 14 && cy < 50;
      Color c{0.12f, 0.12f, 0.14f, 1};
      if (window) c = cells[(x / cell) + 4 * (y / cell)];
      t->SetPixel(x, y, c);
    }
  t->Apply();
  return t;
}

// Sets up the day's fill light, the lamp cones and the night facade on one object. The lamps'
// culling component goes out through lampCulling, because the player focus that feeds it is made
// later.
void BuildDayAndNight(World& world, const CityPlaces& places, Ref<game::ProjectorsCulling>& lampCulling) {
  GameObject& sky = world.CreateObject("DayAndNight");
  // The day's even light (what light maps would bake); the sun with its shadows stands beside it.
  GameObject& fill = world.CreateObject("DaylightFill");
  auto& fillLight = fill.AddComponent<render::Light>();
  fillLight.type = render::LightType::kDirectional;
  render::Environment day = render::Environment::Day();
  fillLight.color = day.sunColor;
  fillLight.intensity = day.sunIntensity;
  fill.transform().SetEulerAngles(day.sunEuler);
  // Light maps would hold the day's shadows too: the fill casts them whenever the real-time sun is off.
  fillLight.shadows = true;

  auto& activator = sky.AddComponent<game::RealTimeObjectActivator>();
  activator.ThisMapSupportIsNight = true;
  activator.Sun = world.Find("Sun");

  // Street lamps: a light cone under each head, switched on near the player.
  GameObject& lamps = world.CreateObject("StreetLampLights");
  // All lamps share this material, so a change to its colour or strength affects every one of
  // them.
  auto lampMaterial = Material::Colored(Color::Rgb(255, 214, 150), "Projector/Light");
  lampMaterial->SetFloat(Material::kIntenceVal, 8);
  auto& culling = sky.AddComponent<game::ProjectorsCulling>();
  culling.cullingDistance = 80;
  for (Vector3 at : places.streetLamps) {
    GameObject& lamp = world.CreateObject("LampLight", &lamps.transform());
    // A quarter turn about x points the projector's forward axis straight down, from just below
    // the lamp head.
    lamp.transform().SetPositionAndRotation(at - Vector3{0, 0.2f, 0}, Quaternion::Euler(90, 0, 0));
    auto& projector = lamp.AddComponent<render::Projector>();
    projector.material = lampMaterial;
    projector.fieldOfView = 120;
    projector.farClipPlane = 16;
    culling.projectors.emplace_back(projector);
  }
  lampCulling = &culling;

  auto& handler = sky.AddComponent<game::LightmapHandler>();
  handler.ThisMapSupportLightmapHandler = true;
  handler.darkLightmapColor = {NightFacade()};
  handler.darkLightmapDir = {render::textures::Solid(Color{0.5f, 0.5f, 1, 1})};
  // Walks the object list until a "Buildings" object with at least one material turns up. If there
  // is none, the list of materials stays empty.
  for (auto& o : world.objects())
    if (o->name == "Buildings")
      if (auto* r = o->GetComponent<MeshRenderer>(); r && !r->materials.empty()) {
        // Takes the first material, so the facade must stay at index 0 on the building renderers.
        handler.LightmappedMaterials.push_back(r->materials[0]);
        break;  // every block shares the facade material
      }
  handler.NightObjects = places.nightLights;
  // Must come after the assignment above, which replaces the whole list. The parent of all lamp
  // lights is added as one entry, so the cones switch as a group.
  handler.NightObjects.emplace_back(lamps);
}

// Big arrows bobbing over the fuel station and the repair shop, turned to the camera, so that the
// places are found from down the street.
void BuildPlaceArrows(World& world, const CityPlaces& places) {
  // The outline's tip is at y = -1.4, so the arrow points down; hung 11 above the place, its tip
  // is 9.6 above it.
  auto shape = meshes::Extrude(
      {{0, -1.4f}, {1.3f, 0}, {0.5f, 0}, {0.5f, 1.4f}, {-0.5f, 1.4f}, {-0.5f, 0}, {-1.3f, 0}}, 0.4f);
  struct Place {
    Vector3 at;
    Color color;
  };
  for (const Place& p : {Place{places.fuelStation, Color::Rgb(20, 170, 80)},
                         Place{places.repairShop, Color::Rgb(40, 120, 230)}}) {
    GameObject& arrow = world.CreateObject("PlaceArrow");
    arrow.transform().SetPosition(p.at + Vector3{0, 11, 0});
    arrow.AddComponent<MeshRenderer>(shape, Material::Colored(p.color, "Unlit")).castShadows = false;
    arrow.AddComponent<game::ArrowPark>();
    arrow.AddComponent<game::ObjLookAtCamera>();
  }
}

}  // namespace

void BuildCityWorldServices(World& world, const CityLayout& layout, const CityPlaces& places,
                            GameObject& hud) {
  auto graph = std::make_shared<traffic::RoadGraph>(RoadLayoutOf(layout, places));
  // Must be set before the traffic is built: BuildTrafficAndPeople is not given the graph. The
  // registry's share of ownership also keeps the graph alive after this function returns.
  traffic::TrafficRegistry::Instance().graph = graph;
  GameObject* cameraObject = world.Find("Main Camera");

  // ---- traffic and people around the player
  GameObject& focus = world.CreateObject("TrafficFocus");
  auto& follower = focus.AddComponent<game::TrafficFocusFollower>();
  BuildTrafficAndPeople(world, focus.transform());

  BuildBrakeZones(world, *graph, places);
  BuildPlaceArrows(world, places);
  BuildTrafficLights(world, *graph);
  BuildStreetFurniture(world, *graph);
  Ref<game::GuideArrow> arrow = BuildCheckpoints(world, *graph);
  Ref<game::ProjectorsCulling> lampCulling;
  BuildDayAndNight(world, places, lampCulling);

  // ---- the minimap in the top left corner, below the developer corner
  BuildMapSheet(world, *graph, places);
  GameObject& mapObject = world.CreateObject("Minimap");
  auto& map = mapObject.AddComponent<minimap::Minimap>();
  map.viewSize = 160;
  // It is the parent of the returned widget, not the widget itself, that is moved ahead of its
  // siblings.
  minimap::CreateMinimapPanel(hud, map, {0, 1}, {30, -160}, 300)
      .gameObject()
      .transform()
      .parent()
      ->SetAsFirstSibling();
  // A place that is not found simply gets no marker. The string_view makes the comparison below go
  // by text, where two plain char pointers would be compared by address.
  for (const char* place : {"City/FuelStation", "City/RepairShop"})
    if (GameObject* o = world.Find(place))
      minimap::AddMarker(*o,
                         std::string_view(place) == "City/FuelStation" ? minimap::MarkerIcon::kFuelStation
                                                                       : minimap::MarkerIcon::kRepairShop,
                         Color::Clear(), 14);
  // Everything that keeps the world around the player follows one source: the car while driving, the
  // walking character on foot.
  auto& focusSource = world.CreateObject("PlayerFocus").AddComponent<game::PlayerFocus>();
  focusSource.Traffic = &follower;
  focusSource.Map = &map;
  focusSource.Arrow = arrow;
  focusSource.Lamps = lampCulling;
  // The camera may be missing, in which case no fallback is set.
  if (cameraObject) focusSource.Fallback = &cameraObject->transform();
  // The scene is still being built, so look the on-foot pieces up in the object list (a finder sees
  // only objects already live).
  for (auto& o : world.objects())
    if (auto* manager = o->GetComponent<car::CarEnterExitManager>()) {
      // The search does not stop at the first match, so with several managers the last one counts.
      // The character must have been built before this call, or EnterExit and Character stay
      // unset.
      focusSource.EnterExit = manager;
      if (manager->player) focusSource.Character = &manager->player->transform();
    }
}

// Both buttons act through one WeatherChanger, which is tied to the given city loader.
void BuildGarageWeatherButtons(GameObject& parent, game::GoToCity& cityLoader) {
  auto& weather = parent.AddComponent<game::WeatherChanger>();
  weather._CityLoader = &cityLoader;
  // At the top centre: the balance and the maps button hold the top left corner.
  PlacedButton(parent, "Select_Day", "روز", {0.5f, 1}, {110, -30}, {200, 90}, [w = Ref(weather)] {
    if (w) w->Select_Day();
  });
  PlacedButton(parent, "Select_Night", "شب", {0.5f, 1}, {-110, -30}, {200, 90}, [w = Ref(weather)] {
    if (w) w->Select_Night();
  });
}

}  // namespace velorand::content
