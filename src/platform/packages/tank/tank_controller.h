// The tank's hull on its tracks. Road wheels on ray-cast springs carry the hull; each track is a belt
// driven at its own speed, and the two speeds decide the motion: both alike drive straight, opposite
// speeds turn the tank on the spot, anything between steers in an arc (differential drive). The
// tracks grip the ground through the springs' load, so a tank in the air or on its side drives
// nothing.
//
// Axes: +z is the front, +x the right, +y up. Throttle +1 drives forwards; steer +1 turns right
// (clockwise seen from above).
//
// Enabled only while someone drives it. Disabled, the springs let go and the hull settles on the
// colliders of its two tracks (high friction), which hold it like brakes: a parked tank sleeps and
// costs nothing.
#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand {
class Rigidbody;
}
namespace velorand::audio {
class AudioSource;
}

namespace velorand::tank {

struct TankSettings {
  float maxSpeed = 11;           // m/s of each track, forwards or back (about 40 km/h)
  float pivotTrackSpeed = 1.6f;  // m/s the tracks run at, in opposite directions, at full steer
  float trackAcceleration = 5;   // m/s² the engine changes a track's speed by
  float trackGauge = 2.8f;       // m between the two tracks' middles
  float grip = 0.9f;             // friction of the tracks on the ground, along and across them
  float springTravel = 0.25f;    // m each road wheel is pressed in at rest
  float springDamping = 0.5f;    // share of critical damping
  float driveGain = 3;           // 1/s: how firmly the hull follows its tracks' speeds
  float turnGain = 6;            // 1/s: the same for the rate of turn

  // The settings with every value made finite and in range (a bad value takes its default).
  TankSettings Checked() const;
};

class TankController : public Component {
 public:
  static constexpr int kWheelsPerSide = 5;

  TankSettings settings;
  float throttle = 0;  // -1..1, written by the panel (or a test) every frame
  float steer = 0;     // -1..1

  Ref<Rigidbody> body;  // the hull's body (found on this object when unset)
  // Where the road wheels' springs hang, in the hull's frame: left side first, front to back. The
  // spring pushes down from there; `wheelRadius` below its point at full droop the wheel meets the
  // ground. Set before the controller is first enabled (the defaults fit a 6.4 m hull).
  std::array<Vector3, 2 * kWheelsPerSide> wheelMounts;
  float wheelRadius = 0.35f;
  Ref<audio::AudioSource> idleSound, workSound, trackSound;

  TankController();

  // Speed of the hull, km/h (whichever way it moves), driven or not.
  float speedKmh() const;
  // Metres each track's belt has run round its wheels (forwards positive): the tread's scroll.
  float leftTrackTravel() const { return travel_[0]; }
  float rightTrackTravel() const { return travel_[1]; }
  // The speed the engine drives each track at now, m/s.
  float leftTrackSpeed() const { return trackSpeed_[0]; }
  float rightTrackSpeed() const { return trackSpeed_[1]; }
  // Road wheels touching the ground in the last physics step.
  int groundedWheels() const { return grounded_; }
  // How far down each wheel reaches from its mount (for drawing them), m.
  float wheelDrop(int index) const { return drop_[index]; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void Suspend(float& load, Vector3& groundNormal);
  void Drive(float dt, float load, Vector3 groundNormal);
  float travel_[2] = {0, 0};
  float trackSpeed_[2] = {0, 0};
  std::array<float, 2 * kWheelsPerSide> drop_{};
  int grounded_ = 0;
};

}  // namespace velorand::tank
