// The engine and gearbox as numbers: how the gears are spaced, the torque curve, and what engine a car
// needs to reach 100 km/h in a given time. The controller drives with these; content sizes engines
// with EngineTorqueFor so a catalogue's acceleration figure is what the car does.
#pragma once

#include "platform/packages/car/car_definition.h"

namespace velorand::car {

constexpr float kGravity = 9.81f;
constexpr float kRollingResistance = 0.012f;  // of the weight, always
constexpr float kShiftTime = 0.25f;           // s without drive while the gearbox changes gear
// The limiter takes the drive away over the last 2 % below maxspeed, so the car settles just under it.
constexpr float kLimiterBand = 0.02f;

// The engine's flywheel, crank and gears, as a moment of inertia at the crank (kg·m²).
constexpr float kEngineInertia = 0.12f;

// Share of the engine's force at the wheels that goes into moving the car when it accelerates in a
// gear of `ratio`: the rest spins up the engine with it, which in a low gear is a good part of it.
inline float AccelerationShare(float mass, float ratio, float wheelRadius) {
  float reflected = kEngineInertia * ratio * ratio / (wheelRadius * wheelRadius);  // kg at the wheels
  return mass / (mass + reflected);
}

// Engine rad/s per wheel rad/s in `gear` (0 is first). The gears' top speeds spread from 30 % to
// 110 % of maxspeed, so the top gear still pulls at maxspeed.
float GearRatio(float maxspeedKmh, float maxEngineRPM, int gears, int gear, float wheelRadius);

// Share of the peak torque the engine gives at `rpm`: 0.55 at idle, about 1 at three quarters of the
// range.
float EngineCurve(float rpm, float maxEngineRPM);

// The peak engine torque (N·m) with which the car of `definition` goes from a standstill to 100 km/h
// in `seconds` on level asphalt, at least enough to hold its maxspeed against drag. Worked out on the
// same drivetrain the controller uses, with the automatic gearbox's shift points.
float EngineTorqueFor(const CarDefinition& definition, float seconds);

}  // namespace velorand::car
