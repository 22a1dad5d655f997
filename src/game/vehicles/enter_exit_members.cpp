/*
 * Describes five vehicles to the enter and exit sequence they inherit. Each has a constant row of
 * switches, and a Parts() that copies the fields wired in the scene into one EnterExitParts:
 * Common fills the shared entries, then the vehicle adds its own. Parts() builds a fresh value on
 * each call and stores nothing in the vehicle, so a field changed later shows up in the next call.
 * The helicopter, tank and airplane also override the two Point methods, which tie the on-screen
 * buttons back to this vehicle.
 */
#include "game/vehicles/enter_exit_members.h"

#include "game/vehicles/enter_exit_buttons.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/flight/chopper_input.h"
#include "platform/packages/flight/helicopter_controller.h"
#include "platform/packages/flight/jetpack_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"

namespace velorand::game {

namespace {

using Canvas = car::CharacterUiCanvas;

// Gives null both for an unset object and for one without the component, so callers need a single
// test.
template <class Button>
Button* ButtonOn(const Ref<GameObject>& o) {
  return o ? o->GetComponent<Button>() : nullptr;
}

// What every member fills alike.
template <class Member>
EnterExitParts Common(const Member& m) {
  // Works by field name, not by a base class: a vehicle type that lacks one of these seven fields
  // does not compile.
  EnterExitParts p;
  p.canvas = m.CharacterDisplay;
  p.player = m.Player;
  p.carUi = m.CarUi;
  p.carCamera = m.CarCamera;
  p.tpsUi = m.Tps_UI;
  p.tpsCamera = m.Tps_Camera;
  p.getOutPos = m.GetOutPos;
  return p;
}

}  // namespace

// Each row names only what its vehicle does; everything else is off.
const EnterExitRow EnterExitChoper::kRow{.vehicle = "helicopter",
                                         .flag = &Canvas::EnteredChopper,
                                         .blobShadow = true,
                                         .followCamera = true,
                                         .seatedScale = kSeatedScale,
                                         .stopEngineForce = true,
                                         .reset = ResetPlacement::kAboveStart};
// standAndFlames goes with the two particle systems that Parts() puts in flames; no other row sets
// it.
const EnterExitRow EnterExitJectpack::kRow{.vehicle = "jetpack",
                                           .flag = &Canvas::EnteredJetpack,
                                           .standAndFlames = true,
                                           .followCamera = true,
                                           .reset = ResetPlacement::kAboveStart};
// kNoSpine matches the fields: the motorbike has hand and foot targets but no SPINE, so Parts()
// leaves p.spine unset.
const EnterExitRow EnterExitMotorbike::kRow{.vehicle = "motorbike",
                                            .flag = &Canvas::EnteredMotobike,
                                            .blobShadow = true,
                                            .followCamera = true,
                                            .occlusionOffInside = true,
                                            .seatAtSitPos = true,
                                            .riderPose = true,
                                            .targets = PoseTargets::kNoSpine,
                                            .reset = ResetPlacement::kOnStart};
// The tank goes back on the start through its own marker; its camera is its own rig.
const EnterExitRow EnterExitTank::kRow{.vehicle = "tank",
                                       .flag = &Canvas::EnteredTank,
                                       .hideCharacter = true,
                                       .seatedScale = kSeatedScale,
                                       .refuseExitWhileMoving = true,
                                       .reset = ResetPlacement::kLeftAlone};
// The airplane has no hand, foot or spine fields, so its Parts() fills none of those targets and
// the row picks kVehicleItself instead.
const EnterExitRow EnterExitPilot::kRow{.vehicle = "airplane",
                                        .flag = &Canvas::EnteredPilot,
                                        .blobShadow = true,
                                        .followCamera = true,
                                        .hideCharacter = true,
                                        .targets = PoseTargets::kVehicleItself,
                                        .reset = ResetPlacement::kAboveStart};

// ---- helicopter

EnterExitParts EnterExitChoper::Parts() const {
  EnterExitParts p = Common(*this);
  p.vehicleUi = Choper_Ui;
  p.vehicleCamera = Choper_Camera;
  p.enterButton = ChoperEnterButton;
  p.exitButton = ChoperExitButton;
  p.sitObject = PlayerSitObject;
  p.blobShadow = BlobShadowPlayer;
  p.rh = RH, p.lh = LH, p.spine = SPINE, p.rf = RF, p.lf = LF;
  p.cameraDistance = DistanceCamera;
  p.cameraHeight = HeightCamera;
  // A controller wired in the scene wins; otherwise the one on this object is used. The method is
  // const and does not keep what it found, so the lookup repeats on each call while the field is
  // unset.
  Ref<flight::HelicopterController> heli = Controller;
  if (!heli) heli = gameObject().GetComponent<flight::HelicopterController>();
  // The controller goes in twice: here as a plain component beside the input panel, and below as
  // flightVehicle.
  p.controls = {Ref<Component>(ChopperInput), Ref<Component>(heli)};
  p.flightPanel = ChopperInput;
  p.flightVehicle = heli;
  return p;
}

// Overwrites whatever the button held, so when several helicopters share one button, the last to
// call this gets it.
void EnterExitChoper::PointEnterButton() {
  if (auto* b = ButtonOn<EnterChoperButton>(ChoperEnterButton)) {
    b->Controller = this;
    b->WhatVhicle = "chopper";
  }
}

// Takes the button over on both calls, but writes the vehicle tag only on the one with
// afterSeating set.
void EnterExitChoper::PointExitButton(bool afterSeating) {
  if (auto* b = ButtonOn<EnterChoperButton>(ChoperExitButton)) {
    b->Controller = this;
    if (afterSeating) b->WhatVhicle = "chopper";
  }
}

// ---- jetpack

EnterExitParts EnterExitJectpack::Parts() const {
  EnterExitParts p = Common(*this);
  p.vehicleUi = Jetpack_Ui;
  // The field keeps the name Choper_Camera here, as on the motorbike and the airplane; scenes wire
  // it under that name.
  p.vehicleCamera = Choper_Camera;
  p.enterButton = JetpackEnterButton;
  p.exitButton = JetpackExitButton;
  p.holder = Holder;
  p.rh = RH, p.lh = LH, p.spine = SPINE, p.rf = RF, p.lf = LF;
  p.cameraDistance = DistanceCamera;
  p.cameraHeight = HeightCamera;
  // Same rule as the helicopter: the wired controller first, then the one on this object.
  Ref<flight::JetpackController> jet = Controller;
  if (!jet) jet = gameObject().GetComponent<flight::JetpackController>();
  p.controls = {Ref<Component>(ChopperInput), Ref<Component>(jet)};
  p.flightPanel = ChopperInput;
  p.flightVehicle = jet;
  p.flames = {RocketFireLeft, RocketFireRight};
  return p;
}

// ---- motorbike

EnterExitParts EnterExitMotorbike::Parts() const {
  EnterExitParts p = Common(*this);
  p.vehicleUi = Motorbike_Ui;
  p.vehicleCamera = Choper_Camera;
  p.enterButton = MotorbikeEnterButton;
  p.exitButton = MotorbikeExitButton;
  p.blobShadow = BlobShadowPlayer;
  p.sitPos = PlayerSitPos;
  p.rh = RH, p.lh = LH, p.rf = RF, p.lf = LF;
  p.cameraDistance = DistanceCamera;
  p.cameraHeight = HeightCamera;
  p.controls = {MotorbikeController};
  p.riderPose = RiderAnimation;
  p.onFootAnimator = ThirdPersonAnimatorController;
  p.ridingAnimator = DrivingAnimator;
  // Stays empty when the scene set no callback. An empty std::function must not be called, so test
  // it before use.
  p.poseRider = PoseRider;
  return p;
}

// ---- tank

EnterExitParts EnterExitTank::Parts() const {
  EnterExitParts p = Common(*this);
  p.vehicleUi = Tank_Ui;
  // No camera distance or height is filled in, in step with the tank's row, which leaves
  // followCamera off.
  p.vehicleCamera = Tank_Camera;
  p.enterButton = TankEnterButton;
  p.exitButton = TankExitButton;
  p.rh = RH, p.lh = LH, p.spine = SPINE, p.rf = RF, p.lf = LF;
  p.controls = {TankGunController, TankController};
  return p;
}

// The test asks whether a callback is set, not what it returns: a callback that reports 0 km/h
// still counts, and the base class is asked only when there is none.
float EnterExitTank::SpeedKmh() const {
  return TankSpeedKmh ? TankSpeedKmh() : EnterExitVehicle::SpeedKmh();
}

// Unlike the helicopter, this fills EnterTank only when it is empty, so a button already tied to a
// tank keeps it. The tag is written every time.
void EnterExitTank::PointEnterButton() {
  if (auto* b = ButtonOn<EnterChoperButton>(TankEnterButton)) {
    b->WhatVhicle = "tank";
    if (!b->EnterTank) b->EnterTank = this;
  }
}

// Leaves the button alone until the call with afterSeating set, then follows the same rule as the
// enter button.
void EnterExitTank::PointExitButton(bool afterSeating) {
  if (!afterSeating) return;
  if (auto* b = ButtonOn<EnterChoperButton>(TankExitButton)) {
    b->WhatVhicle = "tank";
    if (!b->EnterTank) b->EnterTank = this;
  }
}

// ---- airplane

EnterExitParts EnterExitPilot::Parts() const {
  EnterExitParts p = Common(*this);
  p.vehicleUi = Pilot_Ui;
  p.vehicleCamera = Choper_Camera;
  p.enterButton = PilotEnterButton;
  p.exitButton = PilotExitButton;
  p.blobShadow = BlobShadowPlayer;
  p.cameraDistance = DistanceCamera;
  p.cameraHeight = HeightCamera;
  p.controls = {PilotController};
  p.stopVehicle = StopThrottle;
  return p;
}

// The airplane's buttons carry their own component type, with no vehicle tag to set.
void EnterExitPilot::PointEnterButton() {
  if (auto* b = ButtonOn<EnterPilotButton>(PilotEnterButton)) b->Controller = this;
}

// The reverse of the tank: the button is tied on the call without afterSeating, and the later call
// changes nothing.
void EnterExitPilot::PointExitButton(bool afterSeating) {
  if (afterSeating) return;
  if (auto* b = ButtonOn<EnterPilotButton>(PilotExitButton)) b->Controller = this;
}

}  // namespace velorand::game
