// One wheel of a car: a child object of the car's root, placed at the top of its suspension travel.
// The car's controller turns it into a ray-cast wheel and moves the object every frame to show the
// wheel where it is (suspension, steering, spin, camber); visuals go below it.
#pragma once

#include "platform/engine/component.h"
#include "platform/physics/raycast_vehicle.h"

namespace velorand::car {

class CarController;

class CarWheel : public Component {
 public:
  float radius = 0.33f;
  float width = 0.22f;
  // Travel of the wheel below its mount, in metres. The car settles at half of it, so a larger
  // distance lifts the car. Changes apply at the next physics step.
  float suspensionDistance = 0.5f;
  float camber = 0;   // degrees; negative tilts the top of the wheel towards the car
  float grip = 1.3f;  // the tyre's peak friction; the behaviour preset scales it

  // Set by the controller from where the wheel sits.
  bool isFront() const { return front_; }
  bool isLeft() const { return left_; }

  // State of the last physics step.
  bool isGrounded() const { return state_.grounded; }
  float suspensionLength() const { return state_.suspensionLength; }  // wheel centre below the mount
  float skid() const { return state_.skid; }                          // 0 gripping .. 1 sliding
  // The brake holds the wheel still while the car moves on (the handbrake, or a service brake pressed
  // past the tyre's grip without anti-lock): the tyre slides on its patch.
  bool locked() const { return locked_; }
  Vector3 contactPoint() const { return state_.contactPoint; }
  float spin() const { return spin_; }  // degrees rolled

  // The top of the travel in the car's frame: where the object stood before the car first moved it.
  Vector3 mountPoint();

 private:
  friend class CarController;
  WheelState state_;
  float spin_ = 0;
  float tunedDistance_ = -1;
  float tunedGrip_ = -1;
  bool locked_ = false;
  float slideSpeed_ = 0;  // m/s the locked tyre's patch slides over the ground
  int skidmark_ = -1;
  Vector3 lastSkidPosition_;
  Vector3 mount_;
  bool mountKnown_ = false;
  bool front_ = false;
  bool left_ = false;
  int index_ = -1;
  float shownSteer_ = -1000, shownCamber_ = -1000;  // what steerAndCamber_ was made for
  Quaternion steerAndCamber_;
};

}  // namespace velorand::car
