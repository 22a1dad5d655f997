/*
 * Builds low-detail models from boxes, cylinders, quads and capsules, each with an offset, a
 * colour and often a rotation, which MergePieces joins into one mesh. The gun builders also give
 * the points for muzzle, casings and left hand; these are typed in by hand to agree with the
 * pieces, so moving a piece means moving its point too. The public functions keep their results in
 * function-local statics: the first call builds, later calls return the same mesh.
 */
#include "content/art/weapon_meshes.h"

#include <vector>

#include "content/art/mesh_pieces.h"
#include "platform/render/mesh_library.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;
using render::MeshPtr;

const Color kSteel{0.22f, 0.23f, 0.25f, 1};
const Color kDark{0.12f, 0.12f, 0.13f, 1};
const Color kWood{0.45f, 0.27f, 0.13f, 1};
const Color kOlive{0.33f, 0.36f, 0.22f, 1};

using Piece = MeshPiece;

// The cylinder stands along y, so each caller turns it 90 degrees about x to lay it along z.
MeshPtr Barrel(float radius, float length) {
  return meshes::Cylinder(radius, length, 10);
}

// Each weapon is built at its real size in metres, the grip's top at the origin, the barrel along +z.

// A compact semi-automatic: about 0.19 m long and 0.14 m tall.
WeaponShape Pistol() {
  WeaponShape s;
  s.body = MergePieces({{meshes::Box({0.03f, 0.105f, 0.045f}), {0, -0.035f, -0.012f}, kDark, {-15, 0, 0}},
                        {meshes::Box({0.03f, 0.032f, 0.19f}), {0, 0.045f, 0.055f}, kSteel},
                        {meshes::Box({0.026f, 0.022f, 0.15f}), {0, 0.02f, 0.05f}, kDark},
                        {Barrel(0.007f, 0.012f), {0, 0.045f, 0.151f}, kDark, {90, 0, 0}},
                        {meshes::Box({0.008f, 0.028f, 0.045f}), {0, -0.005f, 0.035f}, kDark},
                        {meshes::Box({0.008f, 0.008f, 0.012f}), {0, 0.065f, 0.13f}, kDark},
                        {meshes::Box({0.018f, 0.008f, 0.012f}), {0, 0.065f, -0.025f}, kDark}});
  // The slide, 0.19 long and centred at z 0.055, spans -0.04 to 0.15, and the barrel stub reaches
  // 0.157. The muzzle point sits 3 mm beyond that, at the stub's own height.
  s.muzzle = {0, 0.045f, 0.16f};
  s.ejector = {0.018f, 0.055f, 0.05f};
  s.leftGrip = {-0.035f, 0.0f, -0.005f};
  return s;
}

// An assault rifle with a curved magazine and a wooden stock and handguard: about 0.94 m.
WeaponShape Rifle() {
  WeaponShape s;
  // Neighbouring pieces overlap so that no gap shows: the receiver ends at z 0.24 while the
  // handguard starts at 0.235, and the barrel starts at 0.455, inside the handguard that ends at
  // 0.485.
  s.body = MergePieces({{meshes::Box({0.05f, 0.07f, 0.32f}), {0, 0.035f, 0.08f}, kSteel},
                        {meshes::Box({0.056f, 0.062f, 0.25f}), {0, 0.032f, 0.36f}, kWood},
                        {Barrel(0.009f, 0.15f), {0, 0.045f, 0.53f}, kDark, {90, 0, 0}},
                        {Barrel(0.014f, 0.04f), {0, 0.045f, 0.6f}, kDark, {90, 0, 0}},
                        {meshes::Box({0.01f, 0.045f, 0.012f}), {0, 0.085f, 0.5f}, kDark},
                        {meshes::Box({0.03f, 0.17f, 0.07f}), {0, -0.07f, 0.16f}, kDark, {18, 0, 0}},
                        {meshes::Box({0.032f, 0.1f, 0.042f}), {0, -0.04f, -0.012f}, kDark, {-15, 0, 0}},
                        {meshes::Box({0.045f, 0.085f, 0.27f}), {0, 0.01f, -0.205f}, kWood, {-4, 0, 0}},
                        {meshes::Box({0.047f, 0.12f, 0.02f}), {0, 0.0f, -0.335f}, kDark}});
  s.muzzle = {0, 0.045f, 0.62f};
  s.ejector = {0.03f, 0.055f, 0.12f};
  s.leftGrip = {-0.035f, -0.02f, 0.25f};
  s.leftGripEuler = {0, 0, 90};
  return s;
}

// A pump shotgun: a long barrel over its magazine tube, the pump in the middle, about 1.0 m.
WeaponShape Shotgun() {
  WeaponShape s;
  s.body = MergePieces({{meshes::Box({0.05f, 0.07f, 0.22f}), {0, 0.03f, 0.05f}, kSteel},
                        {Barrel(0.012f, 0.5f), {0, 0.05f, 0.41f}, kDark, {90, 0, 0}},
                        {Barrel(0.011f, 0.4f), {0, 0.014f, 0.36f}, kDark, {90, 0, 0}},
                        {meshes::Box({0.05f, 0.046f, 0.15f}), {0, 0.014f, 0.24f}, kWood},
                        {meshes::Box({0.03f, 0.09f, 0.045f}), {0, -0.035f, -0.02f}, kWood, {-20, 0, 0}},
                        {meshes::Box({0.045f, 0.1f, 0.28f}), {0, -0.01f, -0.19f}, kWood, {6, 0, 0}},
                        {meshes::Box({0.047f, 0.12f, 0.02f}), {0, -0.022f, -0.33f}, kDark, {6, 0, 0}}});
  // The barrel, 0.5 long and centred at z 0.41, runs from 0.16, the receiver's front, to 0.66. The
  // magazine tube starts at the same place and stops at 0.56.
  s.muzzle = {0, 0.05f, 0.66f};
  s.ejector = {0.03f, 0.05f, 0.08f};
  // z 0.24 is the pump's centre, so the two move together.
  s.leftGrip = {-0.035f, -0.015f, 0.24f};
  s.leftGripEuler = {0, 0, 90};
  return s;
}

// A bolt-action rifle with a scope and a muzzle brake: about 1.14 m.
WeaponShape Sniper() {
  WeaponShape s;
  // The scope mounts span y 0.055 to 0.095, so they sink into both the receiver, whose top is at
  // 0.06, and the tube, whose underside is at 0.085.
  s.body = MergePieces({{meshes::Box({0.05f, 0.06f, 0.3f}), {0, 0.03f, 0.06f}, kOlive},
                        {meshes::Box({0.05f, 0.05f, 0.3f}), {0, 0.015f, 0.36f}, kOlive},
                        {Barrel(0.011f, 0.5f), {0, 0.04f, 0.46f}, kDark, {90, 0, 0}},
                        {Barrel(0.017f, 0.05f), {0, 0.04f, 0.73f}, kDark, {90, 0, 0}},
                        {Barrel(0.02f, 0.32f), {0, 0.105f, 0.06f}, kDark, {90, 0, 0}},
                        {Barrel(0.026f, 0.05f), {0, 0.105f, 0.23f}, kDark, {90, 0, 0}},
                        {meshes::Box({0.012f, 0.04f, 0.02f}), {0, 0.075f, -0.02f}, kDark},
                        {meshes::Box({0.012f, 0.04f, 0.02f}), {0, 0.075f, 0.14f}, kDark},
                        {meshes::Box({0.04f, 0.1f, 0.045f}), {0, -0.04f, -0.01f}, kDark, {-15, 0, 0}},
                        {meshes::Box({0.05f, 0.11f, 0.28f}), {0, -0.005f, -0.22f}, kOlive},
                        {meshes::Box({0.052f, 0.13f, 0.02f}), {0, -0.01f, -0.365f}, kDark},
                        {meshes::Box({0.04f, 0.012f, 0.012f}), {0.04f, 0.045f, 0.02f}, kSteel}});
  s.muzzle = {0, 0.04f, 0.755f};
  s.ejector = {0.03f, 0.06f, 0.05f};
  s.leftGrip = {-0.035f, -0.015f, 0.24f};
  s.leftGripEuler = {0, 0, 90};
  return s;
}

}  // namespace

const WeaponShape& WeaponMesh(WeaponModel model) {
  // The order must match WeaponModel, whose value is the index: kShotgun is 2 and picks Shotgun().
  // The first call builds all four, and the returned reference stays valid until the program ends.
  static const WeaponShape shapes[] = {Pistol(), Rifle(), Shotgun(), Sniper()};
  return shapes[static_cast<int>(model)];
}

MeshPtr MuzzleFlashMesh() {
  static MeshPtr m = [] {
    Color hot{1, 0.85f, 0.4f, 1};
    // Pitched by 90 degrees, the first quad has its 0.45 side along z and reaches from -0.025 to
    // 0.425. The last, paler square is left unturned, which gives the flash a face when seen along
    // the barrel.
    return MergePieces({{meshes::Quad(0.18f, 0.45f), {0, 0, 0.2f}, hot, {90, 0, 0}},
                        {meshes::Quad(0.18f, 0.45f), {0, 0, 0.2f}, hot, {90, 90, 0}},
                        {meshes::Quad(0.18f, 0.45f), {0, 0, 0.2f}, hot, {90, 0, 90}},
                        {meshes::Quad(0.24f, 0.24f), {0, 0, 0.02f}, {1, 0.95f, 0.7f, 1}}});
  }();
  return m;
}

MeshPtr TracerMesh() {
  // Shifted back by half its 0.5 length, the streak has its head at the origin and trails along
  // -z.
  static MeshPtr m =
      MergePieces({{meshes::Capsule(0.012f, 0.5f, 6, 2), {0, 0, -0.25f}, {1, 0.9f, 0.5f, 1}, {90, 0, 0}}});
  return m;
}

MeshPtr CasingMesh() {
  static MeshPtr m =
      MergePieces({{meshes::Cylinder(0.006f, 0.022f, 6), {}, {0.85f, 0.65f, 0.25f, 1}, {90, 0, 0}}});
  return m;
}

MeshPtr AmmoBoxMesh() {
  // An offset of half the 0.35 height puts the bottom at y 0. The band is 2 cm wider and deeper
  // than the box, so it stands out 1 cm a side and shares no surface with it.
  static MeshPtr m = MergePieces({{meshes::RoundedBox({0.6f, 0.35f, 0.4f}, 0.03f, 1), {0, 0.175f, 0}, kOlive},
                                  {meshes::Box({0.62f, 0.06f, 0.42f}), {0, 0.25f, 0}, {0.9f, 0.75f, 0.1f, 1}},
                                  {meshes::Box({0.2f, 0.03f, 0.05f}), {0, 0.37f, 0}, kDark}});
  return m;
}

MeshPtr BulletHoleMesh() {
  // Left unturned, the disc keeps its axis along y; 2 mm thick and centred, it rises 1 mm above
  // the surface it is placed on.
  static MeshPtr m = MergePieces({{meshes::Cylinder(0.04f, 0.002f, 8), {}, {0.05f, 0.05f, 0.05f, 1}}});
  return m;
}

}  // namespace velorand::content
