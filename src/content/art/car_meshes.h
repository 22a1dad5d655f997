// Low-poly car bodies built from a car's dimensions and body kind. The car faces +z, stands on y = 0
// (wheels touching the ground) and is centred on x and z.
#pragma once

#include "content/prefabs/car_catalogue.h"
#include "platform/render/mesh.h"

namespace velorand::content {

struct CarMeshes {
  render::MeshPtr paint;          // painted body panels (white: the paint colour is the material's)
  render::MeshPtr glass;          // windows
  render::MeshPtr trim;           // bumpers, lights, plates, mirrors; coloured by their vertices
  render::MeshPtr wheel;          // one wheel (tyre and rim) around its own centre, axle along x
  Vector3 wheelPositions[4];      // front left, front right, rear left, rear right (wheel centres)
  Vector3 headLightPositions[2];  // left, right, on the front face
  Vector3 hoodCamera;             // the driver's eye
  Vector3 size;                   // overall size
};

CarMeshes BuildCarMeshes(const CarModel& model);

}  // namespace velorand::content
