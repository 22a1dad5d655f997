// Procedural helicopter and jetpack in the city's low-poly, vertex-coloured style. The helicopter's
// nose points along +z with its skids' bottom at y = 0; the rotors are separate meshes turned about
// their own hubs (main about y, tail about x). The jetpack's straps face -z (the wearer's back is at
// the origin) and its two nozzles point down.
#pragma once

#include "platform/render/mesh.h"

namespace velorand::content {

struct HelicopterShape {
  render::MeshPtr body;       // cabin, tail boom, fins and skids
  render::MeshPtr mainRotor;  // hub and four blades, centred on the hub
  render::MeshPtr tailRotor;  // two blades in the yz plane, centred on the hub
  Vector3 mainHub;            // where the main rotor turns, in the body's frame
  Vector3 tailHub;
  Vector3 hullSize, hullCenter;  // the collision box of the cabin and boom
};

struct JetpackShape {
  render::MeshPtr body;             // tanks, frame and straps
  Vector3 leftNozzle, rightNozzle;  // the nozzles' mouths
};

const HelicopterShape& HelicopterMesh();
const JetpackShape& JetpackMesh();

}  // namespace velorand::content
