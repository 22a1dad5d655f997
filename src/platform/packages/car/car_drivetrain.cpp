#include "platform/packages/car/car_drivetrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace velorand::car {

float GearRatio(float maxspeedKmh, float maxEngineRPM, int gears, int gear, float wheelRadius) {
  int n = std::max(1, gears);
  int g = std::clamp(gear, 0, n - 1);
  float fraction = n > 1 ? 0.3f + 0.7f * static_cast<float>(g) / static_cast<float>(n - 1) : 1.0f;
  float topSpeed = std::max(1.0f, maxspeedKmh) / 3.6f * 1.1f * fraction;
  return maxEngineRPM * 2 * kPi / 60 * wheelRadius / topSpeed;
}

float EngineCurve(float rpm, float maxEngineRPM) {
  float x = mathf::Clamp01(rpm / std::max(1.0f, maxEngineRPM));
  return 0.55f + 0.45f * std::sin(kPi * 0.9f * x);
}

namespace {

// Seconds from a standstill to 100 km/h with `torque`, or a large number when it never gets there.
float ZeroTo100With(const CarDefinition& d, float torque) {
  constexpr float dt = 0.01f;
  const float radius = d.wheelRadius;
  const float cap = d.maxspeed / 3.6f;
  float v = 0, shift = 0, t = 0;
  int gear = 0;
  while (t < 60) {
    if (v >= 100 / 3.6f) return t;
    float ratio = GearRatio(d.maxspeed, d.maxEngineRPM, d.gears, gear, radius);
    float rpm = v / radius * 60 / (2 * kPi) * ratio;
    if (shift <= 0 && rpm > 0.92f * d.maxEngineRPM && gear < d.gears - 1) {
      ++gear;
      shift = kShiftTime;
    }
    float force = 0;
    if (shift > 0) {
      shift -= dt;
    } else {
      force = torque * EngineCurve(std::max(rpm, d.minEngineRPM), d.maxEngineRPM) * ratio / radius;
      force *= mathf::Clamp01((cap - v) / std::max(0.3f, cap * kLimiterBand)) *
               AccelerationShare(d.mass, ratio, radius);
    }
    float resist = d.airDrag * v * v + kRollingResistance * d.mass * kGravity;
    v = std::max(0.0f, v + (force - resist) / d.mass * dt);
    t += dt;
  }
  return 1e6f;
}

}  // namespace

float EngineTorqueFor(const CarDefinition& d, float seconds) {
  // Holding maxspeed in top gear against drag and rolling, with a little to spare for the limiter.
  float v = d.maxspeed / 3.6f;
  float topRatio = GearRatio(d.maxspeed, d.maxEngineRPM, d.gears, d.gears - 1, d.wheelRadius);
  float topRPM = v / d.wheelRadius * 60 / (2 * kPi) * topRatio;
  float holding = (d.airDrag * v * v + kRollingResistance * d.mass * kGravity) * d.wheelRadius /
                  (EngineCurve(topRPM, d.maxEngineRPM) * topRatio) * 1.1f;
  if (!(seconds > 0)) return std::max(holding, d.engineTorque);
  // The time falls about as the torque rises: a few rounds of scaling settle it.
  float torque = std::max(1.0f, d.engineTorque);
  for (int round = 0; round < 12; ++round) {
    float took = ZeroTo100With(d, torque);
    torque *= std::clamp(took / seconds, 0.5f, 2.0f);
  }
  return std::max(torque, holding);
}

}  // namespace velorand::car
