/*
 * Moves the character between walking and riding, from the approach to the vehicle through to
 * leaving it. Enter and Exit each fetch the switches and scene objects anew and mirror one
 * another, ending with the interface, the cameras and an event. The occupied_ flag ties them
 * together: Enter needs it clear, Exit needs it set, and the approach calls do nothing while it is
 * set. The zone drives those approach calls from trigger events, with a distance check behind
 * them. The parked-vehicle keeper runs separately in physics steps and shares no state with the
 * rest.
 */
#include "game/vehicles/enter_exit.h"

#include <cmath>

#include "game/character/rig_helpers.h"
#include "game/character/third_person_controller.h"
#include "game/vehicles/chopper_camera.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/flight/chopper_input.h"
#include "platform/packages/flight/flight_vehicle.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"

namespace velorand::game {

namespace {

void Show(const Ref<GameObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

template <class T>
void Enable(GameObject& o, bool on) {
  if (auto* c = o.GetComponent<T>()) c->SetEnabled(on);
}

// Degrees about the vertical axis: forward along +z gives 0, along +x gives 90. Pitch and roll
// drop out, so a banked vehicle still yields a plain heading.
float HeadingOf(const Transform& t) {
  Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

// Whether the object's destroy was asked for during play (on it or an ancestor); a scene change or
// quit takes everything down without one.
bool DestroyRequested(const GameObject& o) {
  // Walks up through the parents because destroying an ancestor takes this object with it.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().destroyQueued()) return true;
  return false;
}

// Where a character put down at `at` stands: on whatever solid is under it (not the vehicle it left),
// else at `at` itself.
Vector3 Grounded(Vector3 at, const Transform& vehicle) {
  // The ray starts 1.5 m above the point and is 4 m long, so it finds ground down to 2.5 m below
  // it. Hits on the vehicle are passed over, and the 2 cm lift keeps the feet just clear of the
  // surface.
  for (const RaycastHit& hit : Physics::world().RaycastAll(at + Vector3{0, 1.5f, 0}, Vector3::Down(), 4,
                                                           kAllLayers, QueryTriggers::kIgnore))
    if (!hit.transform().IsChildOf(vehicle)) return hit.point + Vector3{0, 0.02f, 0};
  return at;
}

}  // namespace

void EnterExitVehicle::CharacterCame() {
  if (occupied_) return;
  EnterExitParts p = Parts();
  // Only a character on foot gets the button: riding past in another vehicle shows nothing.
  if (p.player) {
    auto* walker = p.player->GetComponent<ThirdPersonController>();
    if (walker && !walker->enabled()) return;
  }
  Show(p.enterButton, true);
  PointEnterButton();
}

void EnterExitVehicle::CharacterLeft() {
  if (occupied_) return;
  Show(Parts().enterButton, false);
}

// The walker checks apply only when the character has a ThirdPersonController; Enter switches that
// component off, so a disabled one means already riding.
bool EnterExitVehicle::CanEnter() const {
  if (occupied_ || !isActiveAndEnabled()) return false;
  EnterExitParts p = Parts();
  if (!p.player || !p.player->activeInHierarchy()) return false;
  GameObject& who = *p.player;
  auto* walker = who.GetComponent<ThirdPersonController>();
  if (walker && (walker->IsReloading || walker->IsDead || !walker->enabled())) return false;
  // Seated anywhere (the car, another vehicle) the character is parented to it.
  if (who.transform().parent()) return false;
  if (p.canvas && (p.canvas->EnteredChopper || p.canvas->EnteredTank || p.canvas->EnteredJetpack ||
                   p.canvas->EnteredMotobike || p.canvas->EnteredPilot))
    return false;
  return Vector3::Distance(who.transform().position(), transform().position()) <= enterReach;
}

// Metres per second times 3.6: 0.25 m/s is 0.9 km/h and may leave, 0.3 m/s is 1.08 and is refused
// where the row asks for it. Without a body the vehicle counts as standing.
float EnterExitVehicle::SpeedKmh() const {
  auto* body = gameObject().GetComponent<Rigidbody>();
  return body ? body->velocity().Magnitude() * 3.6f : 0;
}

bool EnterExitVehicle::CanLeave() const {
  return occupied_ && !(row().refuseExitWhileMoving && SpeedKmh() >= 1);
}

bool EnterExitVehicle::Enter() {
  if (!CanEnter()) return false;
  const EnterExitRow& r = row();
  EnterExitParts p = Parts();
  GameObject& who = *p.player;

  if (r.blobShadow) Show(p.blobShadow, false);
  if (r.standAndFlames) {
    Show(p.holder, false);
    for (auto& f : p.flames)
      if (f) f->Play();
  }
  // The camera is set up before its object is shown at the end, so it comes on screen with this
  // vehicle's distance and height.
  if (r.followCamera && p.vehicleCamera)
    if (auto* cam = p.vehicleCamera->GetComponentInChildren<ChopperCamera>(true)) {
      cam->TPSDistance = p.cameraDistance;
      cam->TPSHeight = p.cameraHeight;
      cam->playerCar = &gameObject();
      if (r.occlusionOffInside) cam->useOcclusion = false;
    }
  // Called twice, here and again with true once the character is seated, so a member can choose
  // its moment.
  PointExitButton(false);

  if (p.flightPanel) p.flightPanel->vehicle = p.flightVehicle;
  for (auto& c : p.controls)
    if (c) c->SetEnabled(true);
  Show(p.sitObject, true);
  Show(p.enterButton, false);
  if (p.canvas) p.canvas.get()->*r.flag = true;
  // From here the approach calls are ignored, so the zone cannot bring the enter button back
  // during the ride.
  occupied_ = true;
  if (r.hideCharacter) who.SetActive(false);

  Transform& t = who.transform();
  t.SetParent(&transform(), true);
  t.SetLocalPosition({});
  t.SetLocalRotation(Quaternion::Identity());
  // The seat replaces only the position; the local rotation stays identity, so the rider faces the
  // way the vehicle does.
  t.SetPosition(r.seatAtSitPos && p.sitPos ? p.sitPos->position() : transform().position());
  t.SetLocalRotation(Quaternion::Identity());

  auto* ik = who.GetComponent<PlayerInDriveIK>();
  Enable<ThirdPersonController>(who, false);
  Enable<audio::AudioSource>(who, false);
  Enable<CapsuleCollider>(who, false);
  Enable<car::CarEnterExitPlayer>(who, false);
  if (r.riderPose) {
    if (p.riderPose) p.riderPose->SetEnabled(true);
  } else if (ik) {
    ik->SetEnabled(true);
  }
  // Kinematic, the body follows its new parent instead of falling or being pushed by physics.
  if (auto* body = who.GetComponent<Rigidbody>()) body->SetKinematic(true);
  if (auto* animator = who.GetComponent<anim::Animator>()) {
    // With neither a rider pose nor a drive IK there is no controller to switch to, and the
    // current one stays.
    anim::ControllerPtr driving = r.riderPose ? p.ridingAnimator : ik ? ik->DrivingAnimator : nullptr;
    if (driving) animator->SetController(driving);
  }

  if (r.riderPose) {
    if (p.poseRider) p.poseRider(p);
  } else if (ik) {
    Ref<Transform> self(transform());
    bool own = r.targets == PoseTargets::kVehicleItself;
    ik->IKPoints.rightHand = own ? self : p.rh;
    ik->IKPoints.leftHand = own ? self : p.lh;
    // With kNoSpine the spine target is cleared, so one left from an earlier ride does not stay in
    // use.
    ik->IKPoints._Spine = own ? self : r.targets == PoseTargets::kNoSpine ? Ref<Transform>() : p.spine;
    ik->IKPoints.rightFoot = own ? self : p.rf;
    ik->IKPoints.leftFoot = own ? self : p.lf;
  }
  if (r.seatedScale > 0) t.SetLocalScale(Vector3::One() * r.seatedScale);
  PointExitButton(true);

  Show(p.carUi, false);
  Show(p.carCamera, false);
  Show(p.tpsUi, false);
  Show(p.tpsCamera, false);
  Show(p.vehicleUi, true);
  Show(p.vehicleCamera, true);
  log::Info(std::string("Player got into the ") + r.vehicle);
  onEntered.Invoke(*this);
  return true;
}

// Forcing skips only the speed rule; an empty vehicle still returns false, so a second call does
// nothing.
bool EnterExitVehicle::Exit(bool forced) {
  if (!occupied_) return false;
  if (!forced && !CanLeave()) return false;
  const EnterExitRow& r = row();
  EnterExitParts p = Parts();

  if (r.blobShadow) Show(p.blobShadow, true);
  if (r.standAndFlames) {
    Show(p.holder, true);
    for (auto& f : p.flames)
      if (f) f->Stop();
  }
  if (r.stopEngineForce && p.flightVehicle) p.flightVehicle->engineForce = 0;
  if (p.stopVehicle) p.stopVehicle();
  for (auto it = p.controls.rbegin(); it != p.controls.rend(); ++it)
    if (*it) (*it)->SetEnabled(false);
  Show(p.sitObject, false);
  Show(p.enterButton, false);
  if (p.canvas) p.canvas.get()->*r.flag = false;
  occupied_ = false;

  if (p.player) {
    GameObject& who = *p.player;
    // Done for every row, which also brings back a character hidden on entry.
    who.SetActive(true);
    Transform& t = who.transform();
    // Unparented before being placed; when the vehicle is being destroyed, this also keeps the
    // character from going with it.
    t.SetParent(nullptr, true);
    // Without a get-out point the character lands 2.5 m to the vehicle's left.
    Vector3 out = p.getOutPos ? p.getOutPos->position() : transform().position() - transform().right() * 2.5f;
    out = Grounded(out, transform());
    const float heading = HeadingOf(transform());
    t.SetPositionAndRotation(out, Quaternion::Euler(0, heading, 0));

    auto* ik = who.GetComponent<PlayerInDriveIK>();
    if (r.riderPose) {
      if (p.riderPose) p.riderPose->SetEnabled(false);
    } else if (ik) {
      ik->SetEnabled(false);
    }
    Enable<ThirdPersonController>(who, true);
    Enable<audio::AudioSource>(who, true);
    Enable<CapsuleCollider>(who, true);
    Enable<car::CarEnterExitPlayer>(who, true);
    if (auto* body = who.GetComponent<Rigidbody>()) {
      // Kinematic goes off before the velocity is cleared, so the zero applies to a body that
      // physics moves again.
      body->SetKinematic(false);
      body->SetVelocity({});
    }
    if (auto* animator = who.GetComponent<anim::Animator>()) {
      anim::ControllerPtr onFoot = r.riderPose ? p.onFootAnimator
                                   : ik        ? ik->ThirdPersonAnimatorController
                                               : nullptr;
      if (onFoot) animator->SetController(onFoot);
    }
    // Standing, with no fall from the seat's height carried over.
    if (auto* walker = who.GetComponent<ThirdPersonController>()) walker->PlaceUpright(out, heading);
    // Set for every row, undoing a seated scale such as 1.1.
    t.SetLocalScale(Vector3::One() * kOnFootScale);
  }

  Show(p.carUi, true);
  Show(p.carCamera, false);
  Show(p.tpsUi, true);
  Show(p.tpsCamera, true);
  Show(p.vehicleUi, false);
  Show(p.vehicleCamera, false);
  if (r.occlusionOffInside && p.vehicleCamera)
    if (auto* cam = p.vehicleCamera->GetComponentInChildren<ChopperCamera>(true)) cam->useOcclusion = true;
  // With every vehicle left, the car's switcher takes the interface back at once (the driving pieces
  // shown above go away in the same frame).
  if (p.canvas && !p.canvas->anyVehicleFlag()) p.canvas->Show();
  log::Info(std::string("Player got out of the ") + r.vehicle);
  onExited.Invoke(*this);
  return true;
}

// Merely switching the vehicle off leaves the rider seated. Exit is forced because a moving
// vehicle could otherwise refuse.
void EnterExitVehicle::OnDisable() {
  if (!occupied_ || !gameObject().dying() || !DestroyRequested(gameObject())) return;
  log::Info(std::string("The ") + row().vehicle +
            " is being destroyed with the player inside; the player is put down beside it");
  Exit(true);
}

void VehicleApproachZone::OnTriggerEnter(Collider& other) {
  if (!vehicle || !other.gameObject().GetComponent<ThirdPersonController>()) return;
  vehicle->CharacterCame();
  shown_ = true;
}

void VehicleApproachZone::OnTriggerExit(Collider& other) {
  if (!vehicle || !other.gameObject().GetComponent<ThirdPersonController>()) return;
  vehicle->CharacterLeft();
  shown_ = false;
}

// With the default reach of 10 m the button goes beyond 12 m; the 2 m margin keeps it from
// vanishing right at the edge of reach.
void VehicleApproachZone::Update() {
  if (!shown_ || !vehicle) return;
  if (vehicle->occupied()) {
    shown_ = false;
    return;
  }
  EnterExitParts p = vehicle->Parts();
  if (!p.player) return;
  const float far = vehicle->enterReach + 2;
  if (Vector3::Distance(p.player->transform().position(), vehicle->transform().position()) > far) {
    vehicle->CharacterLeft();
    shown_ = false;
  }
}

// Works in three states: driven (hands off), settling (kept upright while a timer runs) and held
// (kinematic).
void StandUprightWhenParked::FixedUpdate() {
  auto* body = gameObject().GetComponent<Rigidbody>();
  if (!body) return;
  if (controller && controller->enabled()) {
    // Only a hold made here is released, so a body made kinematic elsewhere stays so.
    if (holding_) body->SetKinematic(false);
    holding_ = false;
    still_ = 0;
    return;
  }
  // Moved by someone else while held (the phone brought it, the reset put it back): it falls again.
  if (holding_ && Vector3::Distance(transform().position(), heldAt_) > 0.01f) {
    body->SetKinematic(false);
    holding_ = false;
    still_ = 0;
  }
  if (holding_) return;
  if (body->isKinematic()) return;
  Transform& t = transform();
  // An up.y of 0.9999 is a tilt of about 0.8 degrees. Past that, or when spinning faster than
  // 0.001 rad/s, the body is stood up with its heading kept.
  if (t.up().y < 0.9999f || body->angularVelocity().SqrMagnitude() > 1e-6f) {
    t.SetRotation(Quaternion::Euler(0, HeadingOf(t), 0));
    body->SetAngularVelocity({});
  }
  // One step at 0.3 m/s or faster restarts the count; at 0.02 s a step, the default half second
  // takes about 25 slow steps in a row.
  still_ = body->velocity().Magnitude() < 0.3f ? still_ + Time::fixedDeltaTime() : 0;
  if (still_ >= settleSeconds) {
    body->SetKinematic(true);
    holding_ = true;
    heldAt_ = transform().position();
  }
}

}  // namespace velorand::game
