/*
 * Builds the add-on parts of a car as low-poly meshes, from primitive shapes that are mostly
 * placed by the body's CarFrame. A builder takes a variant number k, collects tinted shapes in one
 * or more Shapes lists and merges each list into a piece with one finish; where a part can be
 * absent, k = 0 gives an empty variant. Build runs the builders over their variant numbers, so a
 * part's index in its list is its k, and then gives painted pieces their decal coordinates.
 * PartMeshesFor keeps one such set for each body shape, while rims need no frame and are built
 * once in RimMeshes.
 */
#include "content/art/car_part_meshes.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/mesh_library.h"

namespace velorand::content {

namespace {

using render::MeshPtr;
namespace meshes = render::meshes;

// Vertex tints shared by the builders below. Pieces with a paint, carbon or lamp finish use the
// full Color::White() for their main shapes instead, which leaves the colour to the material.
const Color kDark{0.1f, 0.1f, 0.11f, 1}, kChrome{0.82f, 0.83f, 0.86f, 1}, kWhite{0.95f, 0.95f, 0.95f, 1};
const Color kRed{0.85f, 0.08f, 0.08f, 1}, kBlue{0.1f, 0.3f, 0.9f, 1}, kYellow{0.98f, 0.8f, 0.1f, 1};
const Color kGreen{0.15f, 0.7f, 0.25f, 1}, kOrange{1, 0.5f, 0.05f, 1}, kPink{1, 0.45f, 0.7f, 1};
const Color kGold{0.95f, 0.75f, 0.2f, 1}, kPurple{0.55f, 0.2f, 0.75f, 1}, kTitanium{0.35f, 0.35f, 0.75f, 1};

// One mesh made of simple shapes; the shapes stay alive until the merge.
class Shapes {
 public:
  // The merge item holds a bare pointer, so the mesh is also stored in keep_; without that, a
  // temporary such as meshes::Box(size) would be gone before Mesh() reads it.
  Shapes& Add(MeshPtr mesh, Vector3 at, Color tint, Vector3 euler = {}, Vector3 scale = Vector3::One()) {
    keep_.push_back(mesh);
    items_.push_back({mesh.get(), Matrix4x4::TRS(at, Quaternion::Euler(euler), scale), tint});
    return *this;
  }
  Shapes& Box(Vector3 size, Vector3 at, Color tint, Vector3 euler = {}) {
    return Add(meshes::Box(size), at, tint, euler);
  }
  // A cylinder lying along the car (z).
  Shapes& Pipe(float radius, float length, Vector3 at, Color tint, int segments = 12) {
    // The library's cylinder stands along y; 90 degrees about x lays it along z.
    return Add(meshes::Cylinder(radius, length, segments), at, tint, {90, 0, 0});
  }
  bool empty() const { return items_.empty(); }
  // Merges anew on each call and leaves the list as it was, so the result is a separate mesh that
  // can be changed freely, as Build does with painted pieces.
  MeshPtr Mesh() const { return meshes::Merge(items_); }
  PartPiece Piece(PartFinish finish) const { return {Mesh(), finish}; }

 private:
  std::vector<MeshPtr> keep_;
  std::vector<meshes::MergeItem> items_;
};

// Wraps the whole list as a variant of a single piece, for parts that need just one finish.
PartVariant One(const Shapes& s, PartFinish finish = PartFinish::kDetail) {
  return {s.Piece(finish)};
}

// ------------------------------------------------------------------------------------------- rims

MeshPtr BuildRim(int k) {
  // Each rim mixes a spoke count, a spoke style, a dish depth and two tones.
  static const int kSpokes[] = {5,  5,  6, 4, 8, 10, 3, 7, 12, 5,  6, 9, 14, 5, 4, 6, 8,
                                10, 16, 5, 7, 6, 20, 3, 8, 5,  12, 6, 4, 10, 7, 5, 18};
  // The table has 33 entries, the same number as RimMeshes builds. The other traits come from k by
  // different divisors, so they change out of step: k = 8 gives 12 spokes, style 3 (mesh), a deep
  // dish, and chrome with a dark accent.
  const int spokes = kSpokes[k % 33];
  const int style = k % 5;  // 0 straight, 1 wide, 2 split, 3 mesh, 4 turbine
  const bool deepDish = (k / 5) % 2 == 1;
  const bool twoTone = k % 3 == 2;
  const Color face = k == 0       ? Color{0.55f, 0.56f, 0.58f, 1}
                     : k % 7 == 3 ? kGold
                     : k % 7 == 5 ? kDark
                                  : kChrome;
  const Color accent = twoTone ? kDark : face;
  // The tyre is a closed drum 0.22 m wide; the rim sits on its outer side wall (x = 0.11).
  Shapes s;
  // Spokes are 0.04 deep, so at 0.12 they span x = 0.10 to 0.14 and sink partly behind the tyre's
  // wall at 0.11; at 0.135 they start at 0.115 and stand clear of it.
  const float faceX = deepDish ? 0.12f : 0.135f;  // how far out the spokes stand
  // The torus lies flat around y, so 90 degrees about z turns its axis onto the axle. The scale
  // applies before that turn, which is why squeezing y makes the lip thinner along the axle and
  // not out of round.
  s.Add(meshes::Torus(0.64f, 0.05f, 24, 6), {0.12f, 0, 0}, accent, {0, 0, 90}, {1, 0.4f, 1});    // outer lip
  s.Add(meshes::Cylinder(0.6f, 0.01f, 24), {0.113f, 0, 0}, {0.2f, 0.2f, 0.22f, 1}, {0, 0, 90});  // barrel
  s.Add(meshes::Cylinder(0.16f, 0.05f, 10), {faceX, 0, 0}, face, {0, 0, 90});                    // hub
  s.Add(meshes::Cylinder(0.06f, 0.06f, 6), {faceX + 0.005f, 0, 0}, kDark, {0, 0, 90});           // cap
  // A spoke from the hub out to the lip, `angle` degrees round the axle.
  auto spoke = [&](float width, float angle, Color c, float depth = 0.04f, float from = 0.14f,
                   float to = 0.62f) {
    // The box's centre is swung round the axle by the same angle as the box itself, so its long
    // side stays radial. With the defaults it is 0.48 long, centred 0.38 out, and ends inside the
    // lip's tube.
    const Vector3 out = Quaternion::Euler(angle, 0, 0) * Vector3{0, (from + to) / 2, 0};
    s.Add(meshes::Box({depth, to - from, width}), out + Vector3{faceX, 0, 0}, c, {angle, 0, 0});
  };
  for (int i = 0; i < spokes; ++i) {
    const float angle = 360.0f * i / spokes;
    switch (style) {
      case 0:
        spoke(0.07f, angle, face);
        break;
      case 1:
        spoke(0.18f, angle, face);
        break;
      case 2:
        spoke(0.045f, angle + 5, face);
        // The halves of a split spoke sit 10 degrees apart, and on two-tone rims the second is
        // dark.
        spoke(0.045f, angle - 5, accent);
        break;
      case 3:  // a mesh: two sets of thin spokes leaning opposite ways
        spoke(0.03f, angle + 12, face, 0.03f);
        spoke(0.03f, angle - 12, accent, 0.03f, 0.3f);
        break;
      default:  // turbine: wide blades with a second tone between them
        spoke(0.12f, angle, face);
        // Half a spoke step further round puts the second blade midway between two main ones: with
        // 8 spokes they are 45 degrees apart and the accent blade follows at 22.5. It starts at
        // 0.35, well outside the hub.
        spoke(0.1f, angle + 180.0f / spokes, accent, 0.045f, 0.35f);
        break;
    }
  }
  return s.Mesh();
}

// ----------------------------------------------------------------------------------------- spoilers

PartVariant Spoiler(int k, const CarFrame& f) {
  const float W = f.width;
  // Hatchbacks and off-roaders carry a roof spoiler over the rear window, others a boot spoiler.
  const bool roofMount = f.hatch;
  const Vector3 base = f.mounts.bootLid;
  // Lowers wings on a roof mount: a height of 0.28 puts the plane 0.32 m above a boot lid but
  // about 0.14 m above a hatchback's roof edge. The fixed 0.04 m is not scaled, so the plane keeps
  // some clearance.
  const float lift = roofMount ? 0.35f : 1.0f;
  Shapes s;
  // Width is a share of the car's width, while height and chord are in metres. The plates close
  // the plane's two ends.
  auto wing = [&](float height, float chord, float width, bool plates, float tilt = -8) {
    s.Box({W * width, 0.035f, chord}, base + Vector3{0, height * lift + 0.04f, 0}, kWhite, {tilt, 0, 0});
    if (plates)
      for (float side : {-1.0f, 1.0f})
        s.Box({0.02f, 0.12f, chord + 0.06f}, base + Vector3{side * W * width / 2, height * lift + 0.04f, 0},
              kWhite);
    // The posts are as tall as the plane's centre is high and are centred at half of that, so they
    // start at the mount and end inside the plane.
    for (float side : {-1.0f, 1.0f})
      s.Box({0.035f, height * lift + 0.04f, 0.08f},
            base + Vector3{side * W * 0.3f, (height * lift + 0.04f) / 2, 0}, kDark);
  };
  switch (k) {
    case 0:
      return {};
    case 1:  // lip
      s.Box({W * 0.8f, 0.03f, 0.12f}, base + Vector3{0, 0.015f, 0}, kWhite);
      break;
    case 2:  // duck-tail
      s.Box({W * 0.88f, 0.06f, 0.22f}, base + Vector3{0, 0.04f, -0.02f}, kWhite, {-14, 0, 0});
      break;
    case 3:
      wing(0.1f, 0.2f, 0.78f, false);
      break;
    case 4:
      wing(0.18f, 0.24f, 0.84f, true);
      break;
    case 5:
      wing(0.28f, 0.28f, 0.9f, true);
      break;
    case 6:  // tall racing wing
      wing(0.42f, 0.32f, 0.98f, true, -12);
      break;
    case 7:  // two planes
      wing(0.2f, 0.22f, 0.86f, true);
      // On a boot the second plane is 0.34 m up against 0.24 m for the main one, and 0.1 m further
      // back.
      s.Box({W * 0.86f, 0.03f, 0.14f}, base + Vector3{0, 0.34f * lift, -0.1f}, kWhite, {-16, 0, 0});
      break;
    case 8:  // wide flat blade
      wing(0.15f, 0.38f, 1.02f, false, -4);
      break;
    case 9: {  // swan neck: hung from arches above
      // The struts stand 0.08 m ahead of the plane's middle and rise 0.08 m above it; the short
      // caps then reach back over the plane, so it hangs from above.
      const float h = 0.36f * lift;
      s.Box({W * 0.92f, 0.035f, 0.3f}, base + Vector3{0, h, 0}, kWhite, {-10, 0, 0});
      for (float side : {-1.0f, 1.0f}) {
        s.Box({0.03f, h + 0.08f, 0.05f}, base + Vector3{side * W * 0.25f, (h + 0.08f) / 2, 0.08f}, kDark,
              {-15, 0, 0});
        s.Box({0.03f, 0.05f, 0.14f}, base + Vector3{side * W * 0.25f, h + 0.05f, 0.02f}, kDark);
      }
      break;
    }
    default:  // duck-tail with a small wing over it
      s.Box({W * 0.88f, 0.06f, 0.2f}, base + Vector3{0, 0.04f, -0.02f}, kWhite, {-14, 0, 0});
      wing(0.14f, 0.18f, 0.7f, false);
      break;
  }
  // The finish covers the whole piece, so dark posts and white planes differ by their vertex
  // colours alone.
  return One(s, PartFinish::kColourable);
}

// -------------------------------------------------------------------------------------------- hoods

PartVariant Hood(int k, const CarFrame& f) {
  // Numbers from 1 up index the combinations, which is why k - 1 is used below.
  if (k == 0) return {};
  // Every combination of scoop, vents and carbon but the bare hood, in a fixed order.
  static const std::vector<std::tuple<int, int, int>> kCombos = [] {
    // The loops give 2 x 6 x 3 = 36 combinations less the bare one, so 35. The first 17 are
    // without carbon, so k = 18 is a plain carbon hood, and k = 25, the last that Build asks for,
    // is a wide flat scoop with side vents on carbon. Changing the loop order would change what
    // each k looks like.
    std::vector<std::tuple<int, int, int>> list;
    for (int carbon = 0; carbon < 2; ++carbon)
      for (int scoop = 0; scoop < 6; ++scoop)
        for (int vents = 0; vents < 3; ++vents)
          if (scoop || vents || carbon) list.emplace_back(scoop, vents, carbon);
    return list;
  }();
  auto [scoop, vents, carbon] = kCombos[(k - 1) % kCombos.size()];
  const float W = f.width;
  const float front = f.length / 2 - 0.25f, rear = f.cabinFront + 0.05f;
  // Length runs from just ahead of the cabin to 0.25 m short of the nose: a 4.4 m car with
  // cabinFront at 0.9 gets 1.95 - 0.95 = 1.0 m. The minimum of 0.4 m keeps the boxes from getting
  // a tiny or negative size on short bonnets.
  const float zc = f.mounts.hood.z, length = std::max(0.4f, front - rear);
  const float y = f.mounts.hood.y;
  // One list for each finish, since a piece can have just one.
  Shapes paint, detail, weave;
  switch (scoop) {
    case 1:  // small scoop
      // Boxes are placed by their centre, so half the height is added to y to rest them on the
      // bonnet. The dark box on the front face forms the scoop's mouth.
      paint.Box({0.4f, 0.1f, 0.4f}, {0, y + 0.05f, zc}, Color::White(), {-6, 0, 0});
      detail.Box({0.32f, 0.06f, 0.02f}, {0, y + 0.07f, zc + 0.2f}, kDark);
      break;
    case 2:  // wide flat scoop
      paint.Box({W * 0.6f, 0.06f, 0.5f}, {0, y + 0.03f, zc}, Color::White());
      detail.Box({W * 0.5f, 0.04f, 0.02f}, {0, y + 0.04f, zc + 0.25f}, kDark);
      break;
    case 3:  // twin scoops
      for (float side : {-1.0f, 1.0f}) {
        paint.Box({0.26f, 0.09f, 0.38f}, {side * W * 0.2f, y + 0.045f, zc}, Color::White(), {-6, 0, 0});
        detail.Box({0.2f, 0.05f, 0.02f}, {side * W * 0.2f, y + 0.06f, zc + 0.19f}, kDark);
      }
      break;
    case 4:  // tall shaker through the hood
      detail.Box({0.5f, 0.2f, 0.45f}, {0, y + 0.1f, zc - 0.05f}, {0.2f, 0.2f, 0.22f, 1});
      detail.Box({0.44f, 0.12f, 0.02f}, {0, y + 0.14f, zc + 0.18f}, {0.05f, 0.05f, 0.05f, 1});
      detail.Add(meshes::Cylinder(0.12f, 0.06f, 12), {0, y + 0.22f, zc - 0.05f}, kChrome);
      break;
    case 5:  // cowl bulge running the hood's length
      paint.Box({W * 0.35f, 0.07f, length}, {0, y + 0.035f, zc}, Color::White(), {-2, 0, 0});
      break;
    default:
      break;
  }
  if (vents == 1) {
    // Four slots on each side, 0.07 m apart. Their tops are 0.022 m above the bonnet, so they
    // still show through the carbon sheet, whose top is at 0.012 m.
    for (float side : {-1.0f, 1.0f})
      for (int i = 0; i < 4; ++i)
        detail.Box({0.22f, 0.02f, 0.03f}, {side * W * 0.32f, y + 0.012f, zc - 0.1f + i * 0.07f}, kDark);
  } else if (vents == 2) {
    // The comparison counts as 1 for the cowl bulge and 0 otherwise, which lifts the slats by
    // 0.075 m onto the bulge's 0.07 m top instead of burying them in it.
    for (int i = 0; i < 6; ++i)
      detail.Box({W * 0.3f, 0.02f, 0.035f}, {0, y + 0.075f * (scoop == 5), zc - length * 0.35f + i * 0.06f},
                 kDark);
  }
  if (carbon) weave.Box({W * 0.9f, 0.012f, length + 0.15f}, {0, y + 0.006f, zc}, Color::White());
  PartVariant v;
  // Lists that got no shapes are skipped, so a variant holds one to three pieces and none of them
  // is empty.
  if (!paint.empty()) v.push_back(paint.Piece(PartFinish::kPaint));
  if (!detail.empty()) v.push_back(detail.Piece(PartFinish::kDetail));
  if (!weave.empty()) v.push_back(weave.Piece(PartFinish::kCarbon));
  return v;
}

// --------------------------------------------------------------------------------------- roof items

PartVariant Roof(int k, const CarFrame& f) {
  // Roof parts are sized to 84 percent of the body's width, and the length is at least 0.8 m so
  // that racks on very short cabs stay usable in size.
  const float W = f.width * 0.84f, y = f.mounts.roof.y;
  const float zc = f.mounts.roof.z, len = std::max(0.8f, f.roofFront - f.roofRear);
  Shapes s;
  auto rails = [&](Color c) {
    for (float side : {-1.0f, 1.0f})
      s.Box({0.05f, 0.05f, len}, {side * W * 0.45f, y + 0.03f, zc}, c);
  };
  // Spreads the bars evenly over the middle 70 percent of the length: four bars stand at -0.35,
  // -0.117, 0.117 and 0.35 of len from the centre. The max keeps a count of 1 from dividing by
  // zero. Bars overlap the rails' tops by 5 mm, so the two look joined.
  auto bars = [&](int count, Color c) {
    for (int i = 0; i < count; ++i)
      s.Box({W, 0.04f, 0.05f}, {0, y + 0.07f, zc - len * 0.35f + i * len * 0.7f / std::max(1, count - 1)}, c);
  };
  switch (k) {
    case 0:
      return {};
    case 1:
      s.Add(meshes::RoundedBox({W * 0.6f, 0.22f, 1.0f}, 0.08f, 2), {0, y + 0.13f, zc},
            {0.2f, 0.2f, 0.22f, 1});
      break;
    case 2:
      // The box may reach past the roof by 0.3 m at each end, up to 1.7 m in total: a len of 0.8
      // gives 1.4, and a len of 1.2 is capped.
      s.Add(meshes::RoundedBox({W * 0.7f, 0.28f, std::min(1.7f, len + 0.6f)}, 0.1f, 2), {0, y + 0.16f, zc},
            kWhite);
      break;
    case 3:
      rails(kChrome);
      break;
    case 4:
      rails(kDark);
      bars(2, kDark);
      break;
    case 5:  // basket rack
      rails(kDark);
      bars(4, kDark);
      for (float side : {-1.0f, 1.0f})
        s.Box({0.03f, 0.12f, len}, {side * W * 0.48f, y + 0.12f, zc}, kDark);
      s.Box({W, 0.12f, 0.03f}, {0, y + 0.12f, zc + len / 2}, kDark);
      break;
    case 6:  // rack with a spare wheel
      rails(kDark);
      bars(3, kDark);
      s.Add(meshes::Torus(0.28f, 0.1f, 16, 6), {0, y + 0.16f, zc}, {0.08f, 0.08f, 0.09f, 1});
      break;
    case 7:  // roof air scoop
      s.Box({0.5f, 0.12f, 0.5f}, {0, y + 0.06f, zc + len * 0.25f}, Color::White(), {-8, 0, 0});
      s.Box({0.4f, 0.08f, 0.02f}, {0, y + 0.08f, zc + len * 0.25f + 0.25f}, kDark);
      // Returns early because this part has the paint finish, which also makes Build give it decal
      // coordinates; the other roof parts leave through One as detail.
      return {s.Piece(PartFinish::kPaint)};
    case 8:  // shark-fin antenna
      s.Box({0.04f, 0.09f, 0.2f}, {0, y + 0.045f, f.roofRear + 0.15f}, kDark, {-20, 0, 0});
      s.Add(meshes::Cylinder(0.006f, 0.5f, 4), {W * 0.3f, y + 0.25f, f.roofRear + 0.1f}, kDark, {-15, 0, 0});
      break;
    case 9:  // ski rack with skis
      bars(2, kDark);
      for (int i = 0; i < 4; ++i)
        s.Box({0.08f, 0.02f, len + 0.4f}, {-W * 0.3f + i * W * 0.2f, y + 0.1f, zc}, i % 2 ? kRed : kYellow);
      break;
    case 10:  // bicycle carrier
      bars(2, kDark);
      // Turned about z so that the wheels stand upright in line with the car, one behind the other
      // and 1 m apart.
      s.Add(meshes::Torus(0.3f, 0.025f, 16, 4), {0, y + 0.4f, zc - 0.5f}, kDark, {0, 0, 90});
      s.Add(meshes::Torus(0.3f, 0.025f, 16, 4), {0, y + 0.4f, zc + 0.5f}, kDark, {0, 0, 90});
      s.Box({0.04f, 0.04f, 1.0f}, {0, y + 0.55f, zc}, kRed);
      s.Box({0.04f, 0.35f, 0.04f}, {0, y + 0.35f, zc}, kRed, {20, 0, 0});
      break;
    case 11:  // black box on rails
      rails(kChrome);
      s.Add(meshes::RoundedBox({W * 0.55f, 0.2f, 1.3f}, 0.08f, 2), {0, y + 0.16f, zc},
            {0.05f, 0.05f, 0.06f, 1});
      break;
    default:  // lamp pod at the roof's front
      s.Box({W * 0.9f, 0.06f, 0.1f}, {0, y + 0.05f, f.roofFront - 0.05f}, kDark);
      // Four lamps at -0.33, -0.11, 0.11 and 0.33 of W, turned to face along the car.
      for (int i = 0; i < 4; ++i)
        s.Add(meshes::Cylinder(0.07f, 0.08f, 10),
              {-W * 0.33f + i * W * 0.22f, y + 0.13f, f.roofFront - 0.03f}, {1, 0.95f, 0.7f, 1}, {90, 0, 0});
      break;
  }
  return One(s);
}

// ----------------------------------------------------------------------------------------- exhausts

PartVariant Exhaust(int k, const CarFrame& f) {
  const float y = f.mounts.rearBumper.y, z = f.mounts.rearBumper.z, W = f.width;
  Shapes s;
  // The dark inner cylinder is narrower but 0.01 m longer around the same centre, so it shows 5 mm
  // beyond the chrome at each end and reads as the pipe's opening.
  auto tip = [&](float x, float r, Color c, float length = 0.3f) {
    s.Pipe(r, length, {x, y, z}, c);
    s.Pipe(r * 0.7f, length + 0.01f, {x, y, z}, {0.03f, 0.03f, 0.03f, 1});
  };
  switch (k) {
    case 0:
      return {};
    case 1:
      tip(W * 0.3f, 0.06f, kChrome);
      break;
    case 2:
      tip(W * 0.26f, 0.045f, kChrome);
      tip(W * 0.36f, 0.045f, kChrome);
      break;
    case 3:
      tip(-W * 0.32f, 0.05f, kChrome);
      tip(W * 0.32f, 0.05f, kChrome);
      break;
    case 4:
      // These are shares of the car's width, unlike the metres used for the middle pipes below.
      for (float x : {-0.38f, -0.28f, 0.28f, 0.38f})
        tip(W * x, 0.042f, kChrome);
      break;
    case 5:
      tip(-0.07f, 0.05f, kChrome);
      tip(0.07f, 0.05f, kChrome);
      break;
    case 6:  // side pipes under the doors
      for (float side : {-1.0f, 1.0f})
        s.Pipe(0.05f, f.length * 0.45f, {side * (W / 2 + 0.04f), f.clearance + 0.02f, -0.1f}, kChrome);
      break;
    case 7:  // wide flat tips
      for (float side : {-1.0f, 1.0f}) {
        s.Box({0.2f, 0.06f, 0.28f}, {side * W * 0.3f, y, z}, kChrome);
        s.Box({0.17f, 0.04f, 0.29f}, {side * W * 0.3f, y, z}, {0.03f, 0.03f, 0.03f, 1});
      }
      break;
    case 8:  // burnt titanium
      tip(-W * 0.3f, 0.055f, kTitanium, 0.35f);
      tip(W * 0.3f, 0.055f, kTitanium, 0.35f);
      break;
    case 9:  // three in the middle
      for (float x : {-0.12f, 0.0f, 0.12f})
        tip(x, 0.04f, kChrome);
      break;
    default:  // one huge drag pipe
      tip(0, 0.1f, kChrome, 0.45f);
      break;
  }
  return One(s);
}

// A plain grey pipe kept apart from the numbered exhausts, whose number 0 is empty.
PartVariant StockExhaust(const CarFrame& f) {
  Shapes s;
  // Where the exhaust's flame comes out.
  const Vector3 tail = f.mounts.rearBumper;
  s.Pipe(0.03f, 0.2f, {tail.x, tail.y - 0.02f, tail.z + 0.04f}, {0.3f, 0.3f, 0.3f, 1}, 8);
  return One(s);
}

// ------------------------------------------------------------------------------------ bumper parts

PartVariant Bumper(int k, const CarFrame& f) {
  const float W = f.width, zf = f.mounts.plateFront.z, zr = f.mounts.plateRear.z, y = f.mounts.rearBumper.y;
  Shapes s;
  // A strap hangs from 0.03 m above the bumper mount's height to 0.11 m below it. The ring, turned
  // to face along the car, is centred 0.03 m lower, so its upper edge overlaps the strap's end.
  auto strap = [&](float x, float z, Color c) {
    s.Box({0.05f, 0.14f, 0.015f}, {x, y - 0.04f, z}, c);
    s.Add(meshes::Torus(0.045f, 0.012f, 10, 4), {x, y - 0.14f, z}, c, {90, 0, 0});
  };
  switch (k) {
    case 0:
      return {};
    case 1:
      strap(W * 0.3f, zf, kRed);
      break;
    case 2:
      strap(-W * 0.3f, zf, kYellow);
      break;
    case 3:
      strap(W * 0.3f, zf, kBlue);
      strap(W * 0.3f, zr, kBlue);
      break;
    case 4:
      strap(0, zf, kGreen);
      break;
    case 5:
      strap(-W * 0.3f, zf, kOrange);
      strap(W * 0.3f, zf, kOrange);
      break;
    case 6:  // front splitter
      s.Box({W * 1.02f, 0.025f, 0.16f}, {0, f.clearance - 0.02f, zf - 0.02f}, kDark);
      break;
    case 7:  // canards and a red strap
      for (float side : {-1.0f, 1.0f})
        s.Box({0.2f, 0.02f, 0.1f}, {side * W * 0.42f, f.clearance + 0.12f, zf - 0.02f}, kDark,
              {0, 0, side * 12});
      strap(W * 0.3f, zf, kRed);
      break;
    default:  // rear diffuser fins and a pink strap
      for (int i = 0; i < 5; ++i)
        s.Box({0.02f, 0.1f, 0.25f}, {-W * 0.3f + i * W * 0.15f, f.clearance - 0.02f, zr + 0.1f}, kDark);
      strap(-W * 0.3f, zf, kPink);
      break;
  }
  return One(s);
}

// ---------------------------------------------------------------------------------------- interior

PartVariant Cover(int k) {
  if (k == 0) return {};
  static const Color kColours[6] = {kRed, kBlue, kYellow, kPink, kWhite, kDark};
  Shapes s;
  const float tube = k == 4 ? 0.045f : 0.034f;  // the pink one is fluffy
  s.Add(meshes::Torus(0.18f, tube, 24, 8), {}, kColours[k - 1]);
  // Stitching or spots around the rim.
  const Color marks = k == 3 ? Color{0.3f, 0.2f, 0.05f, 1} : k == 6 ? kRed : kDark;
  for (int i = 0; i < (k == 3 ? 14 : 8); ++i) {
    float a = 6.2831853f * i / (k == 3 ? 14 : 8);
    // The marks are spaced evenly by angle and raised by 0.85 of the tube's radius, so about half
    // of each bead shows above the ring.
    s.Add(meshes::Sphere(tube * 0.5f, 6, 4), {0.18f * std::cos(a), tube * 0.85f, 0.18f * std::sin(a)}, marks);
  }
  if (k == 5) return One(s, PartFinish::kCarbon);
  return One(s);
}

PartVariant Pendant(int k, const CarFrame& f) {
  if (k == 0) return {};
  // String lengths cycle through 0.12, 0.14, 0.16 and 0.18 m: k = 3 hangs at 0.18 and k = 4 is
  // back at 0.12.
  const float length = 0.12f + 0.02f * (k % 4);
  const Vector3 anchor{0, f.roof - 0.13f, f.roofFront - 0.05f};
  // The string's lower end, where the charm is placed; the string itself is centred halfway up to
  // the anchor.
  const Vector3 at = anchor - Vector3{0, length, 0};
  Shapes s;
  s.Box({0.004f, length, 0.004f}, anchor - Vector3{0, length / 2, 0}, kDark);
  switch (k) {
    case 1:
      s.Add(meshes::Sphere(0.035f, 10, 8), at, kRed);
      break;
    case 2:  // fuzzy dice
      s.Add(meshes::RoundedBox({0.05f, 0.05f, 0.05f}, 0.01f, 1), at + Vector3{-0.03f, 0, 0}, kWhite,
            {20, 30, 0});
      s.Add(meshes::RoundedBox({0.05f, 0.05f, 0.05f}, 0.01f, 1), at + Vector3{0.03f, -0.02f, 0}, kRed,
            {10, -20, 15});
      break;
    case 3:  // heart
      s.Add(meshes::Sphere(0.025f, 8, 6), at + Vector3{-0.018f, 0.01f, 0}, kRed);
      s.Add(meshes::Sphere(0.025f, 8, 6), at + Vector3{0.018f, 0.01f, 0}, kRed);
      // Turned upside down, so that its point forms the bottom of the heart under the two round
      // lobes.
      s.Add(meshes::Cone(0.04f, 0.05f, 8), at + Vector3{0, -0.025f, 0}, kRed, {180, 0, 0});
      break;
    case 4:  // star
      s.Add(meshes::Cylinder(0.045f, 0.012f, 5), at, kGold, {90, 0, 0});
      s.Add(meshes::Cylinder(0.045f, 0.012f, 5), at, kGold, {90, 0, 36});
      break;
    case 5:  // little tree
      s.Add(meshes::Cone(0.04f, 0.09f, 3), at, kGreen, {0, 0, 0});
      break;
    case 6:  // crescent
      s.Add(meshes::Torus(0.035f, 0.01f, 12, 4), at, kPurple, {90, 0, 0});
      break;
    case 7:  // blue eye bead
      // Each smaller disc is 2 mm thicker than the one around it, so it stands 1 mm proud on both
      // faces and the rings do not flicker against each other.
      s.Add(meshes::Cylinder(0.04f, 0.012f, 14), at, kBlue, {90, 0, 0});
      s.Add(meshes::Cylinder(0.025f, 0.014f, 12), at, kWhite, {90, 0, 0});
      s.Add(meshes::Cylinder(0.012f, 0.016f, 10), at, kDark, {90, 0, 0});
      break;
    case 8:  // tassel
      s.Add(meshes::Cone(0.03f, 0.08f, 8), at, kGold);
      break;
    case 9:  // prayer beads
      for (int i = 0; i < 12; ++i) {
        float a = 6.2831853f * i / 12;
        s.Add(meshes::Sphere(0.01f, 6, 4), at + Vector3{0.04f * std::cos(a), 0.04f * std::sin(a), 0},
              {0.3f, 0.15f, 0.05f, 1});
      }
      break;
    case 10:
      s.Add(meshes::Cylinder(0.02f, 0.06f, 8), at, kChrome);
      break;
    case 11:  // teddy
      s.Add(meshes::Sphere(0.03f, 8, 6), at, kPink);
      s.Add(meshes::Sphere(0.022f, 8, 6), at + Vector3{0, 0.04f, 0}, kPink);
      s.Add(meshes::Sphere(0.01f, 6, 4), at + Vector3{-0.018f, 0.06f, 0}, kPink);
      s.Add(meshes::Sphere(0.01f, 6, 4), at + Vector3{0.018f, 0.06f, 0}, kPink);
      break;
    case 12:  // duck
      s.Add(meshes::Sphere(0.03f, 8, 6), at, kYellow);
      s.Add(meshes::Cone(0.012f, 0.03f, 6), at + Vector3{0, 0.01f, -0.035f}, kOrange, {-90, 0, 0});
      break;
    case 13:  // eight ball
      s.Add(meshes::Sphere(0.035f, 10, 8), at, {0.03f, 0.03f, 0.03f, 1});
      // The white spot is on the -z side, towards the seats, and stands 2 mm out of the ball.
      s.Add(meshes::Cylinder(0.014f, 0.01f, 10), at + Vector3{0, 0, -0.032f}, kWhite, {90, 0, 0});
      break;
    case 14:
      s.Add(meshes::Box({0.05f, 0.05f, 0.05f}), at, kPink, {30, 45, 0});
      break;
    default:  // leaf
      // The scale flattens the sphere to a thin upright shape, 0.08 m high and 0.012 m deep.
      s.Add(meshes::Sphere(0.04f, 8, 6), at, kGreen, {}, {0.4f, 1, 0.15f});
      break;
  }
  return One(s);
}

// ---------------------------------------------------------------------------- light bars and cargo

PartVariant LightBar(int k, const CarFrame& f) {
  if (k == 0) return {};
  const float W = f.width, y = f.mounts.roof.y, z = f.roofFront - 0.2f;
  // Red and blue lamps are separate pieces so that each colour has its own finish and can be drawn
  // apart from the dark base.
  Shapes base, red, blue;
  switch (k) {
    case 1:  // full bar
      base.Box({W * 0.8f, 0.05f, 0.22f}, {0, y + 0.03f, z}, kDark);
      // The halves end at 0.01 of W on either side of the middle, which leaves a narrow gap
      // between the colours.
      red.Box({W * 0.38f, 0.08f, 0.2f}, {-W * 0.2f, y + 0.09f, z}, Color::White());
      blue.Box({W * 0.38f, 0.08f, 0.2f}, {W * 0.2f, y + 0.09f, z}, Color::White());
      break;
    case 2:  // short bar
      base.Box({W * 0.45f, 0.05f, 0.18f}, {0, y + 0.03f, z}, kDark);
      red.Box({W * 0.2f, 0.07f, 0.16f}, {-W * 0.11f, y + 0.08f, z}, Color::White());
      blue.Box({W * 0.2f, 0.07f, 0.16f}, {W * 0.11f, y + 0.08f, z}, Color::White());
      break;
    case 3:  // lamps on the dashboard
      base.Box({0.5f, 0.02f, 0.06f}, f.dashTop + Vector3{0, 0.01f, 0.05f}, kDark);
      red.Box({0.18f, 0.05f, 0.05f}, f.dashTop + Vector3{-0.12f, 0.045f, 0.05f}, Color::White());
      blue.Box({0.18f, 0.05f, 0.05f}, f.dashTop + Vector3{0.12f, 0.045f, 0.05f}, Color::White());
      break;
    default:  // one beacon
      base.Add(meshes::Cylinder(0.1f, 0.03f, 12), {-W * 0.25f, y + 0.015f, z}, kDark);
      blue.Add(meshes::Sphere(0.09f, 12, 8), {-W * 0.25f, y + 0.06f, z}, Color::White(), {}, {1, 0.9f, 1});
      break;
  }
  PartVariant v{base.Piece(PartFinish::kDetail)};
  // The single beacon has no red lamp. Blue needs no such check, since each of the cases above
  // adds one.
  if (!red.empty()) v.push_back(red.Piece(PartFinish::kRedLamp));
  v.push_back(blue.Piece(PartFinish::kBlueLamp));
  return v;
}

PartVariant CargoBar(int k, const CarFrame& f) {
  if (k == 0) return {};
  const float W = f.width * 0.84f;
  // A pickup carries it over its bed, other cars on the roof.
  const float y = f.pickup ? f.belt + 0.4f : f.mounts.roof.y + 0.05f;
  // Over the bed the rack is centred 0.3 of the car's length behind the middle and is 0.38 long,
  // so on a 5 m pickup it runs from z = -2.45 to -0.55, just short of the tail.
  const float zc = f.pickup ? -f.length * 0.3f : (f.roofRear + f.roofFront) / 2;
  const float len = f.pickup ? f.length * 0.38f : std::max(0.9f, f.roofFront - f.roofRear);
  Shapes s;
  for (float side : {-1.0f, 1.0f}) {
    s.Box({0.05f, 0.05f, len}, {side * W * 0.48f, y, zc}, kDark);
    s.Box({0.05f, 0.3f, 0.05f}, {side * W * 0.48f, y - 0.15f, zc - len / 2}, kDark);
    s.Box({0.05f, 0.3f, 0.05f}, {side * W * 0.48f, y - 0.15f, zc + len / 2}, kDark);
  }
  if (k == 1) {
    // Cross bars at the rear end, the middle and the front end.
    for (int i = 0; i < 3; ++i)
      s.Box({W * 0.98f, 0.04f, 0.05f}, {0, y, zc - len / 2 + i * len / 2}, kDark);
    s.Add(meshes::Box({0.5f, 0.3f, 0.45f}), {-W * 0.2f, y + 0.17f, zc - 0.2f}, {0.55f, 0.4f, 0.25f, 1});
    s.Add(meshes::Box({0.4f, 0.22f, 0.35f}), {W * 0.22f, y + 0.13f, zc + 0.25f}, {0.2f, 0.4f, 0.7f, 1});
  } else {
    // A ladder lying on the rack.
    for (float side : {-0.2f, 0.2f})
      s.Box({0.04f, 0.03f, len + 0.8f}, {side * W, y + 0.05f, zc}, {0.85f, 0.85f, 0.8f, 1});
    // Splits the ladder, 0.8 m longer than the rack, into seven equal parts with a rung in the
    // middle of each: a 1.2 m rack gives a 2 m ladder with rungs about 0.29 m apart.
    for (int i = 0; i < 7; ++i)
      s.Box({W * 0.4f, 0.02f, 0.03f}, {0, y + 0.05f, zc - (len + 0.8f) / 2 + (i + 0.5f) * (len + 0.8f) / 7},
            {0.85f, 0.85f, 0.8f, 1});
  }
  return One(s);
}

// The loop bounds set how many variants exist, and a number past the last written case falls into
// a builder's default. A new shape therefore needs both its own case and a higher bound here.
CarPartMeshes Build(const CarFrame& f) {
  CarPartMeshes p;
  for (int k = 0; k < 11; ++k)
    p.spoilers.push_back(Spoiler(k, f));
  for (int k = 0; k < 26; ++k)
    p.hoods.push_back(Hood(k, f));
  for (int k = 0; k < 13; ++k)
    p.roofs.push_back(Roof(k, f));
  for (int k = 0; k < 11; ++k)
    p.exhausts.push_back(Exhaust(k, f));
  p.stockExhaust = StockExhaust(f);
  for (int k = 0; k < 9; ++k)
    p.bumpers.push_back(Bumper(k, f));
  for (int k = 0; k < 7; ++k)
    p.covers.push_back(Cover(k));
  for (int k = 0; k < 16; ++k)
    p.pendants.push_back(Pendant(k, f));
  for (int k = 0; k < 5; ++k)
    p.lightBars.push_back(LightBar(k, f));
  for (int k = 0; k < 3; ++k)
    p.cargoBars.push_back(CargoBar(k, f));
  // Painted pieces carry the body's decal coordinates.
  for (auto* list : {&p.hoods, &p.roofs})
    for (PartVariant& v : *list)
      for (PartPiece& piece : v)
        if (piece.finish == PartFinish::kPaint) PaintCoordinates(*piece.mesh, f);
  return p;
}

}  // namespace

// The frame is read just when a shape is first met, so body must have been built from this model.
// The reference stays valid as the cache grows, because std::map does not move its entries and
// none are erased.
const CarPartMeshes& PartMeshesFor(const CarModel& model, const CarMeshes& body) {
  // City models share their garage car's shape, so the key is the shape, not the entry.
  using Key = std::tuple<int, float, float, float, float, int, float, float, float>;
  static std::map<Key, CarPartMeshes> cache;
  const BodyLines& lines = model.lines;
  // Floats are compared exactly. Model fields that change the frame have to be in the key, or two
  // different shapes would share parts that fit one of them.
  Key key{static_cast<int>(model.body),  model.length, model.width, model.height, model.wheelRadius,
          static_cast<int>(lines.style), lines.belt,   lines.rake,  lines.roof};
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, Build(body.frame)).first;
  return it->second;
}

// Built at the first call and shared by later ones; the list's index is BuildRim's k.
const std::vector<render::MeshPtr>& RimMeshes() {
  static const std::vector<render::MeshPtr> rims = [] {
    std::vector<render::MeshPtr> list;
    for (int k = 0; k < 33; ++k)
      list.push_back(BuildRim(k));
    return list;
  }();
  return rims;
}

}  // namespace velorand::content
