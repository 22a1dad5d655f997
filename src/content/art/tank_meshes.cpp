#include "content/art/tank_meshes.h"

#include <vector>

#include "content/art/mesh_pieces.h"
#include "platform/render/mesh_library.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;

const Color kArmour{0.38f, 0.44f, 0.25f, 1};  // olive drab
const Color kArmourDark{0.29f, 0.34f, 0.19f, 1};
const Color kArmourLight{0.47f, 0.53f, 0.32f, 1};
const Color kRubber{0.13f, 0.13f, 0.13f, 1};
const Color kSteel{0.4f, 0.41f, 0.42f, 1};
const Color kDarkSteel{0.2f, 0.21f, 0.22f, 1};
const Color kHub{0.55f, 0.56f, 0.5f, 1};
const Color kCanvas{0.52f, 0.46f, 0.32f, 1};
const Color kStar{0.92f, 0.9f, 0.82f, 1};

using Piece = MeshPiece;

// A road wheel seen from the side: rubber tyre, painted disc and hub, its axle along x.
void Wheel(std::vector<Piece>& p, Vector3 at, float radius, float width, bool toothed) {
  p.push_back({meshes::Cylinder(radius, width, 14), at, kRubber, {0, 0, 90}});
  p.push_back({meshes::Cylinder(radius * 0.78f, width + 0.04f, 12), at, kArmourDark, {0, 0, 90}});
  p.push_back({meshes::Cylinder(radius * 0.3f, width + 0.1f, 8), at, kHub, {0, 0, 90}});
  if (!toothed) return;
  for (int i = 0; i < 10; ++i) {
    const Quaternion turn = Quaternion::Euler(36.0f * i, 0, 0);
    p.push_back({meshes::Box({width * 0.6f, 0.1f, 0.12f}),
                 at + turn * Vector3{0, radius + 0.03f, 0},
                 kSteel,
                 {36.0f * i, 0, 0}});
  }
}

TankShape MakeTank() {
  TankShape s;
  s.trackX = 1.4f;
  s.treadHalfLength = 2.8f;
  s.treadRadius = 0.42f;
  s.treadY = 0.07f;
  const float axleY = s.treadY + s.treadRadius;

  std::vector<Piece> hull = {
      // The lower hull between the tracks and the deck over them.
      {meshes::Box({2.1f, 0.9f, 6.0f}), {0, 0.9f, 0}, kArmourDark},
      {meshes::Box({3.5f, 0.38f, 5.9f}), {0, 1.26f, -0.15f}, kArmour},
      // The sloped glacis and the lower nose plate.
      {meshes::Box({3.3f, 0.08f, 1.5f}), {0, 1.2f, 3.1f}, kArmour, {16, 0, 0}},
      {meshes::Box({2.1f, 0.08f, 0.9f}), {0, 0.78f, 3.25f}, kArmourDark, {-48, 0, 0}},
      // Engine deck at the back: grilles and the exhaust boxes.
      {meshes::Box({2.6f, 0.06f, 1.6f}), {0, 1.48f, -2.2f}, kArmourDark},
      {meshes::Box({0.5f, 0.3f, 0.3f}), {-1.1f, 1.25f, -3.15f}, kDarkSteel},
      {meshes::Box({0.5f, 0.3f, 0.3f}), {1.1f, 1.25f, -3.15f}, kDarkSteel},
      // Headlight guards and tow hooks at the front.
      {meshes::Box({0.22f, 0.16f, 0.12f}), {-1.2f, 1.52f, 2.7f}, kSteel},
      {meshes::Box({0.22f, 0.16f, 0.12f}), {1.2f, 1.52f, 2.7f}, kSteel},
      {meshes::Box({0.16f, 0.2f, 0.2f}), {-0.7f, 0.62f, 3.5f}, kDarkSteel},
      {meshes::Box({0.16f, 0.2f, 0.2f}), {0.7f, 0.62f, 3.5f}, kDarkSteel},
  };
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * s.trackX;
    // The skirt over the upper run, in panels, with a lighter stripe along its foot.
    for (int i = 0; i < 5; ++i)
      hull.push_back({meshes::Box({0.06f, 0.5f, 1.16f}),
                      {x + side * 0.36f, 1.02f, 2.36f - 1.18f * i},
                      i % 2 ? kArmour : kArmourLight});
    hull.push_back({meshes::Box({0.08f, 0.06f, 5.9f}), {x + side * 0.37f, 0.78f, -0.0f}, kArmourDark});
    // The star on the skirt.
    hull.push_back({meshes::Box({0.02f, 0.32f, 0.32f}), {x + side * 0.4f, 1.04f, 1.0f}, kStar, {45, 0, 0}});
    // Five road wheels, the drive sprocket at the back and the idler at the front.
    for (int i = 0; i < 5; ++i)
      Wheel(hull, {x, s.treadY + 0.35f, 2.2f - 1.1f * i}, 0.35f, 0.46f, false);
    Wheel(hull, {x, axleY, -s.treadHalfLength}, s.treadRadius - 0.05f, 0.5f, true);
    Wheel(hull, {x, axleY, s.treadHalfLength}, s.treadRadius - 0.06f, 0.46f, false);
    // Return rollers under the top run.
    for (float z : {1.4f, 0.0f, -1.4f})
      hull.push_back(
          {meshes::Cylinder(0.09f, 0.3f, 8), {x, axleY + s.treadRadius - 0.12f, z}, kDarkSteel, {0, 0, 90}});
  }
  s.hull = MergePieces(hull);

  // The turret: a faceted box narrowing to the front, the commander's hatch, a bustle rack behind.
  std::vector<Piece> turret = {
      {meshes::RoundedBox({2.5f, 0.72f, 2.7f}, 0.14f, 2), {0, 0.36f, -0.25f}, kArmour},
      {meshes::Box({1.9f, 0.6f, 0.9f}), {0, 0.33f, 1.2f}, kArmour},
      {meshes::Box({2.2f, 0.06f, 1.1f}), {0, 0.7f, 0.9f}, kArmourLight, {-8, 0, 0}},
      {meshes::Box({2.2f, 0.24f, 0.9f}), {0, 0.3f, -1.95f}, kArmourDark},
      {meshes::Box({2.3f, 0.3f, 0.06f}), {0, 0.55f, -2.4f}, kDarkSteel},
      {meshes::Box({1.6f, 0.28f, 0.6f}), {0, 0.58f, -2.0f}, kCanvas},
      // Hatch: the cupola ring, the lid tipped open, the periscope blocks.
      {meshes::Cylinder(0.42f, 0.16f, 14), {0.5f, 0.8f, -0.55f}, kArmourDark},
      {meshes::Cylinder(0.36f, 0.06f, 14), {0.5f, 1.05f, -0.9f}, kArmour, {-70, 0, 0}},
      {meshes::Box({0.14f, 0.1f, 0.1f}), {0.5f, 0.9f, -0.15f}, kDarkSteel},
      {meshes::Box({0.1f, 0.1f, 0.14f}), {0.92f, 0.9f, -0.55f}, kDarkSteel},
      // Loader's hatch and the smoke dischargers on the cheeks.
      {meshes::Cylinder(0.3f, 0.06f, 12), {-0.55f, 0.75f, -0.7f}, kArmourDark},
  };
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < 3; ++i)
      turret.push_back({meshes::Cylinder(0.06f, 0.28f, 8),
                        {side * (1.1f + 0.02f * i), 0.5f, 0.55f - 0.14f * i},
                        kDarkSteel,
                        {-40, side * 30.0f, 0}});
  // An antenna at the back corner.
  turret.push_back({meshes::Cylinder(0.02f, 1.6f, 5), {-1.0f, 1.45f, -1.7f}, kDarkSteel});
  s.turret = MergePieces(turret);

  s.mantlet = MergePieces({
      {meshes::RoundedBox({1.0f, 0.62f, 0.6f}, 0.1f, 2), {0, 0, 0.15f}, kArmourDark},
      {meshes::Cylinder(0.22f, 0.4f, 12), {0, 0, 0.55f}, kArmour, {90, 0, 0}},
  });
  s.barrel = MergePieces({
      {meshes::Cylinder(0.12f, 4.2f, 12), {0, 0, 2.4f}, kArmour, {90, 0, 0}},
      {meshes::Cylinder(0.17f, 0.55f, 12), {0, 0, 2.7f}, kArmourDark, {90, 0, 0}},
      {meshes::Box({0.42f, 0.28f, 0.5f}), {0, 0, 4.55f}, kDarkSteel},
      {meshes::Box({0.46f, 0.08f, 0.16f}), {0, 0, 4.45f}, kSteel},
      {meshes::Cylinder(0.08f, 0.06f, 10), {0, 0, 4.81f}, kRubber, {90, 0, 0}},
  });
  s.muzzle = {0, 0, 4.85f};

  // The rotary gun on the mantlet's roof: a drum body with its ammunition box, and six barrels.
  s.miniGunHousing = MergePieces({
      {meshes::Box({0.24f, 0.22f, 0.5f}), {0, 0, -0.1f}, kDarkSteel},
      {meshes::Box({0.22f, 0.2f, 0.26f}), {0.22f, -0.02f, -0.2f}, kArmourDark},
      {meshes::Cylinder(0.05f, 0.24f, 8), {0, -0.17f, -0.1f}, kDarkSteel},
  });
  std::vector<Piece> barrels = {{meshes::Cylinder(0.1f, 0.06f, 12), {0, 0, 0.25f}, kSteel, {90, 0, 0}},
                                {meshes::Cylinder(0.1f, 0.06f, 12), {0, 0, 0.95f}, kSteel, {90, 0, 0}}};
  for (int i = 0; i < 6; ++i) {
    const Quaternion turn = Quaternion::Euler(0, 0, 60.0f * i);
    barrels.push_back({meshes::Cylinder(0.022f, 0.95f, 6),
                       turn * Vector3{0.065f, 0, 0} + Vector3{0, 0, 0.6f},
                       i == 0 ? kHub : kRubber,
                       {90, 0, 0}});
  }
  s.miniGunBarrels = MergePieces(barrels);
  s.miniGunMuzzle = {0, 0, 1.1f};

  s.turretPivot = {0, 1.45f, -0.25f};
  s.gunPivot = {0, 0.38f, 1.55f};
  s.miniGunPivot = {-0.62f, 0.43f, 0.1f};
  s.hatch = {0.5f, 0.8f, -0.55f};
  s.hullSize = {3.5f, 0.95f, 6.6f};
  s.hullCenter = {0, 1.0f, 0};
  s.trackSize = {0.66f, 0.7f, 6.4f};
  s.trackBottom = 0.05f;
  s.turretBoxSize = {2.5f, 0.75f, 3.4f};
  s.turretBoxCenter = {0, 0.37f, -0.1f};
  return s;
}

}  // namespace

const TankShape& TankMesh() {
  static const TankShape shape = MakeTank();
  return shape;
}

}  // namespace velorand::content
