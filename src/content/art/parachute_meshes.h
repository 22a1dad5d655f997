// The parachute in the city's low-poly, vertex-coloured style: an arched ram-air canopy of seven
// cells in two alternating colours, with lines from the canopy's underside down to the harness. The
// harness (between the wearer's shoulders) is at the origin, the canopy above it, its leading edge
// towards +z.
#pragma once

#include "platform/render/mesh.h"

namespace velorand::content {

struct ParachuteShape {
  render::MeshPtr canopy;  // the cells and the lines, in one mesh
  float height = 0;        // from the harness up to the canopy's top
  float span = 0;          // the canopy's width
};

const ParachuteShape& ParachuteMesh();

}  // namespace velorand::content
