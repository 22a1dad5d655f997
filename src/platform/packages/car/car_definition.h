// What a car model is made of, for BuildCar: the body, the wheels, the engine and the handling. The
// defaults are a mid-size saloon. A car's origin is on the ground below the middle of its body, x to
// the right, y up, z forward; lengths are in metres.
#pragma once

#include "platform/core/math.h"

namespace velorand::car {

enum class DriveType { kFrontWheels, kRearWheels, kAllWheels };

struct CarDefinition {
  // Body
  float mass = 1350;                      // kg
  Vector3 bodySize{1.8f, 1.3f, 4.4f};     // the body's collision box
  Vector3 bodyCenter{0, 0.88f, 0};        // centre of that box
  Vector3 centerOfMass{0, 0.45f, 0.05f};  // low and a little forward, as with a front engine

  // Wheels: mounts are the top of each wheel's suspension travel
  float wheelRadius = 0.33f;
  float wheelWidth = 0.22f;
  float frontAxle = 1.35f;   // z of the front wheels
  float rearAxle = -1.30f;   // z of the rear wheels
  float frontTrack = 1.52f;  // distance between the front wheel centres
  float rearTrack = 1.50f;
  float wheelMountHeight = 0.55f;
  float suspensionDistance = 0.5f;  // travel below the mount; the car settles at half of it
  // The tyres' peak friction: the largest force as a multiple of the load, reached at a few degrees
  // of slip; past it a sliding tyre keeps less. The behaviour preset scales it. A little more at the
  // rear keeps a car pushed too hard in a bend running wide rather than spinning.
  float frontGrip = 1.3f;
  float rearGrip = 1.35f;

  // Engine and gearbox
  float maxspeed = 220;      // km/h
  float engineTorque = 260;  // N·m at the peak of the curve
  float minEngineRPM = 900;
  float maxEngineRPM = 7000;
  int gears = 5;
  DriveType drive = DriveType::kRearWheels;
  float brakeTorque = 1000;       // N·m per wheel on average at a full pedal (about 0.9 g here)
  float frontBrakeShare = 0.68f;  // of the service brakes' force, on the front axle
  float handbrakeTorque = 2500;   // N·m per rear wheel: enough to lock it
  float airDrag = 0.42f;  // N per (m/s)² of speed: half the air density × drag coefficient × frontal area

  // Steering
  float maxSteerAngle = 35;                // degrees at walking pace
  float highSpeedSteerAngle = 10;          // degrees from 120 km/h up
  float steeringWheelAngleMultiplier = 3;  // the steering wheel turns this many times the road wheels

  Vector3 hoodCameraPosition{0, 1.25f, 0.6f};
};

// The definition with every value brought into a sane range (non-positive masses, sizes and speeds
// are replaced by the defaults), logging what was wrong.
CarDefinition Checked(const CarDefinition& definition);

}  // namespace velorand::car
