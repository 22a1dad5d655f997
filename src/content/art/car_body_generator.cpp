// The parametric car body: a side profile with wheel arches pushed across the car's width, a
// glasshouse narrowing to the roof and framed by painted pillars, the make's lamps and grille on the
// nose and tail, door lines, mirrors and an interior; then the same body in its simpler levels.
// Everything follows from the model's size and body lines, so the same model gives the same mesh.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "content/art/car_meshes.h"
#include "platform/render/mesh_library.h"

namespace velorand::content {

namespace {

using render::MeshPtr;
namespace meshes = render::meshes;

// Profiles are drawn in side view: x along the car (front at +x), y up. Extrude pushes them along z,
// so a quarter turn about y stands them along the car's forward axis.
const Quaternion kAlongCar = Quaternion::Euler(0, -90, 0);

const Color kDark{0.1f, 0.1f, 0.11f, 1};
const Color kChrome{0.75f, 0.76f, 0.78f, 1};
const Color kHeadLamp{1.0f, 0.97f, 0.85f, 1};
const Color kTailLamp{0.85f, 0.05f, 0.05f, 1};
const Color kGlass{0.1f, 0.13f, 0.17f, 1};

// The style's defaults, as shares of the car's length (z from -0.5 at the tail to 0.5 at the nose)
// and of its height.
struct StyleShape {
  float baseFront;  // the windscreen's foot
  float belt;       // bonnet and window line, share of the body height
  float rake;       // the roof's front edge behind the windscreen's foot
  float roof;       // the roof's length
  float rearSlope;  // a notchback's rear window: its foot behind the roof's rear edge
  float noseDrop;   // metres the bonnet falls to the nose
  bool longTail;    // the glasshouse reaches the tail (hatchback, estate, off-roader, van)
  int doors;        // per side
};

StyleShape ShapeOf(BodyStyle style) {
  switch (style) {
    case BodyStyle::kHatchback:
      return {0.16f, 0.52f, 0.18f, 0.40f, 0, 0.08f, true, 2};
    case BodyStyle::kSedan:
      return {0.18f, 0.52f, 0.20f, 0.25f, 0.10f, 0.08f, false, 2};
    case BodyStyle::kCoupe:
      return {0.14f, 0.55f, 0.26f, 0.18f, 0.16f, 0.12f, false, 1};
    case BodyStyle::kEstate:
      return {0.18f, 0.52f, 0.22f, 0.44f, 0, 0.08f, true, 2};
    case BodyStyle::kPickup:
      return {0.20f, 0.50f, 0.14f, 0.18f, 0.01f, 0.05f, false, 1};
    case BodyStyle::kSuv:
      return {0.20f, 0.50f, 0.12f, 0.55f, 0, 0.04f, true, 2};
    case BodyStyle::kVan:
      return {0.36f, 0.45f, 0.12f, 0.74f, 0, 0.06f, true, 1};
    case BodyStyle::kSports:
      return {0.24f, 0.50f, 0.30f, 0.12f, 0.16f, 0.16f, false, 1};
  }
  return {0.18f, 0.52f, 0.20f, 0.25f, 0.10f, 0.08f, false, 2};
}

enum class Lamp { kRect, kSwept, kRound, kSlim, kEye };
enum class Grille { kBar, kShield, kSlats, kHex, kKidney, kIntake };
enum class Tail { kRect, kStrip, kRound, kTall };

// Each make's face: the shape of its head lamps, its grille and its tail lamps.
struct Face {
  std::string_view maker;
  Lamp lamp;
  Grille grille;
  Tail tail;
};

constexpr Face kFaces[] = {
    {"SAIPA", Lamp::kRect, Grille::kBar, Tail::kRect},
    {"IKCO", Lamp::kRect, Grille::kBar, Tail::kRect},
    {"PEUGEOT", Lamp::kSwept, Grille::kIntake, Tail::kRect},
    {"POLICE", Lamp::kSwept, Grille::kIntake, Tail::kRect},
    {"RENAULT", Lamp::kRect, Grille::kShield, Tail::kTall},
    {"CITROEN", Lamp::kSlim, Grille::kBar, Tail::kRect},
    {"NISSAN", Lamp::kSwept, Grille::kShield, Tail::kRound},
    {"TOYOTA", Lamp::kRect, Grille::kSlats, Tail::kTall},
    {"HYUNDAI", Lamp::kSwept, Grille::kHex, Tail::kRect},
    {"KIA", Lamp::kSwept, Grille::kHex, Tail::kRect},
    {"BMW", Lamp::kRound, Grille::kKidney, Tail::kRect},
    {"MERCEDES", Lamp::kEye, Grille::kBar, Tail::kRect},
    {"PORSCHE", Lamp::kRound, Grille::kIntake, Tail::kStrip},
    {"FORD", Lamp::kSlim, Grille::kHex, Tail::kTall},
    {"TESLA", Lamp::kSlim, Grille::kIntake, Tail::kStrip},
    {"LAMBO", Lamp::kSlim, Grille::kIntake, Tail::kStrip},
};

Face FaceOf(std::string_view maker) {
  for (const Face& f : kFaces)
    if (f.maker == maker) return f;
  return {maker, Lamp::kRect, Grille::kBar, Tail::kRect};
}

// Triangles with their own vertices, so every face is flat-shaded; each face is turned to look away
// from the centre of the solid it closes.
class Solids {
 public:
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 centre) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    if (n.SqrMagnitude() < 1e-12f) return;
    if (Vector3::Dot(n, (a + b + c) * (1.0f / 3) - centre) < 0) {
      std::swap(b, c);
      n = n * -1.0f;
    }
    n = n.Normalized();
    for (Vector3 p : {a, b, c}) {
      mesh_.indices.push_back(static_cast<uint32_t>(mesh_.positions.size()));
      mesh_.positions.push_back(p);
      mesh_.normals.push_back(n);
      mesh_.colors.push_back(color);
    }
  }

  // A six-faced solid: corners 0-3 round its bottom, 4-7 round its top in the same order.
  void Hexa(const std::array<Vector3, 8>& c, Color color) {
    Vector3 centre{};
    for (const Vector3& p : c)
      centre = centre + p * 0.125f;
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
      Triangle(c[f[0]], c[f[1]], c[f[2]], color, centre);
      Triangle(c[f[0]], c[f[2]], c[f[3]], color, centre);
    }
  }

  // A solid between a lower and an upper rectangle (centred on x), each given by its height, its
  // z extent and its half width.
  void Frustum(float y0, float rear0, float front0, float half0, float y1, float rear1, float front1,
               float half1, Color color) {
    Hexa({Vector3{-half0, y0, rear0},
          {half0, y0, rear0},
          {half0, y0, front0},
          {-half0, y0, front0},
          {-half1, y1, rear1},
          {half1, y1, rear1},
          {half1, y1, front1},
          {-half1, y1, front1}},
         color);
  }

  bool empty() const { return mesh_.positions.empty(); }
  MeshPtr Mesh() {
    auto out = std::make_shared<render::Mesh>(std::move(mesh_));
    out->Finish();
    mesh_ = {};
    return out;
  }

 private:
  render::Mesh mesh_;
};

void Add(std::vector<meshes::MergeItem>& items, const MeshPtr& mesh, Vector3 at, Color tint,
         Quaternion rotation = Quaternion::Identity()) {
  items.push_back({mesh.get(), Matrix4x4::TRS(at, rotation, Vector3::One()), tint});
}

// Everything the parts of a body are placed from.
struct Lines {
  float L, W, r;
  float clearance, belt, roof, roofBase;           // roofBase: where the glass meets the roof
  float baseRear, baseFront, roofRear, roofFront;  // z, metres
  float hoodFront, noseTop, deck;                  // heights of the bonnet's front, the nose, the boot
  float axleFront, axleRear, archRadius;
  float glassHalf0, glassHalf1;  // the glasshouse's half width at the belt and at the roof
  StyleShape shape;
  BodyStyle style;
};

Lines LinesOf(const CarModel& m) {
  Lines l;
  l.style = m.lines.style;
  l.shape = ShapeOf(l.style);
  StyleShape& s = l.shape;
  if (m.lines.belt > 0) s.belt = m.lines.belt;
  if (m.lines.rake > 0) s.rake = m.lines.rake;
  if (m.lines.roof > 0) s.roof = m.lines.roof;
  l.L = m.length;
  l.W = m.width;
  l.r = m.wheelRadius;
  l.clearance = l.r * 0.55f;
  l.roof = l.clearance + m.height;
  l.roofBase = l.roof - 0.05f;
  l.axleFront = l.L * 0.33f;
  l.axleRear = -l.L * 0.32f;
  l.archRadius = l.r + 0.05f;
  // The window line stays clear of the arches' tops, however low the body.
  const float archTop = l.r + l.archRadius;
  l.belt = std::max(l.clearance + m.height * s.belt, archTop + 0.06f);
  l.belt = std::min(l.belt, l.roofBase - 0.14f);
  l.baseFront = l.L * s.baseFront;
  l.roofFront = l.baseFront - l.L * s.rake;
  l.roofRear = std::max(l.roofFront - l.L * s.roof, -l.L / 2 + 0.06f);
  l.baseRear = s.longTail ? -l.L / 2 + 0.03f : std::max(l.roofRear - l.L * s.rearSlope, -l.L / 2 + 0.3f);
  l.hoodFront = l.belt - s.noseDrop;
  l.noseTop = std::max(l.hoodFront - 0.05f, l.clearance + 0.3f);
  l.deck = l.belt - 0.03f;
  l.glassHalf0 = l.W * 0.44f;
  l.glassHalf1 = l.W * (l.style == BodyStyle::kVan ? 0.42f : 0.37f);
  return l;
}

// An arch over a wheel standing at `centre`: the body's underside rises round the tyre and comes
// back down, `segments` pieces over the top.
void Arch(std::vector<Vector2>& p, const Lines& l, float centre, int segments) {
  const float R = l.archRadius;
  p.push_back({centre - R, l.clearance});
  for (int i = 0; i <= segments; ++i) {
    const float a = kPi * (1.0f - static_cast<float>(i) / segments);
    p.push_back({centre + R * std::cos(a), l.r + R * std::sin(a)});
  }
  p.push_back({centre + R, l.clearance});
}

std::vector<Vector2> LowerProfile(const Lines& l, int archSegments) {
  const float L = l.L;
  std::vector<Vector2> p = {{-L / 2 + 0.1f, l.clearance}};
  Arch(p, l, l.axleRear, archSegments);
  Arch(p, l, l.axleFront, archSegments);
  p.insert(p.end(), {{L / 2 - 0.1f, l.clearance},
                     {L / 2, l.clearance + 0.1f},
                     {L / 2, l.noseTop},
                     {L / 2 - 0.06f, l.hoodFront},
                     {L / 2 - 0.35f, l.belt - 0.01f},
                     {l.baseFront, l.belt}});
  if (l.shape.longTail || l.style == BodyStyle::kPickup) {
    p.insert(p.end(), {{-L / 2 + 0.04f, l.belt}, {-L / 2, l.belt - 0.05f}});
  } else {
    p.insert(p.end(), {{l.baseRear, l.belt}, {-L / 2 + 0.12f, l.deck}, {-L / 2, l.deck - 0.08f}});
  }
  p.push_back({-L / 2, l.clearance + 0.12f});
  return p;
}

MeshPtr AlongCar(const MeshPtr& mesh) {
  return meshes::Merge({{mesh.get(), Matrix4x4::TRS({}, kAlongCar, Vector3::One())}});
}

// Rounds off the extruded lower body in plan and section: the sides lean in towards the window
// line and the nose and tail narrow, so the slab reads as a car's body. A function of the position
// alone, so faces that meet keep meeting.
MeshPtr Taper(MeshPtr mesh, const Lines& l) {
  for (Vector3& p : mesh->positions) {
    const float up = std::clamp((p.y - l.clearance) / (l.belt - l.clearance), 0.0f, 1.0f);
    const float nose = std::clamp((p.z - (l.L / 2 - 0.4f)) / 0.4f, 0.0f, 1.0f);
    const float tail = std::clamp(((-l.L / 2 + 0.3f) - p.z) / 0.3f, 0.0f, 1.0f);
    p.x *= (1 - 0.05f * up * up) * (1 - 0.07f * nose * nose) * (1 - 0.05f * tail);
  }
  mesh->normals.clear();
  mesh->Finish();
  return mesh;
}

// A lamp or grille outline seen from the front, w wide and h tall, centred; `outward` mirrors the
// swept shapes so that their tall end is at the car's side.
std::vector<Vector2> LampOutline(Lamp shape, float w, float h, float outward) {
  switch (shape) {
    case Lamp::kRect:
      return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    case Lamp::kSwept: {
      std::vector<Vector2> p = {{-w / 2, -h * 0.1f}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h * 0.3f}};
      for (Vector2& q : p)
        q.x *= outward;
      return p;
    }
    case Lamp::kSlim:
      return {{-w / 2, -h * 0.18f}, {w / 2, -h * 0.25f}, {w / 2, h * 0.2f}, {-w / 2, h * 0.18f}};
    case Lamp::kEye:
      return {{-w / 2, 0}, {-w / 4, -h / 2}, {w / 4, -h / 2}, {w / 2, 0}, {w / 4, h / 2}, {-w / 4, h / 2}};
    case Lamp::kRound: {
      std::vector<Vector2> p;
      const float rr = std::min(w, h) / 2;
      for (int i = 0; i < 8; ++i)
        p.push_back({rr * std::cos(i * kPi / 4), rr * std::sin(i * kPi / 4)});
      return p;
    }
  }
  return {};
}

// Lamps, grille, bumpers, plates' backing, mirrors, door lines and handles, sills, the seal along
// the windows, and a pickup's bed floor.
MeshPtr BuildTrim(const Lines& l, const Face& face, CarMeshes& out) {
  std::vector<meshes::MergeItem> trim, heads, tails;
  std::vector<MeshPtr> keep;
  auto mesh = [&](MeshPtr m) {
    keep.push_back(m);
    return m;
  };
  // A lamp's lens in the trim, and its copy a centimetre proud of it (`outward` along z) for the glow
  // drawn over it while the lamp is lit; the copy is white, its material gives the glow's colour.
  auto lamp = [&](std::vector<meshes::MergeItem>& glow, const MeshPtr& m, Vector3 at, Color tint,
                  float outward, Quaternion rotation = Quaternion::Identity()) {
    Add(trim, m, at, tint, rotation);
    Add(glow, m, at + Vector3{0, 0, outward * 0.01f}, Color::White(), rotation);
  };
  const float L = l.L, W = l.W;
  const float faceBottom = l.clearance + 0.2f, faceTop = l.noseTop;
  const float lampY = faceTop - std::min(0.08f, (faceTop - faceBottom) * 0.35f);
  const float lampH = std::clamp((faceTop - faceBottom) * 0.45f, 0.07f, 0.16f);
  const float lampW = W * (face.lamp == Lamp::kRound ? 0.12f : 0.22f);
  for (float side : {-1.0f, 1.0f}) {
    const auto& lens = mesh(meshes::Extrude(LampOutline(face.lamp, lampW, lampH, side), 0.04f));
    lamp(heads, lens, {side * W * 0.33f, lampY, L / 2}, kHeadLamp, 1);
    if (face.lamp == Lamp::kRound) lamp(heads, lens, {side * W * 0.2f, lampY, L / 2}, kHeadLamp, 1);
  }
  out.headLightPositions[0] = {-W * 0.33f, lampY, L / 2 + 0.05f};
  out.headLightPositions[1] = {W * 0.33f, lampY, L / 2 + 0.05f};

  // The grille between the lamps, and a lower intake on every car.
  const float grilleY = lampY - lampH * 0.2f;
  switch (face.grille) {
    case Grille::kBar:
      Add(trim, mesh(meshes::Box({W * 0.36f, lampH * 0.7f, 0.04f})), {0, grilleY, L / 2}, kDark);
      Add(trim, mesh(meshes::Box({W * 0.38f, 0.025f, 0.05f})), {0, grilleY, L / 2}, kChrome);
      break;
    case Grille::kShield:
      Add(trim,
          mesh(meshes::Extrude(
              {{-0.06f, -lampH}, {0.06f, -lampH}, {W * 0.16f, lampH * 0.4f}, {-W * 0.16f, lampH * 0.4f}},
              0.04f)),
          {0, grilleY, L / 2}, kDark);
      break;
    case Grille::kSlats:
      Add(trim, mesh(meshes::Box({W * 0.42f, lampH * 1.1f, 0.04f})), {0, grilleY, L / 2}, kDark);
      for (int i = -3; i <= 3; ++i)
        Add(trim, mesh(meshes::Box({0.02f, lampH * 1.1f, 0.05f})), {i * W * 0.055f, grilleY, L / 2}, kChrome);
      break;
    case Grille::kHex: {
      std::vector<Vector2> hex;
      for (int i = 0; i < 6; ++i)
        hex.push_back({W * 0.2f * std::cos(i * kPi / 3), lampH * 0.6f * std::sin(i * kPi / 3)});
      Add(trim, mesh(meshes::Extrude(hex, 0.04f)), {0, grilleY - lampH * 0.2f, L / 2}, kDark);
      break;
    }
    case Grille::kKidney:
      for (float side : {-1.0f, 1.0f})
        Add(trim, mesh(meshes::RoundedBox({0.16f, lampH, 0.04f}, 0.02f, 1)), {side * 0.1f, grilleY, L / 2},
            kDark);
      break;
    case Grille::kIntake:
      break;
  }
  const float intakeW = face.grille == Grille::kIntake ? W * 0.6f : W * 0.4f;
  Add(trim, mesh(meshes::Box({intakeW, 0.06f, 0.04f})), {0, l.clearance + 0.2f, L / 2 + 0.07f}, kDark);

  // Tail lamps on the rear face.
  const float tailTop = l.shape.longTail || l.style == BodyStyle::kPickup ? l.belt - 0.06f : l.deck - 0.1f;
  const float tailH = std::clamp((tailTop - l.clearance - 0.2f) * 0.5f, 0.06f, 0.14f);
  const float tailY = tailTop - tailH / 2;
  switch (face.tail) {
    case Tail::kRect:
      for (float side : {-1.0f, 1.0f})
        lamp(tails, mesh(meshes::Box({W * 0.22f, tailH, 0.04f})), {side * W * 0.34f, tailY, -L / 2},
             kTailLamp, -1);
      break;
    case Tail::kStrip:
      lamp(tails, mesh(meshes::Box({W * 0.92f, tailH * 0.45f, 0.04f})), {0, tailY, -L / 2}, kTailLamp, -1);
      break;
    case Tail::kRound:
      for (float side : {-1.0f, 1.0f})
        for (float x : {0.28f, 0.4f})
          lamp(tails, mesh(meshes::Cylinder(tailH * 0.5f, 0.04f, 8)), {side * W * x, tailY, -L / 2},
               kTailLamp, -1, Quaternion::Euler(90, 0, 0));
      break;
    case Tail::kTall:
      for (float side : {-1.0f, 1.0f})
        lamp(tails, mesh(meshes::Box({W * 0.1f, tailH * 2.2f, 0.04f})),
             {side * W * 0.42f, tailTop - tailH * 1.1f, -L / 2}, kTailLamp, -1);
      break;
  }
  out.headLamps = meshes::Merge(heads);
  out.tailLamps = meshes::Merge(tails);

  // Bumpers, and the plates' backing (the plates themselves are separate parts).
  const auto& bumper = mesh(meshes::RoundedBox({W * 1.01f, 0.2f, 0.16f}, 0.04f, 1));
  Add(trim, bumper, {0, l.clearance + 0.1f, L / 2}, kDark);
  Add(trim, bumper, {0, l.clearance + 0.1f, -L / 2}, kDark);
  const auto& plateBox = mesh(meshes::Box({0.54f, 0.13f, 0.02f}));
  Add(trim, plateBox, {0, l.clearance + 0.12f, L / 2 + 0.085f}, kDark);
  Add(trim, plateBox, {0, l.clearance + 0.12f, -L / 2 - 0.085f}, kDark);

  // Door mirrors on short arms at the windscreen's foot.
  const auto& mirror = mesh(meshes::RoundedBox({0.15f, 0.1f, 0.07f}, 0.02f, 1));
  const auto& arm = mesh(meshes::Box({0.08f, 0.03f, 0.04f}));
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    const Vector3 at{side * (W / 2 + 0.08f), l.belt + 0.1f, l.baseFront - 0.12f};
    Add(trim, mirror, at, kDark);
    Add(trim, arm, {side * (W / 2 + 0.01f), l.belt + 0.08f, l.baseFront - 0.12f}, kDark);
    out.frame.mounts.mirrors[i] = at;
  }

  // Door lines: a thin dark seam at each door's edges and a handle near its rear edge; the seal
  // along the windows' foot; the sills.
  const float doorTop = l.belt - 0.03f, doorBottom = l.clearance + 0.08f;
  const float front = std::min(l.baseFront, l.axleFront - l.archRadius - 0.04f);
  const float rear = std::max(l.axleRear + l.archRadius + 0.04f, front - 1.1f * l.shape.doors - 0.1f);
  const auto& seam = mesh(meshes::Box({0.01f, doorTop - doorBottom, 0.012f}));
  const auto& handle = mesh(meshes::Box({0.02f, 0.03f, 0.12f}));
  const auto& seal = mesh(meshes::Box({0.012f, 0.02f, l.baseFront - l.baseRear}));
  const auto& sill = mesh(meshes::Box({0.03f, 0.06f, (l.axleFront - l.axleRear) - 2 * l.archRadius - 0.04f}));
  const float doorLength = (front - rear) / l.shape.doors;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (W / 2 + 0.004f);
    for (int d = 0; d <= l.shape.doors; ++d)
      Add(trim, seam, {x, (doorTop + doorBottom) / 2, rear + d * doorLength}, kDark);
    for (int d = 0; d < l.shape.doors; ++d)
      Add(trim, handle, {x, doorTop - 0.08f, rear + (d + 1) * doorLength - 0.18f}, kChrome);
    Add(trim, seal, {side * (l.glassHalf0 + 0.006f), l.belt + 0.01f, (l.baseFront + l.baseRear) / 2}, kDark);
    Add(trim, sill, {side * (W / 2 + 0.01f), l.clearance + 0.04f, (l.axleFront + l.axleRear) / 2}, kChrome);
  }
  if (l.style == BodyStyle::kPickup) {
    const float bedLength = l.baseRear + L / 2 - 0.08f;
    Add(trim, mesh(meshes::Box({W - 0.1f, 0.02f, bedLength})),
        {0, l.belt + 0.01f, -L / 2 + 0.04f + bedLength / 2}, kDark);
  }
  // The interior mirror at the top of the windscreen, where pendants hang.
  Add(trim, mesh(meshes::RoundedBox({0.22f, 0.06f, 0.03f}, 0.01f, 1)),
      {0, l.roof - 0.1f, l.roofFront - 0.05f}, kDark);
  return meshes::Merge(trim);
}

// The lower body, the roof and the pillars framing the glass: one mesh of closed solids.
MeshPtr BuildPaint(const Lines& l) {
  std::vector<meshes::MergeItem> paint;
  auto lower = Taper(AlongCar(meshes::Extrude(LowerProfile(l, 6), l.W)), l);
  paint.push_back({lower.get(), Matrix4x4::Identity()});
  Solids s;
  const Color white = Color::White();
  // The roof: a slab over the glass, a little proud of it all round.
  s.Frustum(l.roofBase, l.roofRear - 0.03f, l.roofFront + 0.03f, l.glassHalf1 + 0.025f, l.roof, l.roofRear,
            l.roofFront, l.glassHalf1 - 0.01f, white);
  // Pillars at the glasshouse's corners and between the doors, standing just outside the glass.
  auto pillar = [&](float foot, float head, float width) {
    for (float side : {-1.0f, 1.0f}) {
      const float in0 = side * (l.glassHalf0 - 0.01f), out0 = side * (l.glassHalf0 + 0.015f);
      const float in1 = side * (l.glassHalf1 - 0.01f), out1 = side * (l.glassHalf1 + 0.015f);
      s.Hexa({Vector3{in0, l.belt, foot - width},
              {out0, l.belt, foot - width},
              {out0, l.belt, foot + width},
              {in0, l.belt, foot + width},
              {in1, l.roofBase, head - width},
              {out1, l.roofBase, head - width},
              {out1, l.roofBase, head + width},
              {in1, l.roofBase, head + width}},
             white);
    }
  };
  pillar(l.baseFront - 0.04f, l.roofFront - 0.03f, 0.045f);  // A
  const bool twoRows = l.shape.doors >= 2 || l.style == BodyStyle::kVan;
  if (twoRows || l.style != BodyStyle::kSports) {
    const float b = (l.baseFront + l.baseRear) / 2 + (l.shape.longTail ? 0.15f : 0);
    const float bHead = std::clamp(b, l.roofRear + 0.1f, l.roofFront - 0.1f);
    pillar(b, bHead, 0.04f);  // B
  }
  pillar(l.baseRear + 0.06f, l.roofRear + 0.04f, l.shape.longTail ? 0.06f : 0.05f);  // C
  auto frame = s.Mesh();
  paint.push_back({frame.get(), Matrix4x4::Identity()});
  MeshPtr bedSide, bedBack;
  if (l.style == BodyStyle::kPickup) {
    // The bed's walls behind the cab.
    const float bedLength = l.baseRear + l.L / 2;
    bedSide = meshes::Box({0.06f, 0.32f, bedLength});
    bedBack = meshes::Box({l.W, 0.32f, 0.06f});
    const float centre = -l.L / 2 + bedLength / 2;
    Add(paint, bedSide, {-l.W / 2 + 0.03f, l.belt + 0.16f, centre}, white);
    Add(paint, bedSide, {l.W / 2 - 0.03f, l.belt + 0.16f, centre}, white);
    Add(paint, bedBack, {0, l.belt + 0.16f, -l.L / 2 + 0.03f}, white);
  }
  return meshes::Merge(paint);
}

// Seats (and a rear bench when the car has rear doors), the dashboard with its gauges, the
// steering column and a gear lever on the centre console.
MeshPtr BuildInterior(const Lines& l, CarFrame& f) {
  std::vector<meshes::MergeItem> inside;
  std::vector<MeshPtr> keep;
  auto mesh = [&](MeshPtr m) {
    keep.push_back(m);
    return m;
  };
  const float W = l.W;
  const float dashZ = l.baseFront - 0.25f;
  const Color trim{0.55f, 0.53f, 0.52f, 1}, seatColour{0.95f, 0.95f, 0.95f, 1}, black{0.08f, 0.08f, 0.09f, 1};
  Add(inside, mesh(meshes::RoundedBox({W * 0.82f, 0.22f, 0.35f}, 0.05f, 1)), {0, l.belt - 0.02f, dashZ},
      trim);
  // Seats fit under the roof: a low car gets low seats with short backs.
  const float seatY = std::max(std::min(l.belt - 0.2f, l.roofBase - 0.85f), l.clearance + 0.1f);
  const float backHeight = std::min(0.6f, l.roofBase - seatY - 0.3f);
  const auto& seat = mesh(meshes::RoundedBox({0.5f, 0.12f, 0.5f}, 0.04f, 1));
  const auto& back = mesh(meshes::RoundedBox({0.5f, backHeight, 0.12f}, 0.04f, 1));
  const auto& headRest = mesh(meshes::RoundedBox({0.26f, 0.16f, 0.1f}, 0.04f, 1));
  for (float side : {-1.0f, 1.0f}) {
    Add(inside, seat, {side * W * 0.22f, seatY, dashZ - 0.8f}, seatColour);
    Add(inside, back, {side * W * 0.22f, seatY + backHeight / 2, dashZ - 1.1f}, seatColour,
        Quaternion::Euler(-10, 0, 0));
    Add(inside, headRest, {side * W * 0.22f, seatY + backHeight + 0.08f, dashZ - 1.16f}, seatColour);
  }
  if (l.shape.doors >= 2 && dashZ - 1.9f > l.baseRear) {
    Add(inside, mesh(meshes::RoundedBox({W * 0.7f, 0.12f, 0.45f}, 0.04f, 1)), {0, seatY, dashZ - 1.75f},
        seatColour);
    Add(inside, mesh(meshes::RoundedBox({W * 0.7f, backHeight * 0.9f, 0.12f}, 0.04f, 1)),
        {0, seatY + backHeight * 0.45f, dashZ - 2.0f}, seatColour, Quaternion::Euler(-12, 0, 0));
  }
  f.steeringWheel = {-W * 0.22f, l.belt + 0.12f, dashZ - 0.25f};
  f.steeringWheelEuler = {-65, 0, 0};
  f.dashTop = {0, l.belt + 0.09f, dashZ - 0.05f};
  // The steering column along the wheel's axis into the dashboard, and the binnacle with two round
  // gauges facing the driver.
  const Quaternion wheelTilt = Quaternion::Euler(f.steeringWheelEuler);
  Vector3 axis = wheelTilt * Vector3::Up();
  if (axis.z < 0) axis = axis * -1.0f;
  Add(inside, mesh(meshes::Cylinder(0.03f, 0.3f, 6)), f.steeringWheel + axis * 0.16f, black, wheelTilt);
  const Vector3 binnacle{f.steeringWheel.x, l.belt + 0.11f, dashZ - 0.1f};
  Add(inside, mesh(meshes::Box({0.34f, 0.06f, 0.12f})), binnacle + Vector3{0, 0.04f, 0.02f}, black);
  const auto& dial = mesh(meshes::Cylinder(0.055f, 0.012f, 12));
  const auto& needle = mesh(meshes::Box({0.006f, 0.045f, 0.004f}));
  const Quaternion facing = Quaternion::Euler(-75, 0, 0);
  for (float x : {-0.075f, 0.075f}) {
    Add(inside, dial, binnacle + Vector3{x, 0, -0.05f}, {0.9f, 0.9f, 0.85f, 1}, facing);
    Add(inside, needle, binnacle + Vector3{x + 0.01f, 0.005f, -0.058f}, {0.9f, 0.15f, 0.1f, 1},
        facing * Quaternion::Euler(0, 0, -35));
  }
  // The centre console between the front seats and the gear lever on it.
  const float consoleZ = dashZ - 0.5f;
  Add(inside, mesh(meshes::Box({0.18f, 0.16f, 0.55f})), {0, seatY, consoleZ}, trim);
  Add(inside, mesh(meshes::Cylinder(0.012f, 0.18f, 6)), {0, seatY + 0.16f, consoleZ + 0.1f}, black,
      Quaternion::Euler(-10, 0, 0));
  Add(inside, mesh(meshes::Sphere(0.03f, 8, 6)), {0, seatY + 0.25f, consoleZ + 0.115f}, black);
  return meshes::Merge(inside);
}

void BuildWheels(const CarModel& m, CarMeshes& out) {
  const float r = m.wheelRadius;
  const Quaternion axleAlongX = Quaternion::Euler(0, 0, 90);
  auto tyre = meshes::Cylinder(r, 0.22f, 18);
  auto rim = meshes::Cylinder(r * 0.62f, 0.235f, 12);
  auto hub = meshes::Cylinder(r * 0.18f, 0.25f, 8);
  std::vector<meshes::MergeItem> wheel;
  Add(wheel, tyre, {}, {0.08f, 0.08f, 0.09f, 1}, axleAlongX);
  out.tyre = meshes::Merge(wheel);
  std::vector<meshes::MergeItem> stockRim;
  Add(stockRim, rim, {}, kChrome, axleAlongX);
  Add(stockRim, hub, {}, {0.3f, 0.3f, 0.32f, 1}, axleAlongX);
  out.stockRim = meshes::Merge(stockRim);
  Add(wheel, rim, {}, kChrome, axleAlongX);
  Add(wheel, hub, {}, {0.3f, 0.3f, 0.32f, 1}, axleAlongX);
  out.wheel = meshes::Merge(wheel);
}

// The body with lamps and wheels in a few hundred triangles, and a box-like silhouette.
CarBodyLods BuildLods(const Lines& l, const CarMeshes& full) {
  CarBodyLods lods;
  auto lower = Taper(AlongCar(meshes::Extrude(LowerProfile(l, 2), l.W)), l);
  Solids roof;
  roof.Frustum(l.roofBase, l.roofRear - 0.03f, l.roofFront + 0.03f, l.glassHalf1 + 0.025f, l.roof, l.roofRear,
               l.roofFront, l.glassHalf1 - 0.01f, Color::White());
  auto roofSlab = roof.Mesh();
  lods.simple.paint =
      meshes::Merge({{lower.get(), Matrix4x4::Identity()}, {roofSlab.get(), Matrix4x4::Identity()}});
  std::vector<meshes::MergeItem> detail;
  Solids glass;
  glass.Frustum(l.belt, l.baseRear, l.baseFront, l.glassHalf0, l.roofBase, l.roofRear, l.roofFront,
                l.glassHalf1, kGlass);
  auto cabin = glass.Mesh();
  Add(detail, cabin, {}, Color::White());
  auto lamp = meshes::Box({l.W * 0.22f, 0.1f, 0.04f});
  for (int i = 0; i < 2; ++i) {
    Add(detail, lamp, full.headLightPositions[i] - Vector3{0, 0, 0.05f}, kHeadLamp);
    Add(detail, lamp, {full.headLightPositions[i].x, l.belt - 0.12f, -l.L / 2}, kTailLamp);
  }
  auto tyre = meshes::Cylinder(l.r, 0.22f, 8);
  for (const Vector3& w : full.wheelPositions)
    Add(detail, tyre, w, {0.08f, 0.08f, 0.09f, 1}, Quaternion::Euler(0, 0, 90));
  lods.simple.detail = meshes::Merge(detail);

  lods.far.paint = meshes::Merge(
      {{meshes::Box({l.W, l.belt - l.clearance, l.L}).get(),
        Matrix4x4::TRS({0, (l.belt + l.clearance) / 2, 0}, Quaternion::Identity(), Vector3::One())}});
  Solids far;
  far.Frustum(l.belt, l.baseRear, l.baseFront, l.glassHalf0, l.roof, l.roofRear, l.roofFront, l.glassHalf1,
              kGlass);
  for (float z : {l.axleFront, l.axleRear})
    far.Frustum(0, z - l.r, z + l.r, l.W / 2 - 0.02f, l.clearance + 0.02f, z - l.r, z + l.r, l.W / 2 - 0.02f,
                {0.08f, 0.08f, 0.09f, 1});
  lods.far.detail = far.Mesh();
  return lods;
}

}  // namespace

CarMeshes BuildCarMeshes(const CarModel& m) {
  CarMeshes out;
  const Lines l = LinesOf(m);
  const Face face = FaceOf(m.maker);
  CarFrame& f = out.frame;

  out.paint = BuildPaint(l);
  Solids glass;
  glass.Frustum(l.belt, l.baseRear + 0.01f, l.baseFront - 0.01f, l.glassHalf0, l.roofBase, l.roofRear,
                l.roofFront, l.glassHalf1, Color::White());
  out.glass = glass.Mesh();
  out.trim = BuildTrim(l, face, out);
  out.interior = BuildInterior(l, f);
  out.steeringWheel = meshes::Torus(0.18f, 0.025f, 20, 6);
  BuildWheels(m, out);

  // The tyres stand a little proud of the body sides so their rims show, as with wide arches.
  const float track = l.W / 2 - 0.03f;
  out.wheelPositions[0] = {-track, l.r, l.axleFront};
  out.wheelPositions[1] = {track, l.r, l.axleFront};
  out.wheelPositions[2] = {-track, l.r, l.axleRear};
  out.wheelPositions[3] = {track, l.r, l.axleRear};
  out.hoodCamera = {-l.W * 0.22f, l.belt + (l.roof - l.belt) * 0.5f, l.baseFront - 1.0f};
  out.size = {l.W, l.roof, l.L};

  f.length = l.L;
  f.width = l.W;
  f.clearance = l.clearance;
  f.belt = l.belt;
  f.roof = l.roof;
  f.cabinRear = l.baseRear;
  f.cabinFront = l.baseFront;
  f.roofRear = l.roofRear;
  f.roofFront = l.roofFront;
  f.hatch = l.shape.longTail;
  f.pickup = l.style == BodyStyle::kPickup;
  f.rearWindow = {0, (l.belt + l.roofBase) / 2, (f.cabinRear + l.roofRear) / 2};
  f.rearWindowTilt = std::atan2(l.roofRear - f.cabinRear, l.roofBase - l.belt) * kRad2Deg;

  CarMounts& mounts = f.mounts;
  mounts.roof = {0, l.roof, (l.roofRear + l.roofFront) / 2};
  mounts.hood = {0, l.belt, (l.baseFront + l.L / 2 - 0.35f) / 2};
  mounts.bootLid = f.hatch ? Vector3{0, l.roof, l.roofRear + 0.02f}
                   : f.pickup
                       ? Vector3{0, l.belt + 0.32f, -l.L / 2 + 0.03f}
                       : Vector3{0, l.deck + 0.03f * 0.1f / (l.baseRear + l.L / 2 - 0.12f), -l.L / 2 + 0.22f};
  mounts.rearBumper = {l.W * 0.3f, l.clearance + 0.06f, -l.L / 2 - 0.04f};
  mounts.plateFront = {0, l.clearance + 0.12f, l.L / 2 + 0.1f};
  mounts.plateRear = {0, l.clearance + 0.12f, -l.L / 2 - 0.1f};

  PaintCoordinates(*out.paint, f);
  out.lods = BuildLods(l, out);
  PaintCoordinates(*out.lods.simple.paint, f);
  PaintCoordinates(*out.lods.far.paint, f);
  return out;
}

}  // namespace velorand::content
