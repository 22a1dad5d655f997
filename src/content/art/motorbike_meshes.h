// The motorbike in the city's low-poly, vertex-coloured style: a street bike with a red tank, a black
// seat, a twin engine, chain, chromed exhaust and lamps. Its front points along +z with the tyres on
// y = 0 and the origin midway between them. Parts that move are separate meshes: each wheel (about
// its own centre, axle along x), the steering (fork, bars and headlamp, about the steering head, its
// up along the fork) and the side stand (about its pivot).
#pragma once

#include "platform/render/mesh.h"

namespace velorand::content {

struct MotorbikeShape {
  render::MeshPtr body;       // frame, tank, seat, engine, swingarm, chain, exhaust, tail and lamp
  render::MeshPtr wheel;      // tyre, rim, spokes, hub and brake disc, centred, axle along x
  render::MeshPtr steering;   // fork legs, clamps, bars with grips, headlamp and front fender
  render::MeshPtr sideStand;  // hanging down from its pivot
  float wheelRadius = 0.32f;
  Vector3 frontWheel, rearWheel;  // wheel centres at rest
  Vector3 steeringHead;           // where the steering turns
  float forkRakeDeg = 0;          // the fork leans back from the vertical by this much
  Quaternion steeringRotation;    // of the steering's frame in the bike's: its up along the fork
  Vector3 rightGrip, leftGrip;    // in the steering's frame
  Vector3 rightPeg, leftPeg;      // in the bike's frame
  Vector3 seat;                   // where the rider sits, on the seat's top
  Vector3 standPivot;
};

const MotorbikeShape& MotorbikeMesh();

}  // namespace velorand::content
