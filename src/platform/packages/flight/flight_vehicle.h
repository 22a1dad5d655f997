// What the helicopter and the jetpack share: the pilot's four controls, the settable engine force,
// the hover-hold assist on the vertical axis, the place hold on the horizontal ones and the attitude
// hold that turns stick angles into torques on the physics body.
//
// Axes: +z is the nose, +x the right, +y up. Pitch input +1 is the stick pushed forward (nose down, the
// craft flies forwards); roll +1 banks right; yaw +1 turns the nose right (clockwise seen from above);
// collective +1 climbs, -1 sinks, 0 holds the height the craft was at when the stick was let go.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand {
class Rigidbody;
}

namespace velorand::flight {

struct FlightControls {
  float collective = 0;  // -1..1
  float yaw = 0;         // -1..1
  float pitch = 0;       // -1..1
  float roll = 0;        // -1..1

  // The same controls with every axis clamped to -1..1 (NaN reads as centred).
  FlightControls Clamped() const;
};

// Gains of the hover-hold assist and the attitude hold. All per second (or per second squared).
struct HoldGains {
  float climbRate = 6;       // m/s at full collective up
  float sinkRate = 4;        // m/s at full collective down
  float heightGain = 1.5f;   // m/s of climb wanted per metre below the held height
  float maxHoldSpeed = 3;    // m/s: the assist returns to the held height no faster
  float speedGain = 4;       // m/s² of lift per m/s of vertical speed error
  float tiltStiffness = 14;  // 1/s² of angular acceleration per radian of tilt error
  float tiltDamping = 7.5f;  // 1/s per rad/s of tilting
  float yawGain = 4;         // 1/s per rad/s of yaw rate error
  // The place hold: with the stick centred the craft leans gently back over where it came to rest.
  float placeGain = 0.5f;     // m/s of drift back wanted per metre away from the held place
  float maxPlaceSpeed = 2;    // m/s: the hold returns to its place no faster
  float placeSpeedGain = 1;   // m/s² of push per m/s of horizontal speed error
  float placeLatchSpeed = 1;  // m/s: a craft let go faster first slows down, then takes its place
  float placeMaxTiltDeg = 6;  // the most the hold leans the craft
};

// A lean asked of the attitude hold, in degrees (the stick's signs: +pitch nose down, +roll left).
struct Lean {
  float pitchDeg = 0;
  float rollDeg = 0;
};

class FlightVehicle : public Component {
 public:
  FlightControls controls;  // written by the control panel (or a test) every frame
  // The most lift the engine can make at full rotor speed or full thrust, N. 0 stops the lift at once
  // (leaving the vehicle sets it so an empty craft cannot fly off).
  float engineForce = 0;
  bool hoverAssist = true;  // collective 0 holds height; off: collective maps straight to lift
  HoldGains gains;

  Ref<Rigidbody> body;  // the craft's physics body (found on this object when unset)

  // Lift made in the last physics step, N.
  float lift() const { return lift_; }
  float heldHeight() const { return heldHeight_; }
  // Where the place hold keeps the craft (meaningful while `holdingPlace()`).
  Vector3 heldPlace() const { return heldPlace_; }
  bool holdingPlace() const { return placeHeld_; }
  // Height of the craft's centre of mass above whatever is below it (capped at the probe length).
  float groundClearance() const { return clearance_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Lift wanted to follow the collective (with the assist), N along the craft's up, before any cap.
  float WantedLift(const FlightControls& c);
  // The lean that keeps the craft over its held place while pitch and roll are centred (with the
  // assist on); none while the pilot steers.
  Lean HoldPlace(const FlightControls& c);
  // Torques the body towards `pitchDeg`/`rollDeg` of tilt and `yawRateDeg` of turn; `authority`
  // (0..1) scales how hard it can push.
  void HoldAttitude(float pitchDeg, float rollDeg, float yawRateDeg, float authority = 1);
  // Probes the ground below the centre of mass, up to `range` metres; returns the clearance.
  float ProbeGround(float range);
  // Distance from the centre of mass down to whatever is below, up to `range` (the craft ignored).
  float ClearanceBelow(float range) const;
  // True while the craft's lowest point is on (or within a few centimetres of) the ground.
  bool Resting();

  float lift_ = 0;
  float heldHeight_ = 0;
  float clearance_ = 0;
  bool holding_ = true;
  Vector3 heldPlace_;
  bool placeHeld_ = true;  // false while steering or while still slowing down after it
};

}  // namespace velorand::flight
