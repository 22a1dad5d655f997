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

MeshPtr Barrel(float radius, float length) {
  return meshes::Cylinder(radius, length, 10);
}

WeaponShape Pistol() {
  WeaponShape s;
  s.body = MergePieces({{meshes::Box({0.035f, 0.11f, 0.05f}), {0, -0.03f, -0.01f}, kDark, {-12, 0, 0}},
                        {meshes::Box({0.038f, 0.045f, 0.2f}), {0, 0.045f, 0.06f}, kSteel},
                        {Barrel(0.011f, 0.05f), {0, 0.045f, 0.175f}, kDark, {90, 0, 0}},
                        {meshes::Box({0.01f, 0.03f, 0.04f}), {0, 0.0f, 0.04f}, kDark}});
  s.muzzle = {0, 0.045f, 0.2f};
  s.ejector = {0.02f, 0.06f, 0.05f};
  s.leftGrip = {-0.02f, -0.03f, 0.0f};
  return s;
}

WeaponShape Rifle() {
  WeaponShape s;
  s.body = MergePieces({{meshes::Box({0.05f, 0.08f, 0.45f}), {0, 0.03f, 0.12f}, kSteel},
                        {meshes::Box({0.045f, 0.14f, 0.06f}), {0, -0.06f, 0.18f}, kDark, {15, 0, 0}},
                        {meshes::Box({0.04f, 0.1f, 0.045f}), {0, -0.04f, -0.01f}, kDark, {-15, 0, 0}},
                        {meshes::Box({0.05f, 0.09f, 0.28f}), {0, 0.0f, -0.22f}, kWood},
                        {Barrel(0.013f, 0.3f), {0, 0.05f, 0.48f}, kDark, {90, 0, 0}},
                        {meshes::Box({0.06f, 0.06f, 0.18f}), {0, 0.04f, 0.36f}, kWood}});
  s.muzzle = {0, 0.05f, 0.63f};
  s.ejector = {0.03f, 0.06f, 0.1f};
  s.leftGrip = {0, -0.01f, 0.36f};
  return s;
}

WeaponShape Shotgun() {
  WeaponShape s;
  s.body = MergePieces({{meshes::Box({0.05f, 0.07f, 0.3f}), {0, 0.02f, 0.08f}, kSteel},
                        {Barrel(0.019f, 0.5f), {0, 0.045f, 0.45f}, kDark, {90, 0, 0}},
                        {Barrel(0.017f, 0.35f), {0, 0.005f, 0.42f}, kDark, {90, 0, 0}},
                        {meshes::Box({0.055f, 0.05f, 0.16f}), {0, -0.005f, 0.36f}, kWood},
                        {meshes::Box({0.045f, 0.1f, 0.3f}), {0, -0.04f, -0.2f}, kWood, {8, 0, 0}}});
  s.muzzle = {0, 0.045f, 0.7f};
  s.ejector = {0.03f, 0.05f, 0.08f};
  s.leftGrip = {0, -0.02f, 0.36f};
  return s;
}

WeaponShape Sniper() {
  WeaponShape s;
  s.body = MergePieces({{meshes::Box({0.05f, 0.07f, 0.5f}), {0, 0.02f, 0.1f}, kOlive},
                        {Barrel(0.012f, 0.55f), {0, 0.04f, 0.62f}, kDark, {90, 0, 0}},
                        {Barrel(0.022f, 0.26f), {0, 0.11f, 0.12f}, kDark, {90, 0, 0}},
                        {meshes::Box({0.04f, 0.1f, 0.045f}), {0, -0.04f, -0.01f}, kDark, {-15, 0, 0}},
                        {meshes::Box({0.05f, 0.11f, 0.3f}), {0, -0.01f, -0.25f}, kOlive},
                        {meshes::Box({0.012f, 0.012f, 0.06f}), {0.04f, 0.05f, 0.0f}, kSteel}});
  s.muzzle = {0, 0.04f, 0.9f};
  s.ejector = {0.03f, 0.06f, 0.05f};
  s.leftGrip = {0, -0.01f, 0.3f};
  return s;
}

}  // namespace

const WeaponShape& WeaponMesh(WeaponModel model) {
  static const WeaponShape shapes[] = {Pistol(), Rifle(), Shotgun(), Sniper()};
  return shapes[static_cast<int>(model)];
}

MeshPtr MuzzleFlashMesh() {
  static MeshPtr m = [] {
    Color hot{1, 0.85f, 0.4f, 1};
    return MergePieces({{meshes::Quad(0.18f, 0.45f), {0, 0, 0.2f}, hot, {90, 0, 0}},
                        {meshes::Quad(0.18f, 0.45f), {0, 0, 0.2f}, hot, {90, 90, 0}},
                        {meshes::Quad(0.18f, 0.45f), {0, 0, 0.2f}, hot, {90, 0, 90}},
                        {meshes::Quad(0.24f, 0.24f), {0, 0, 0.02f}, {1, 0.95f, 0.7f, 1}}});
  }();
  return m;
}

MeshPtr TracerMesh() {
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
  static MeshPtr m = MergePieces({{meshes::RoundedBox({0.6f, 0.35f, 0.4f}, 0.03f, 1), {0, 0.175f, 0}, kOlive},
                                  {meshes::Box({0.62f, 0.06f, 0.42f}), {0, 0.25f, 0}, {0.9f, 0.75f, 0.1f, 1}},
                                  {meshes::Box({0.2f, 0.03f, 0.05f}), {0, 0.37f, 0}, kDark}});
  return m;
}

MeshPtr BulletHoleMesh() {
  static MeshPtr m = MergePieces({{meshes::Cylinder(0.04f, 0.002f, 8), {}, {0.05f, 0.05f, 0.05f, 1}}});
  return m;
}

}  // namespace velorand::content
