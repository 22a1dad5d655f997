// The city's small propeller plane, low-poly and vertex-coloured: a white fuselage with a red
// stripe, low wings, a tail with fin and stabiliser, a glass canopy over the seat, a tricycle landing
// gear and a two-bladed propeller on the nose. The nose points along +z and the wheels' bottom is at
// y = 0. The propeller is its own mesh, centred on its hub and turning about its local z.
#pragma once

#include "platform/render/mesh.h"

namespace velorand::content {

struct AirplaneShape {
  render::MeshPtr body;                  // fuselage, wings, tail, canopy and landing gear
  render::MeshPtr propeller;             // spinner and two blades, in the xy plane
  render::MeshPtr flame;                 // a short exhaust flame along +y, drawn additive
  Vector3 propellerHub;                  // where the propeller turns, in the body's frame
  Vector3 exhaustLeft, exhaustRight;     // the exhaust stubs' mouths on the cowling's sides
  Vector3 seat;                          // the pilot's hips
  Vector3 fuselageSize, fuselageCenter;  // collision boxes
  Vector3 wingSize, wingCenter;
  Vector3 tailSize, tailCenter;
  Vector3 mainWheelLeft, mainWheelRight, noseWheel;  // wheel centres
  float mainWheelRadius = 0, noseWheelRadius = 0;
  float wingspan = 0, length = 0;
};

const AirplaneShape& AirplaneMesh();

}  // namespace velorand::content
