#include "content/art/car_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/mesh_library.h"

namespace velorand::content {

namespace {

using render::MeshPtr;
namespace meshes = render::meshes;

// Profiles are drawn in side view: x along the car (front at +x), y up. Extrude pushes them along z,
// so a quarter turn about y stands them along the car's forward axis.
const Quaternion kAlongCar = Quaternion::Euler(0, -90, 0);

struct Shape {
  // Cabin outline as fractions of the length: rear and front of its base, rear and front of its roof.
  float baseRear, baseFront, roofRear, roofFront;
  float beltline;  // share of the body height below the windows
};

Shape ShapeOf(BodyKind kind) {
  switch (kind) {
    case BodyKind::kHatchback:
      return {-0.46f, 0.16f, -0.44f, -0.02f, 0.52f};
    case BodyKind::kSedan:
      return {-0.30f, 0.18f, -0.20f, 0.04f, 0.52f};
    case BodyKind::kCoupe:
      return {-0.30f, 0.16f, -0.12f, 0.02f, 0.55f};
    case BodyKind::kSuv:
      return {-0.47f, 0.20f, -0.47f, 0.08f, 0.50f};
    case BodyKind::kPickup:
      return {-0.08f, 0.20f, -0.06f, 0.12f, 0.50f};
    case BodyKind::kSupercar:
      return {-0.22f, 0.24f, -0.08f, 0.06f, 0.50f};
  }
  return {-0.3f, 0.18f, -0.2f, 0.04f, 0.52f};
}

MeshPtr AlongCar(const MeshPtr& mesh, Vector3 offset) {
  return meshes::Merge({{mesh.get(), Matrix4x4::TRS(offset, kAlongCar, Vector3::One())}});
}

void Add(std::vector<meshes::MergeItem>& items, const MeshPtr& mesh, Vector3 at, Color tint,
         Quaternion rotation = Quaternion::Identity()) {
  items.push_back({mesh.get(), Matrix4x4::TRS(at, rotation, Vector3::One()), tint});
}

}  // namespace

CarMeshes BuildCarMeshes(const CarModel& m) {
  CarMeshes out;
  const float L = m.length, W = m.width;
  const float r = m.wheelRadius;
  const float clearance = r * 0.55f;
  const float roof = clearance + m.height;
  const Shape s = ShapeOf(m.body);
  const float belt = clearance + m.height * s.beltline;
  const bool wedge = m.body == BodyKind::kSupercar;

  // Lower body: a slab with a sloped nose and tail.
  const float noseDrop = wedge ? (belt - clearance) * 0.6f : 0.12f;
  std::vector<Vector2> lower = {
      {-L / 2, clearance + 0.12f}, {-L / 2 + 0.12f, clearance}, {L / 2 - 0.15f, clearance},
      {L / 2, clearance + 0.14f},  {L / 2, belt - noseDrop},    {L / 2 - 0.35f, belt},
      {-L / 2 + 0.2f, belt},       {-L / 2, belt - 0.06f},
  };
  auto body = AlongCar(meshes::Extrude(lower, W), {0, 0, 0});

  // The roof slab on top of the glass, and a pickup's bed walls.
  std::vector<meshes::MergeItem> paint{{body.get(), Matrix4x4::Identity()}};
  const float roofRear = L * s.roofRear, roofFront = L * s.roofFront;
  auto roofSlab = meshes::RoundedBox({W * 0.84f, 0.06f, roofFront - roofRear + 0.06f}, 0.02f, 1);
  Add(paint, roofSlab, {0, roof, (roofRear + roofFront) / 2}, Color::White());
  MeshPtr bedSide, bedBack;
  if (m.body == BodyKind::kPickup) {
    const float bedLength = L * 0.42f;
    bedSide = meshes::Box({0.06f, 0.35f, bedLength});
    bedBack = meshes::Box({W, 0.35f, 0.06f});
    const float bedCentre = -L / 2 + bedLength / 2 + 0.05f;
    Add(paint, bedSide, {-W / 2 + 0.03f, belt + 0.17f, bedCentre}, Color::White());
    Add(paint, bedSide, {W / 2 - 0.03f, belt + 0.17f, bedCentre}, Color::White());
    Add(paint, bedBack, {0, belt + 0.17f, -L / 2 + 0.03f}, Color::White());
  }
  auto lip = meshes::Box({W * 0.9f, 0.05f, 0.18f});
  if (m.body == BodyKind::kCoupe || m.body == BodyKind::kSupercar) {
    Add(paint, lip, {0, belt + 0.02f, -L / 2 + 0.12f}, Color::White());  // a low duck-tail at the back
  }
  out.paint = meshes::Merge(paint);

  // Glass: the cabin between the beltline and the roof, a little narrower than the body.
  std::vector<Vector2> cabin = {
      {L * s.baseRear, belt}, {L * s.baseFront, belt}, {roofFront, roof}, {roofRear, roof}};
  out.glass = AlongCar(meshes::Extrude(cabin, W * 0.86f), {0, 0, 0});

  // Trim: bumpers, lights, plates, mirrors, grille.
  std::vector<meshes::MergeItem> trim;
  const Color dark{0.12f, 0.12f, 0.13f, 1}, chrome{0.75f, 0.76f, 0.78f, 1};
  const Color lamp{1.0f, 0.97f, 0.85f, 1}, tail{0.85f, 0.05f, 0.05f, 1}, plate{0.95f, 0.95f, 0.95f, 1};
  auto bumper = meshes::RoundedBox({W * 1.01f, 0.2f, 0.16f}, 0.04f, 1);
  Add(trim, bumper, {0, clearance + 0.1f, L / 2}, dark);
  Add(trim, bumper, {0, clearance + 0.1f, -L / 2}, dark);
  auto headLamp = meshes::RoundedBox({W * 0.22f, 0.1f, 0.06f}, 0.02f, 1);
  auto tailLamp = meshes::Box({W * 0.2f, 0.09f, 0.05f});
  const float lampY = wedge ? clearance + 0.26f : belt - 0.14f;
  for (float side : {-1.0f, 1.0f}) {
    Vector3 head{side * W * 0.33f, lampY, L / 2 - (wedge ? 0.02f : 0.0f)};
    Add(trim, headLamp, head, lamp);
    Add(trim, tailLamp, {side * W * 0.34f, belt - 0.12f, -L / 2}, tail);
  }
  out.headLightPositions[0] = {-W * 0.33f, lampY, L / 2 + 0.05f};
  out.headLightPositions[1] = {W * 0.33f, lampY, L / 2 + 0.05f};
  // The plates' backing; the plates themselves are separate parts.
  auto plateBox = meshes::Box({0.54f, 0.13f, 0.02f});
  Add(trim, plateBox, {0, clearance + 0.12f, L / 2 + 0.085f}, dark);
  Add(trim, plateBox, {0, clearance + 0.12f, -L / 2 - 0.085f}, dark);
  auto grille = meshes::Box({W * 0.36f, 0.1f, 0.04f});
  if (!wedge) Add(trim, grille, {0, lampY, L / 2 + 0.005f}, dark);
  auto mirror = meshes::RoundedBox({0.16f, 0.1f, 0.08f}, 0.02f, 1);
  for (float side : {-1.0f, 1.0f})
    Add(trim, mirror, {side * (W / 2 + 0.07f), belt + 0.1f, L * s.baseFront - 0.1f}, dark);
  auto sill = meshes::Box({0.04f, 0.08f, L * 0.55f});
  for (float side : {-1.0f, 1.0f})
    Add(trim, sill, {side * (W / 2 + 0.005f), clearance + 0.05f, 0}, chrome);
  // Inside: the dashboard across the front of the cabin and the steering wheel before the driver.
  const float dashZ = L * s.baseFront - 0.25f;
  std::vector<meshes::MergeItem> inside;
  auto dash = meshes::RoundedBox({W * 0.82f, 0.22f, 0.35f}, 0.05f, 1);
  Add(inside, dash, {0, belt - 0.02f, dashZ}, {0.55f, 0.53f, 0.52f, 1});
  auto seat = meshes::RoundedBox({0.5f, 0.12f, 0.5f}, 0.04f, 1);
  auto seatBack = meshes::RoundedBox({0.5f, 0.6f, 0.12f}, 0.04f, 1);
  auto headRest = meshes::RoundedBox({0.26f, 0.16f, 0.1f}, 0.04f, 1);
  for (float side : {-1.0f, 1.0f}) {
    Add(inside, seat, {side * W * 0.22f, belt - 0.2f, dashZ - 0.8f}, {0.95f, 0.95f, 0.95f, 1});
    Add(inside, seatBack, {side * W * 0.22f, belt + 0.1f, dashZ - 1.1f}, {0.95f, 0.95f, 0.95f, 1},
        Quaternion::Euler(-10, 0, 0));
    Add(inside, headRest, {side * W * 0.22f, belt + 0.48f, dashZ - 1.16f}, {0.95f, 0.95f, 0.95f, 1});
  }
  out.interior = meshes::Merge(inside);
  // The interior mirror at the top of the windscreen, where pendants hang.
  auto innerMirror = meshes::RoundedBox({0.22f, 0.06f, 0.03f}, 0.01f, 1);
  Add(trim, innerMirror, {0, roof - 0.1f, L * s.roofFront - 0.05f}, dark);
  out.trim = meshes::Merge(trim);
  out.steeringWheel = meshes::Torus(0.18f, 0.025f, 20, 6);
  out.frame.steeringWheel = {-W * 0.22f, belt + 0.12f, dashZ - 0.25f};
  out.frame.steeringWheelEuler = {-65, 0, 0};
  out.frame.dashTop = {0, belt + 0.09f, dashZ - 0.05f};

  // A wheel: tyre and rim, axle along x.
  const Quaternion axleAlongX = Quaternion::Euler(0, 0, 90);
  auto tyre = meshes::Cylinder(r, 0.22f, 18);
  auto rim = meshes::Cylinder(r * 0.62f, 0.235f, 12);
  auto hub = meshes::Cylinder(r * 0.18f, 0.25f, 8);
  std::vector<meshes::MergeItem> wheel;
  Add(wheel, tyre, {}, {0.08f, 0.08f, 0.09f, 1}, axleAlongX);
  out.tyre = meshes::Merge(wheel);
  std::vector<meshes::MergeItem> stockRim;
  Add(stockRim, rim, {}, chrome, axleAlongX);
  Add(stockRim, hub, {}, {0.3f, 0.3f, 0.32f, 1}, axleAlongX);
  out.stockRim = meshes::Merge(stockRim);
  Add(wheel, rim, {}, chrome, axleAlongX);
  Add(wheel, hub, {}, {0.3f, 0.3f, 0.32f, 1}, axleAlongX);
  out.wheel = meshes::Merge(wheel);

  // The tyres stand a little proud of the body sides so their rims show, as with wide arches.
  const float track = W / 2 - 0.03f;
  const float axleFront = L * 0.33f, axleRear = -L * 0.32f;
  out.wheelPositions[0] = {-track, r, axleFront};
  out.wheelPositions[1] = {track, r, axleFront};
  out.wheelPositions[2] = {-track, r, axleRear};
  out.wheelPositions[3] = {track, r, axleRear};
  out.hoodCamera = {-W * 0.22f, belt + (roof - belt) * 0.5f, L * s.baseFront - 1.0f};
  out.size = {W, roof, L};
  CarFrame& f = out.frame;
  f.length = L;
  f.width = W;
  f.clearance = clearance;
  f.belt = belt;
  f.roof = roof;
  f.cabinRear = L * s.baseRear;
  f.cabinFront = L * s.baseFront;
  f.roofRear = roofRear;
  f.roofFront = roofFront;
  f.hatch = m.body == BodyKind::kHatchback || m.body == BodyKind::kSuv;
  f.pickup = m.body == BodyKind::kPickup;
  f.rearWindow = {0, (belt + roof) / 2, (f.cabinRear + roofRear) / 2};
  f.rearWindowTilt = std::atan2(roofRear - f.cabinRear, roof - belt) * kRad2Deg;
  PaintCoordinates(*out.paint, f);
  return out;
}

void PaintCoordinates(render::Mesh& mesh, const CarFrame& frame, const Matrix4x4& toCar) {
  if (mesh.normals.size() != mesh.positions.size()) mesh.Finish();
  mesh.uvs.resize(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vector3 p = toCar.MultiplyPoint(mesh.positions[i]);
    Vector3 n = toCar.MultiplyVector(mesh.normals[i]);
    const float u = std::clamp(p.z / frame.length + 0.5f, 0.0f, 1.0f);
    if (n.y > 0.7f * n.Magnitude())
      mesh.uvs[i] = {u, 0.5f + 0.5f * std::clamp(0.5f - p.x / frame.width, 0.0f, 1.0f)};
    else
      mesh.uvs[i] = {u, 0.5f * std::clamp(p.y / frame.roof, 0.0f, 1.0f)};
  }
  mesh.Finish();
}

}  // namespace velorand::content
