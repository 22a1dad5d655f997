/*
 * Follows a vehicle with one camera in three modes: an eased chase, a spot ahead of the vehicle,
 * and a high tracking view. Update reads the switch key, takes over a new vehicle and eases the
 * field of view; LateUpdate places the view. In the fixed and cinematic modes the rig hangs under
 * a helper camera that moves and turns by itself, while the chase detaches it and sets its
 * position directly. Changing mode only sets cameraMode: LateUpdate notices the difference from
 * lastCameraMode and calls ResetCamera, which does the reparenting.
 */
#include "game/vehicles/chopper_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace velorand::game {

// Draws the chase camera closer as speed rises: 1 at rest, 0.875 at 50 km/h, and 0.75 from 100
// km/h up.
float ChopperCamera::SpeedFactor(float kmh) {
  return 1 - 0.25f * std::min(std::fabs(kmh) / 100, 1.0f);
}

void ChopperCamera::Awake() {
  if (!thisCam) thisCam = gameObject().GetComponentInChildren<render::Camera>(true);
  // A camera directly under this object gets no pivot: using this transform as one would let Chase
  // and ResetCamera overwrite the rig's own position.
  if (!pivot && thisCam && thisCam->transform().parent() && thisCam->transform().parent() != &transform())
    pivot = thisCam->transform().parent();
}

void ChopperCamera::OnEnable() {
  lastFollowerPosition = lastTargetPosition = transform().position();
}

void ChopperCamera::Update() {
  if (Input::GetKeyDown("C")) ChangeCamera();
  if (thisCam) {
    GameObject& cam = thisCam->gameObject();
    // Only the camera object is switched off and Update cut short; LateUpdate does not look at
    // isRendering and goes on placing the rig.
    if (!isRendering) {
      if (cam.activeSelf()) cam.SetActive(false);
      return;
    }
    if (!cam.activeSelf()) cam.SetActive(true);
  }
  // A new vehicle handed over through `playerCar` takes its own body (not the last vehicle's).
  if (!playerCar || !playerRigid || &playerRigid->gameObject() != playerCar.get()) {
    GetTarget();
    return;
  }
  const float dt = Time::deltaTime();
  // The view's speed value eases to a steady 20; the vehicle's real speed drives the chase factor.
  playerSpeed = mathf::Lerp(playerSpeed, 20, 5 * dt);
  playerVelocity = playerCar->transform().InverseTransformDirection(playerRigid->velocity());
  if (index > 0) index = std::max(0.0f, index - 5 * dt);
  // The target was set by an earlier LateUpdate or ResetCamera; easing towards it here smooths the
  // zoom in every mode.
  if (thisCam) thisCam->fieldOfView = mathf::Lerp(thisCam->fieldOfView, targetFieldOfView, 5 * dt);
}

void ChopperCamera::LateUpdate() {
  if (!playerCar || !playerRigid || !playerCar->activeInHierarchy()) return;
  switch (cameraMode) {
    case CameraMode::TPS:
      Chase();
      if (useOrbitInTPSCameraMode) Orbit();
      break;
    case CameraMode::FIXED:
      Fixed();
      break;
    case CameraMode::CINEMATIC:
      Cinematic();
      break;
  }
  // Checked after the mode's own step, so a fallback to TPS made inside Cinematic is reset in this
  // same call.
  if (cameraMode != lastCameraMode) ResetCamera();
  lastCameraMode = cameraMode;
  autoChangeCameraTimer += Time::deltaTime();
  if (useAutoChangeCamera && autoChangeCameraTimer > 10) {
    // lastCameraMode is already stored, so the reset for this switch happens in the next
    // LateUpdate.
    autoChangeCameraTimer = 0;
    ChangeCamera();
  }
}

void ChopperCamera::Chase() {
  const float dt = Time::deltaTime();
  Transform& car = playerCar->transform();
  const float f = SpeedFactor(playerRigid->velocity().Magnitude() * 3.6f);

  // Behind (or in front of) the vehicle, plus the orbit: its yaw about the vertical, then its pitch
  // about the view's own right so the orbit reads the same whichever way the vehicle faces.
  const bool orbit = useOrbitInTPSCameraMode;
  Quaternion wanted =
      Quaternion::AngleAxis((direction == 1 ? 0.0f : 180.0f) + (orbit ? orbitX : 0.0f), Vector3::Up()) *
      car.rotation();
  // Multiplying on the left turns about a world axis, so the right vector is taken from the
  // already yawed rotation.
  if (orbit) wanted = Quaternion::AngleAxis(orbitY, wanted * Vector3::Right()) * wanted;
  if (Input::GetKey("B")) wanted = Quaternion::AngleAxis(180, Vector3::Up()) * wanted;
  wantedRotation = wanted;

  wantedHeight = car.position().y + TPSHeight;
  currentHeight = mathf::Lerp(currentHeight, wantedHeight, TPSHeightDamping * Time::fixedDeltaTime());

  // For its first second on a vehicle the camera sits exactly behind it; then it eases after it.
  if (Time::time() < firstChaseUntil_)
    currentRotation = wantedRotation;
  else
    currentRotation = Quaternion::Lerp(currentRotation, wantedRotation, TPSRotationDamping * dt);

  const float side = playerVelocity.x;
  // Sideways speed is in metres per second. At 25 to the right the clamp gives -1 and the ratio
  // 0.5, so the tilt is minus half of multiplier times maximum; from 50 on it stops growing.
  TPSTiltAngle = TPSTiltMultiplier * TPSTiltMaximum * mathf::Clamp(-side, -1.0f, 1.0f) *
                 std::min(std::fabs(side) / 50, 1.0f);

  // The lag comes from the eased rotation alone. Distance and height are taken from the vehicle's
  // present position, so a fast vehicle does not pull away from the camera.
  targetPosition = car.position() - (currentRotation * Vector3::Forward()) * TPSDistance * f +
                   Vector3::Up() * TPSHeight * f;
  transform().SetPosition(targetPosition);

  if (thisCam) {
    Transform& cam = thisCam->transform();
    cam.SetLocalPosition(Vector3::Lerp(cam.localPosition(), {TPSTiltAngle / 10, 0, 0}, 3 * dt));
  }

  // Only the yaw of this LookAt survives: pitch comes from the eased rotation plus TPSPitchAngle,
  // and roll from the sideways tilt.
  transform().LookAt(car.position());
  const float pitch = mathf::Repeat(currentRotation.EulerAngles().x, 360) + TPSPitchAngle * f;
  const float yaw = transform().eulerAngles().y;
  const float roll = mathf::Clamp(TPSYawAngle - TPSTiltAngle, -TPSTiltMaximum, TPSTiltMaximum);
  transform().SetEulerAngles({pitch, yaw, roll});

  lastFollowerPosition = transform().position();
  lastTargetPosition = car.position();

  // The pivot follows the collision offset while the offset itself decays to zero, so anything put
  // into it fades out without further calls.
  if (pivot) {
    Transform& p = *pivot;
    p.SetLocalPosition(Vector3::Lerp(p.localPosition(), collisionPos, 10 * dt));
    p.SetLocalRotation(Quaternion::Lerp(p.localRotation(), collisionRot, 10 * dt));
    collisionPos = Vector3::Lerp(collisionPos, Vector3::Zero(), 5 * dt);
    collisionRot = Quaternion::Lerp(collisionRot, Quaternion::Identity(), 5 * dt);
  }

  // playerSpeed settles at 20, which uses 20/150, about 13%, of the range between the two limits.
  // The cosine adds 5 degrees once index has run down to 0.
  targetFieldOfView = TPSMinimumFOV +
                      (TPSMaximumFOV - TPSMinimumFOV) * std::min(std::fabs(playerSpeed) / 150, 1.0f) +
                      5 * std::cos(index);

  // Comes after the placing because it tests the final spot; the camera then moves to 0.2 off the
  // obstacle's surface and keeps its rotation.
  if (useOcclusion) {
    RaycastHit hit;
    if (Blocked(transform().position(), occlusionLayerMask, &hit))
      transform().SetPosition(hit.point + hit.normal * 0.2f);
  }
}

// Tests the line from the vehicle to a point. Triggers and the vehicle's own colliders do not
// count, and `out` receives the first remaining hit in the order RaycastAll gives them.
bool ChopperCamera::Blocked(Vector3 to, std::uint32_t mask, RaycastHit* out) const {
  const Vector3 from = playerCar->transform().position();
  const Vector3 line = to - from;
  const float length = line.Magnitude();
  // A line this short has no usable direction, and the division below needs a length above zero.
  if (length < 1e-4f) return false;
  for (const RaycastHit& hit :
       Physics::world().RaycastAll(from, line / length, length, mask, QueryTriggers::kIgnore)) {
    if (!hit.collider || hit.collider->isTrigger) continue;
    if (hit.transform().IsChildOf(playerCar->transform())) continue;
    if (out) *out = hit;
    return true;
  }
  return false;
}

void ChopperCamera::Orbit() {
  orbitY = mathf::Clamp(orbitY, minOrbitY, maxOrbitY);
  orbitRotation = Quaternion::Euler(orbitY, orbitX, 0);
  // The view swings back after 2 s without a drag, since OnDrag restarts the timer. Time counts
  // only while the yaw is more than 1 degree off, so an orbit in pitch alone stays.
  if (playerSpeed > 10 && std::fabs(orbitX) > 1) orbitResetTimer += Time::deltaTime();
  if (playerSpeed > 10 && orbitResetTimer >= 2) {
    orbitX = orbitY = 0;
    orbitResetTimer = 0;
  }
}

void ChopperCamera::OnDrag(const ui::PointerEventData& pointerData) {
  // A drag of 10 units turns the view by 0.2 times orbitXSpeed degrees; orbitY is held to its
  // limits later, in Orbit.
  orbitX += pointerData.delta.x * orbitXSpeed * 0.02f;
  orbitY -= pointerData.delta.y * orbitYSpeed * 0.02f;
  orbitResetTimer = 0;
}

// Every layer but "Default" counts for the fixed and cinematic views.
constexpr std::uint32_t kAllButDefault = ~1u;

void ChopperCamera::Fixed() {
  if (!fixedCam) return;
  fixedCam->transform().SetParent(nullptr, true);
  // Left far behind (or never placed near this vehicle), the fixed view moves ahead of it too.
  const bool far = Vector3::Distance(fixedCam->transform().position(), playerCar->transform().position()) >
                   fixedCam->maxDistance;
  // The rig is a child of fixedCam in this mode, so moving fixedCam carries the view along.
  if (far || (useOcclusion && Blocked(fixedCam->transform().position(), kAllButDefault, nullptr)))
    fixedCam->ChangePosition();
}

void ChopperCamera::Cinematic() {
  if (!cinematicCam) {
    ChangeCamera(CameraMode::TPS);
    return;
  }
  cinematicCam->transform().SetParent(nullptr, true);
  targetFieldOfView = cinematicCam->targetFieldOfView;
  if (Blocked(transform().position(), kAllButDefault, nullptr)) ChangeCamera(CameraMode::TPS);
}

void ChopperCamera::ChangeCamera() {
  // Steps through chase, fixed and cinematic. A mode that is off or has no helper is skipped by
  // calling again; this ends at count 0, where the chase is always available. From 0 without a
  // fixedCam, the count passes 1 and tries cinematic at 2.
  cameraSwitchCount = (cameraSwitchCount + 1) % 3;
  switch (cameraSwitchCount) {
    case 1:
      if (useFixedCameraMode && fixedCam)
        cameraMode = CameraMode::FIXED;
      else
        ChangeCamera();
      break;
    case 2:
      if (useCinematicCameraMode && cinematicCam)
        cameraMode = CameraMode::CINEMATIC;
      else
        ChangeCamera();
      break;
    default:
      cameraMode = CameraMode::TPS;
      break;
  }
}

void ChopperCamera::ChangeCamera(CameraMode mode) {
  // cameraSwitchCount is left alone, so the next switch carries on from the old count.
  cameraMode = mode;
}

void ChopperCamera::GetTarget() {
  if (!playerCar) return;
  // While the vehicle has no Rigidbody this stays null, and Update calls GetTarget again each
  // frame instead of easing the view.
  playerRigid = playerCar->GetComponent<Rigidbody>();
  if (!fixedCam) fixedCam = FindObjectOfType<FixedCamera>();
  if (!cinematicCam) cinematicCam = FindObjectOfType<CinematicCamera>();
  if (fixedCam) fixedCam->target = playerCar->transform();
  if (cinematicCam) cinematicCam->target = playerCar->transform();
  firstChaseUntil_ = Time::time() + 1;
  ResetCamera();
}

void ChopperCamera::SetTarget(GameObject& player) {
  playerCar = &player;
  GetTarget();
}

void ChopperCamera::RemoveTarget() {
  // The rig may hang under a helper camera, so it is detached in place. Without a vehicle,
  // LateUpdate then does nothing until a new target is set.
  transform().SetParent(nullptr, true);
  playerCar = {};
  playerRigid = {};
}

void ChopperCamera::ResetCamera() {
  // Tracking is turned off for every mode first, and only the FIXED case below turns it on again.
  if (fixedCam) fixedCam->canTrackNow = false;
  TPSTiltAngle = 0;
  collisionPos = Vector3::Zero();
  collisionRot = Quaternion::Identity();
  if (thisCam) {
    thisCam->transform().SetLocalPosition({});
    thisCam->transform().SetLocalRotation(Quaternion::Identity());
    thisCam->orthographic = false;
  }
  if (pivot) {
    pivot->SetLocalPosition({});
    pivot->SetLocalRotation(Quaternion::Identity());
  }
  lastFollowerPosition = transform().position();
  if (playerCar) lastTargetPosition = playerCar->transform().position();
  orbitX = orbitY = 0;
  switch (cameraMode) {
    case CameraMode::CINEMATIC:
      if (cinematicCam) {
        // The rig goes under the same transform that CinematicCamera::LateUpdate turns: its pivot
        // if it has one, otherwise itself.
        transform().SetParent(cinematicCam->pivot ? cinematicCam->pivot.get() : &cinematicCam->transform(),
                              false);
        transform().SetLocalPosition({});
        transform().SetLocalRotation(Quaternion::Identity());
      }
      if (thisCam) thisCam->fieldOfView = 30;
      break;
    case CameraMode::FIXED:
      if (fixedCam) {
        transform().SetParent(&fixedCam->transform(), false);
        transform().SetLocalPosition({});
        transform().SetLocalRotation(Quaternion::Identity());
        fixedCam->canTrackNow = true;
      }
      if (thisCam) thisCam->fieldOfView = 60;
      break;
    case CameraMode::TPS:
      // The world position is kept; Chase sets a new one on its next run.
      transform().SetParent(nullptr, true);
      targetFieldOfView = TPSMaximumFOV;
      break;
  }
}

void HelicopterDragUi::OnDrag(ui::PointerEventData& data) {
  if (ChoperCam) ChoperCam->OnDrag(data);
}

void FixedCamera::ChangePosition() {
  if (!target) return;
  Vector3 along = Vector3::ProjectOnPlane(target->forward(), Vector3::Up());
  // With the nose straight up or down the flattened direction vanishes and cannot be normalized,
  // so the world's forward stands in.
  along = along.SqrMagnitude() > 1e-4f ? along.Normalized() : Vector3::Forward();
  Vector3 side = Vector3::Cross(Vector3::Up(), along);
  transform().SetPosition(target->position() + along * aheadDistance + side * sideDistance +
                          Vector3::Up() * height);
}

void FixedCamera::LateUpdate() {
  if (canTrackNow && target) transform().LookAt(target->position());
}

// The new spot is about 64 units away (the root of 1600 + 900 + 1600), so maxDistance must be
// larger or the camera would jump on every frame.
void CinematicCamera::LateUpdate() {
  if (!target) return;
  // Too far to watch from: take a new spot high up beside the vehicle.
  if (Vector3::Distance(transform().position(), target->position()) > maxDistance)
    transform().SetPosition(target->position() + Vector3{40, 30, 40});
  Transform& p = pivot ? *pivot : transform();
  p.LookAt(target->position());
  // Narrower the farther the vehicle is, so it fills about the same part of the view.
  const float distance = Vector3::Distance(p.position(), target->position());
  // The angle that spans 24 units at the vehicle's distance: about 27 degrees at 50 units and 13.7
  // at 100. The limits take over below roughly 21 units and beyond 137.
  targetFieldOfView = mathf::Clamp(2 * std::atan2(12.0f, std::max(distance, 1.0f)) * kRad2Deg, 10.0f, 60.0f);
}

}  // namespace velorand::game
