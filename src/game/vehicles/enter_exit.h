// Getting the walking character into and out of the helicopter, jetpack, motorbike, tank and
// airplane. The five vehicles share one sequence; what differs between them is a row of switches
// (`EnterExitRow`) and the scene objects each one names (`EnterExitParts`). A member fills both and
// calls `Enter` and `Exit`; the approach zone round the vehicle shows and hides its enter button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/city/out_map_reset.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace velorand::car {
class CharacterUiCanvas;
}
namespace velorand::flight {
class ChopperInput;
class FlightVehicle;
}  // namespace velorand::flight
namespace velorand::render {
class ParticleSystem;
}

namespace velorand::game {

// The character's scale on foot, and seated in the helicopter or the tank.
inline constexpr float kOnFootScale = 1.2f;
inline constexpr float kSeatedScale = 1.1f;

enum class PoseTargets {
  kFive,           // hands, spine and feet on the vehicle's five targets
  kNoSpine,        // hands and feet only (the rider sits upright on his own)
  kVehicleItself,  // every target is the vehicle's own transform (the pilot's cockpit)
};

// What one member of the family does differently. Every switch reads as "this vehicle does it".
struct EnterExitRow {
  const char* vehicle = "";                      // for the log and the tours: "helicopter", ...
  bool car::CharacterUiCanvas::*flag = nullptr;  // the canvas flag held while occupied
  bool blobShadow = false;                       // hides the blob shadow inside, shows it again on leaving
  bool standAndFlames = false;                   // hides the stand and lights the flames inside
  bool followCamera = false;                     // points the chase camera at the vehicle
  bool occlusionOffInside = false;               // the chase camera does not pull in while riding
  bool hideCharacter = false;                    // the character's object is switched off inside
  bool seatAtSitPos = false;                     // seated at the seat's position rather than the vehicle's
  bool riderPose = false;                        // the rider component poses the figure, not the drive IK
  PoseTargets targets = PoseTargets::kFive;
  float seatedScale = 0;                            // 0: the character keeps its scale inside
  bool stopEngineForce = false;                     // leaving sets the flight controller's engine force to 0
  bool refuseExitWhileMoving = false;               // leaving is refused at speed 1 km/h or more
  ResetPlacement reset = ResetPlacement::kOnStart;  // where the out-of-map reset puts the vehicle
};

// The scene objects a member hands the shared steps. Empty references are skipped.
struct EnterExitParts {
  Ref<car::CharacterUiCanvas> canvas;
  Ref<GameObject> player;
  Ref<GameObject> carUi, carCamera, tpsUi, tpsCamera;
  Ref<GameObject> vehicleUi, vehicleCamera;
  Ref<GameObject> enterButton, exitButton;
  Ref<GameObject> sitObject;   // shown while occupied
  Ref<GameObject> blobShadow;  // the character's
  Ref<GameObject> holder;      // the stand the vehicle rests on while empty
  Ref<Transform> getOutPos, sitPos;
  Ref<Transform> rh, lh, spine, rf, lf;
  float cameraDistance = 0, cameraHeight = 0;
  // Enabled in this order on entry and disabled in the reverse order on leaving.
  std::vector<Ref<Component>> controls;
  Ref<flight::ChopperInput> flightPanel;  // pointed at `flightVehicle` on entry
  Ref<flight::FlightVehicle> flightVehicle;
  std::vector<Ref<render::ParticleSystem>> flames;
  Ref<Component> riderPose;                              // the rider component on the character
  anim::ControllerPtr onFootAnimator, ridingAnimator;    // the member's own (rider pose only)
  std::function<void(const EnterExitParts&)> poseRider;  // hands the rider its targets
  std::function<void()> stopVehicle;                     // extra stop on leaving (the airplane's throttle)
};

class EnterExitVehicle : public Component, public OutMapResettable {
 public:
  // How far from the vehicle the character may stand and still get in, metres.
  float enterReach = 10;

  // Called with the member after it was entered or left.
  Event<EnterExitVehicle&> onEntered, onExited;

  bool occupied() const { return occupied_; }
  virtual const EnterExitRow& row() const = 0;
  virtual EnterExitParts Parts() const = 0;

  // The approach: the character walked into or out of the vehicle's zone.
  void CharacterCame();
  void CharacterLeft();
  // Whether the character may get in now: on foot, in no other vehicle, not reloading, within reach.
  bool CanEnter() const;
  // Whether leaving is allowed now (the tank refuses while moving).
  bool CanLeave() const;
  // Speed of the vehicle in km/h, for the tank's rule.
  virtual float SpeedKmh() const;

  ResetPlacement resetPlacement() const override { return row().reset; }
  // A vehicle destroyed with the character inside puts the character down beside it first.
  void OnDisable() override;

 protected:
  // Enter and exit as one sequence; false when refused. `forced` leaves whatever the speed.
  bool Enter();
  bool Exit(bool forced = false);
  // The per-member pointing of the shared buttons on approach and at entry.
  virtual void PointEnterButton() {}
  virtual void PointExitButton(bool afterSeating) {}

 private:
  bool occupied_ = false;
};

// On the vehicle's "EnterZone" trigger: tells the member when the walking character comes and goes.
class VehicleApproachZone : public Component {
 public:
  Ref<EnterExitVehicle> vehicle;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // A character that left without the zone seeing it go (its capsule was off, in a car) is out of
  // reach: the button goes.
  void Update() override;

 private:
  bool shown_ = false;
};

// Keeps a parked vehicle that cannot stand by itself (the jetpack on its stand) upright while its
// controller is off, and once it has come to rest holds it where it is, so passers-by do not push it
// down the street. Taking the controls lets it go at once.
class StandUprightWhenParked : public Component {
 public:
  Ref<Component> controller;
  float settleSeconds = 0.5f;  // at rest this long (slower than 0.3 m/s), it is held

  void FixedUpdate() override;

 private:
  float still_ = 0;
  bool holding_ = false;
  Vector3 heldAt_;
};

}  // namespace velorand::game
