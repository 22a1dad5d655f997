// Low-poly car bodies built from a car's dimensions and body kind. The car faces +z, stands on y = 0
// (wheels touching the ground) and is centred on x and z.
#pragma once

#include "content/prefabs/car_catalogue.h"
#include "platform/render/mesh.h"

namespace velorand::content {

// Where the exchangeable parts sit on a body: each point lies on the surface the part stands on.
struct CarMounts {
  Vector3 roof;        // the middle of the roof's top
  Vector3 hood;        // the middle of the bonnet's top
  Vector3 bootLid;     // the spoiler's foot: the boot lid, the roof's rear edge or the bed's tailgate
  Vector3 rearBumper;  // the exhaust's tail, under the rear bumper
  Vector3 plateFront, plateRear;
  Vector3 mirrors[2];  // left, right door mirrors
};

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
  CarMounts mounts;
};

// One simpler level of a body: `paint` is drawn in the body's colour (its vertices white), `detail`
// (glass, lamps, wheels) by its vertex colours.
struct CarBodyLevel {
  render::MeshPtr paint;
  render::MeshPtr detail;
  size_t triangleCount() const;
};

// The simpler levels a renderer draws a car with by distance: past `kSimpleFrom` metres the body with
// its lamps and wheels, past `kFarFrom` a box-like silhouette. Wheels are part of these meshes.
struct CarBodyLods {
  static constexpr float kSimpleFrom = 25;
  static constexpr float kFarFrom = 80;
  static constexpr size_t kSimpleBudget = 300;  // triangles
  static constexpr size_t kFarBudget = 60;
  CarBodyLevel simple, far;
};

struct CarMeshes {
  render::MeshPtr paint;  // painted body panels (white: the paint colour is the material's)
  render::MeshPtr glass;  // windows
  render::MeshPtr trim;   // bumpers, lights, mirrors; coloured by their vertices
  // The head and tail lamps' lenses again, a centimetre proud of the trim's: what glows over them
  // while they are lit.
  render::MeshPtr headLamps, tailLamps;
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
  CarBodyLods lods;
};

// Texture coordinates for painted surfaces, so decals lie on them: faces looking sideways take the
// lower half of a decal (u along the car, v up the side), faces looking up its upper half (u along
// the car, v across it).
void PaintCoordinates(render::Mesh& mesh, const CarFrame& frame,
                      const Matrix4x4& toCar = Matrix4x4::Identity());

// The model's body, its interior and wheels at full detail and in its simpler levels, from the
// catalogue's proportions and body lines; the same model always gives the same meshes.
CarMeshes BuildCarMeshes(const CarModel& model);

}  // namespace velorand::content
