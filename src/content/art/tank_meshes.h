// The procedural tank in the city's low-poly, vertex-coloured style. The hull's front points along
// +z with the tracks' bottom at y = 0. The moving parts are separate meshes, each built round its own
// pivot: the turret turns about y at `turretPivot`; the gun's mantlet and the barrel rise about x at
// `gunPivot` (in the turret's frame), the barrel reaching along +z to `muzzle` (in the gun's frame);
// the rotary gun's housing sits at `miniGunPivot` (in the gun's frame) with its barrel cluster along
// +z. The tread links are drawn by the tank package along the `tread` loops.
#pragma once

#include "platform/render/mesh.h"

namespace velorand::content {

struct TankShape {
  render::MeshPtr hull;            // hull, deck, glacis, track skirts, road wheels, sprockets, idlers
  render::MeshPtr turret;          // turret body, hatch and its cupola, stowage
  render::MeshPtr mantlet;         // the gun's armoured root (turns with the gun)
  render::MeshPtr barrel;          // tube, fume extractor and muzzle brake
  render::MeshPtr miniGunHousing;  // the rotary gun's body and feed
  render::MeshPtr miniGunBarrels;  // six barrels round the +z axis, centred on it
  Vector3 turretPivot;             // in the hull's frame
  Vector3 gunPivot;                // in the turret's frame
  Vector3 muzzle;                  // in the gun's frame
  Vector3 miniGunPivot;            // in the gun's frame
  Vector3 miniGunMuzzle;           // in the housing's frame
  Vector3 hatch;                   // the hatch's middle, in the turret's frame (where the commander sits)
  float trackX;                    // the tracks' middles at ±trackX
  // The belt loop: its end wheels' axles ±treadHalfLength from the middle, their radius, and the
  // height of the loop's ground run (the links lie just under it).
  float treadHalfLength, treadRadius, treadY;
  Vector3 hullSize, hullCenter;            // the collision box of the hull between and above the tracks
  Vector3 trackSize;                       // each track's collision shape: width, height, length
  float trackBottom;                       // the shape's bottom, a little above the ground
  Vector3 turretBoxSize, turretBoxCenter;  // in the turret's frame
};

const TankShape& TankMesh();

}  // namespace velorand::content
