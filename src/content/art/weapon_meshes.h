// Procedural firearms and their effects: each weapon's body at its real size in metres (barrel along
// +z, the top of the grip at the origin), the muzzle flash, a bullet's tracer, a spent casing, an ammunition
// box and impact marks.
#pragma once

#include "platform/render/mesh.h"

namespace velorand::content {

enum class WeaponModel { kPistol, kRifle, kShotgun, kSniper };

struct WeaponShape {
  render::MeshPtr body;   // vertex coloured
  Vector3 muzzle;         // the barrel's end
  Vector3 ejector;        // where casings leave
  Vector3 leftGrip;       // where the left hand holds it
  Vector3 leftGripEuler;  // how that hand lies there (degrees): under a fore-grip the palm faces up
};

const WeaponShape& WeaponMesh(WeaponModel model);
render::MeshPtr MuzzleFlashMesh();  // a star of crossed quads along +z
render::MeshPtr TracerMesh();
render::MeshPtr CasingMesh();
render::MeshPtr AmmoBoxMesh();     // an olive box with a yellow band
render::MeshPtr BulletHoleMesh();  // a dark disc lying in the xz plane

}  // namespace velorand::content
