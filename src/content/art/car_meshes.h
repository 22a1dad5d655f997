// Low-poly car bodies built from a car's dimensions and body kind. The car faces +z, stands on y = 0
// (wheels touching the ground) and is centred on x and z.
#pragma once

#include "content/prefabs/car_catalogue.h"
#include "platform/render/mesh.h"

namespace velorand::content {

// Where a car's surfaces lie, for placing parts on it (metres, the car's frame).
struct CarFrame {
  float length, width;
  float clearance;              // underside of the body
  float belt;                   // top of the lower body: hood and boot decks
  float roof;                   // top of the roof slab
  float cabinRear, cabinFront;  // z of the cabin's base, rear and front
  float roofRear, roofFront;    // z of the roof's rear and front edges
  Vector3 steeringWheel;        // centre of the steering wheel
  Vector3 steeringWheelEuler;   // its tilt
  Vector3 dashTop;              // the middle of the dashboard's top
  Vector3 rearWindow;           // centre of the rear window
  float rearWindowTilt;         // degrees the rear window leans back from upright
  bool hatch;                   // the rear window reaches down to the tail (hatchbacks, off-roaders)
  bool pickup;
};

struct CarMeshes {
  render::MeshPtr paint;          // painted body panels (white: the paint colour is the material's)
  render::MeshPtr glass;          // windows
  render::MeshPtr trim;           // bumpers, lights, mirrors; coloured by their vertices
  render::MeshPtr interior;       // dashboard and seats, near white (the interior colour tints them)
  render::MeshPtr steeringWheel;  // the wheel itself, around its own centre
  render::MeshPtr tyre;           // one tyre without its rim, axle along x
  render::MeshPtr stockRim;       // the stock rim, axle along x
  render::MeshPtr wheel;          // one wheel (tyre and rim) around its own centre, axle along x
  Vector3 wheelPositions[4];      // front left, front right, rear left, rear right (wheel centres)
  Vector3 headLightPositions[2];  // left, right, on the front face
  Vector3 hoodCamera;             // the driver's eye
  Vector3 size;                   // overall size
  CarFrame frame;
};

// Texture coordinates for painted surfaces, so decals lie on them: faces looking sideways take the
// lower half of a decal (u along the car, v up the side), faces looking up its upper half (u along
// the car, v across it).
void PaintCoordinates(render::Mesh& mesh, const CarFrame& frame,
                      const Matrix4x4& toCar = Matrix4x4::Identity());

CarMeshes BuildCarMeshes(const CarModel& model);

}  // namespace velorand::content
