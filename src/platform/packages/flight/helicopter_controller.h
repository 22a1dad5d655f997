// The helicopter: a rotor that spools up when the controller is enabled, collective lift against the
// weight (with the hover-hold assist), ground effect under one rotor diameter, cyclic tilt, tail-rotor
// yaw and air drag, all as forces and torques on the physics body. With the engine stopped the rotor
// winds down over several seconds and its stored spin still cushions a landing from low height.
#pragma once

#include "platform/packages/flight/flight_vehicle.h"

namespace velorand {
class Transform;
}
namespace velorand::audio {
class AudioSource;
}

namespace velorand::flight {

struct HelicopterSettings {
  float liftToWeight = 1.8f;      // full engine force over the weight (the rating enabling restores)
  float spoolUpSeconds = 5;       // rotor from standstill to flying speed, engine running
  float spoolDownSeconds = 8;     // time constant of the rotor winding down, engine stopped
  float rotorDiameter = 10;       // m
  float hubHeight = 2.6f;         // m, main rotor above the centre of mass
  float groundEffect = 0.2f;      // extra lift share with the rotor at the ground, fading out at one diameter
  float maxTiltDeg = 25;          // cyclic at full stick
  float maxYawRateDeg = 60;       // tail rotor at full pedal
  float horizontalDrag = 0.003f;  // 1/m: drag deceleration per (m/s)² of horizontal speed
  float verticalDrag = 0.02f;     // 1/m, for vertical speed
  float autorotationSink = 1.5f;  // m/s the assist settles at with the engine stopped
  float mainRotorRpm = 380, tailRotorRpm = 1900;

  // The settings with every value made finite and in range (a bad value takes its default).
  HelicopterSettings Checked() const;
};

class HelicopterController : public FlightVehicle {
 public:
  HelicopterSettings settings;
  bool engineRunning = true;            // false: the rotor winds down, the lift fades with it
  Ref<Transform> mainRotor, tailRotor;  // turned with the rotor speed (about local y and local x)
  Ref<audio::AudioSource> turbineSound, rotorSound;

  // Rotor speed as a share of flying speed, 0..1.
  float spool() const { return spool_; }
  // Share of the available lift the blades take (0..1); low in ground effect.
  float bladePitch() const { return bladePitch_; }
  // Full engine force for this craft's mass, N.
  float RatedEngineForce() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  float spool_ = 0;
  float bladePitch_ = 0;
  float mainAngle_ = 0, tailAngle_ = 0;
};

}  // namespace velorand::flight
