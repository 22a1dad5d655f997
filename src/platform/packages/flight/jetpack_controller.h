// The jetpack: two nozzles on the pilot's back push along the pack's up, each at its own point, with
// the hover-hold assist on the collective. The stick leans the pilot (who flies where he leans), the
// turn buttons spin him about the vertical. The flames grow with each nozzle's thrust and go out
// when it stops.
#pragma once

#include "platform/packages/flight/flight_vehicle.h"

namespace velorand {
class Transform;
}
namespace velorand::audio {
class AudioSource;
}
namespace velorand::render {
class ParticleSystem;
}

namespace velorand::flight {

struct JetpackSettings {
  float thrustToWeight = 1.6f;   // both nozzles at full thrust over the weight
  float throttleSeconds = 0.3f;  // nozzles from idle to full
  float maxLeanDeg = 20;
  float maxYawRateDeg = 120;
  float airDrag = 0.02f;  // 1/m: drag deceleration per (m/s)²
  float flameRate = 120;  // flame particles a second per nozzle at full thrust

  JetpackSettings Checked() const;
};

class JetpackController : public FlightVehicle {
 public:
  JetpackSettings settings;
  Ref<Transform> leftNozzle, rightNozzle;  // where the thrust acts (the pack's own origin when unset)
  Ref<render::ParticleSystem> leftFlame, rightFlame;
  Ref<audio::AudioSource> roarSound;

  // Thrust of each nozzle in the last physics step, N.
  float leftThrust() const { return thrust_[0]; }
  float rightThrust() const { return thrust_[1]; }
  float RatedEngineForce() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  float throttle_ = 0;  // 0..1, how open the nozzles are allowed to be
  float thrust_[2] = {0, 0};
};

}  // namespace velorand::flight
