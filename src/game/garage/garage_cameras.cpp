/*
 * Flies the garage camera between its viewpoints and lets the player look around from them. A GoTo
 * method sets the state and a Smooth flag and calls SwitchCamera, which hides controls;
 * MoveSmoothly then eases the camera along and, on arrival, clears the flag and brings up what
 * belongs to that view. RotateAroundCar and InteriorCameraRotate write the same camera transform
 * from touch and mouse input, so arrival is where they are enabled. Escape is turned into a step
 * back towards the garage view.
 */
#include "game/garage/garage_cameras.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/application.h"
#include "platform/input/input.h"
#include "platform/render/quality.h"
#include "platform/ui/event_system.h"
#include "platform/ui/modal.h"

namespace velorand::game {

namespace {

// Leaves an unset reference alone, so a scene may lack either look component.
template <class T>
void Enable(const Ref<T>& component, bool on) {
  if (component) component->SetEnabled(on);
}

// Fingers on a touch screen. The mouse's stand-in finger is left out: the looks read the mouse through
// its own axes, and counting both would turn them twice.
std::vector<Touch> Fingers() {
  std::vector<Touch> fingers;
  for (const Touch& t : Input::State().touches())
    if (!t.emulated) fingers.push_back(t);
  return fingers;
}

}  // namespace

bool PointerOverInterface() {
  return ui::IsPointerOverUI();
}

// ------------------------------------------------------------------------------------ CameraSwitch

void CameraSwitch::Start() {
  render::QualitySettings::SetAntiAliasing(0);
  render::QualitySettings::SetVSyncCount(0);
  Application::SetTargetFrameRate(60);
  // Both components have to be found before the first move, since SwitchCamera disables them
  // through these references. One that is already set is kept.
  if (!interior) interior = gameObject().GetComponent<InteriorCameraRotate>();
  if (!AroundCar) AroundCar = gameObject().GetComponent<RotateAroundCar>();
  GoToGaragePos();
  SwitchCamera();
}

void CameraSwitch::GoToGaragePos() {
  // Leaving the interior goes to the orbit first. That call clears IsInterior, so a second call
  // reaches the garage view.
  if (IsInterior) {
    GoToAroundCarPos();
    return;
  }
  cameraState = CameraState::Garage;
  SmoothGarage = true;
  SwitchCamera();
}

void CameraSwitch::GoToAroundCarPos() {
  SetActive(BuyCarHandlingPanel, false);
  cameraState = CameraState::AroundCar;
  SmoothAroundCar = true;
  IsInterior = false;
  SwitchCamera();
}

void CameraSwitch::GoToAroundCarPosFromBoongah() {
  GoToAroundCarPos();
  // Remembered until the camera next arrives at the garage view, where it opens the car list
  // instead of the whole overview.
  isBoongah = true;
}

void CameraSwitch::GoToPlayerCustomPos() {
  SetActive(BuyCarHandlingPanel, false);
  cameraState = CameraState::PlayerCustom;
  SmoothPlayerCustom = true;
  IsInterior = false;
  TurnPlayer(90);
  SwitchCamera();
}

void CameraSwitch::GoToInteriorCarPos() {
  if (interior) {
    // The angles are an offset from the seat's rotation, so zero makes the view start straight
    // along the seat.
    interior->currentRotation = {0, 0};
    interior->seat = InteriorPos;
  }
  cameraState = CameraState::Interior;
  SmoothInterior = true;
  IsInterior = true;
  SwitchCamera();
}

void CameraSwitch::TurnPlayer(float yaw) {
  if (Player) Player->SetRotation(Quaternion::Euler(0, yaw, 0));
}

// Only hides and disables interface parts; showing them again is left to MoveSmoothly on arrival,
// so no button appears while the camera is still on its way.
void CameraSwitch::SwitchCamera() {
  SetActive(OrbitButtons, false);
  switch (cameraState) {
    case CameraState::Garage:
      Enable(interior, false);
      // While enabled, the orbit sets the camera's position and rotation in LateUpdate and would
      // undo the flight home.
      Enable(AroundCar, false);
      SetActive(BackToGaragePosButton, false);
      SetActive(LockDashboard, false);
      SetActive(TakeScreenShot, false);
      SetActive(CustomizationPanel, false);
      SetActive(PlayerCustomizationPanel, false);
      TurnPlayer(-30);
      break;
    case CameraState::AroundCar:
    case CameraState::PlayerCustom:
      SetActive(BackToGaragePosButton, false);
      Enable(interior, false);
      for (auto& o : IgorneAroundCar)
        SetActive(o, false);
      break;
    case CameraState::Interior:
      SetActive(BackToGaragePosButton, false);
      SetActive(LockDashboard, false);
      SetActive(TakeScreenShot, false);
      Enable(AroundCar, false);
      // Nothing of the overview in front of the windscreen.
      for (auto& o : IgorneAroundCar)
        SetActive(o, false);
      break;
  }
}

// Covers a share of the remaining way on each call, so the move slows down towards its end. With
// SmoothSpeed 5 and a 0.02 s frame the share is 0.1, and from 1 unit away it takes 44 such frames
// to get within 0.01. The clamp keeps a long frame from overshooting. Arrival is judged by
// position alone.
bool CameraSwitch::Approach(const Transform& target, bool settleFieldOfView) {
  Transform& cam = transform();
  float factor = mathf::Clamp01(SmoothSpeed * Time::deltaTime());
  cam.SetPosition(Vector3::Lerp(cam.position(), target.position(), factor));
  cam.SetRotation(Quaternion::Lerp(cam.rotation(), target.rotation(), factor));
  if (settleFieldOfView && ThisCam) ThisCam->fieldOfView = mathf::Lerp(ThisCam->fieldOfView, 60, factor);
  return Vector3::Distance(cam.position(), target.position()) < 0.01f;
}

void CameraSwitch::MoveSmoothly() {
  // The order of the tests matters: Approach moves the camera, so it may run only when the flag is
  // set and the target exists. The field of view is left as it is here, while the garage and
  // interior flights bring it back to 60.
  if (SmoothAroundCar && RotateAroundPos && Approach(*RotateAroundPos, false)) {
    SmoothAroundCar = false;
    Enable(AroundCar, true);
    SetActive(BackToGaragePosButton, true);
    SetActive(OrbitButtons, cameraState == CameraState::AroundCar);
    SetActive(LockDashboard, true);
    SetActive(TakeScreenShot, true);
  }
  if (SmoothGarage && GarageCameraPos && Approach(*GarageCameraPos, true)) {
    SmoothGarage = false;
    // The car list keeps the screen when it is open already (opened while the camera was still
    // flying home): the bottom bar and the viewpoint buttons stay under it.
    const bool listOpen = BuyCarHandlingPanel && BuyCarHandlingPanel->activeSelf();
    if (isBoongah || listOpen) {
      SetActive(BuyCarHandlingPanel, true);
      // Entries 2 and 3 come back even with the list open, so the order of IgorneAroundCar
      // matters. The others are not shown on this path.
      if (IgorneAroundCar.size() > 2) SetActive(IgorneAroundCar[2], true);
      if (IgorneAroundCar.size() > 3) SetActive(IgorneAroundCar[3], true);
      isBoongah = false;
    } else {
      for (auto& o : IgorneAroundCar)
        SetActive(o, true);
    }
  }
  if (SmoothInterior && InteriorPos && Approach(*InteriorPos, true)) {
    SmoothInterior = false;
    SetActive(BackToGaragePosButton, true);
    Enable(interior, true);
  }
  if (SmoothPlayerCustom && PlayerCustomPos && Approach(*PlayerCustomPos, false)) {
    SmoothPlayerCustom = false;
    SetActive(BackToGaragePosButton, true);
    SetActive(LockDashboard, true);
    SetActive(TakeScreenShot, true);
  }
}

// --------------------------------------------------------------------------------- RotateAroundCar

void RotateAroundCar::Init() {
  Transform& cam = transform();
  if (!target) {
    GameObject& anchor = world().CreateObject("Cam Target");
    // Without a target, an anchor is placed straight ahead at the configured distance, so the
    // measurement below gives that same distance back.
    anchor.transform().SetPosition(cam.position() + cam.forward() * distance);
    target = &anchor.transform();
  }
  distance = Vector3::Distance(cam.position(), target->position());
  currentDistance = desiredDistance = distance;
  position = cam.position();
  rotation = currentRotation = desiredRotation = cam.rotation();
  xDeg = Vector3::Angle(Vector3::Right(), cam.right());
  yDeg = Vector3::Angle(Vector3::Up(), cam.up());
}

void RotateAroundCar::SetAngles(float x, float y) {
  // The car's heading as a yaw about the up axis, read from its forward axis so that a pitched or
  // rolled car (a bump on the turntable) still gives its heading.
  float heading = 0;
  if (carFacing) {
    const Vector3 f = carFacing->forward();
    // A car pointing straight up or down has no horizontal direction, so the heading stays 0. A
    // forward axis of (1, 0, 0) gives 90, and with x = 30 the orbit goes to 120.
    if (f.x != 0 || f.z != 0) heading = std::atan2(f.x, f.z) * kRad2Deg;
  }
  xDeg = heading + x;
  yDeg = y;
}

float RotateAroundCar::ClampAngle(float angle, float min, float max) {
  // Takes off a single turn before clamping: -370 becomes -10, which is then held to the limits.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return mathf::Clamp(angle, min, max);
}

// A positive difference widens the view and a negative one narrows it. Fingers moving from 200 to
// 260 pixels apart give -60, which zooms in.
void RotateAroundCar::Zoom(float deltaMagnitudeDiff, float speed) {
  if (!ThisCam) return;
  ThisCam->fieldOfView =
      mathf::Clamp(ThisCam->fieldOfView + deltaMagnitudeDiff * speed, ZoomMinBound, ZoomMaxBound);
}

void RotateAroundCar::LateUpdate() {
  if (!target) return;
  const float dt = Time::deltaTime();
  // Zoom. Without zoom input the field of view is left to the bounds check below, so a value pushed
  // outside the bounds elsewhere snaps back to a usable view.
  const std::vector<Touch> fingers = Fingers();
  if (!Input::touchSupported()) {
    float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel != 0) Zoom(-wheel, MouseZoomSpeed);
  } else if (fingers.size() == 2 && !PointerOverInterface()) {
    const Touch a = fingers[0], b = fingers[1];
    float previous = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    float current = Vector2::Distance(a.position, b.position);
    Zoom(previous - current, TouchZoomSpeed);
  }
  if (ThisCam) {
    // The view goes to 30 or 60, not to the bound it crossed, so both numbers have to lie within
    // the bounds.
    if (ThisCam->fieldOfView < ZoomMinBound) ThisCam->fieldOfView = 30;
    if (ThisCam->fieldOfView > ZoomMaxBound) ThisCam->fieldOfView = 60;
  }

  // Turn.
  if (fingers.size() == 1) {
    const Touch t = fingers[0];
    if (t.phase == TouchPhase::kMoved && !PointerOverInterface()) {
      // Pixels become degrees: 10 pixels at an xSpeed of 200 turn the orbit by 4.
      xDeg += t.deltaPosition.x * xSpeed * 0.002f;
      yDeg -= t.deltaPosition.y * ySpeed * 0.002f;
    }
  } else if (Input::GetMouseButton(0) && !PointerOverInterface()) {
    // The mouse turns the orbit as a finger does, by the pixels it moved: through the scaled mouse
    // axes a full-screen drag would turn it by about two degrees.
    const Vector2 moved = Input::State().mouseDelta();
    xDeg += moved.x * xSpeed * 0.002f;
    yDeg -= moved.y * ySpeed * 0.002f;
  }
  yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

  Transform& cam = transform();
  desiredRotation = Quaternion::Euler(yDeg, xDeg, 0);
  // Easing starts from the camera's actual rotation, so taking over after a flight causes no jump.
  currentRotation = cam.rotation();
  rotation = Quaternion::Lerp(currentRotation, desiredRotation, dt * zoomDampening);
  cam.SetRotation(rotation);

  desiredDistance = mathf::Clamp(desiredDistance, minDistance, maxDistance);
  currentDistance = mathf::Lerp(currentDistance, desiredDistance, dt * zoomDampening);
  // Steps back from the target along the eased rotation, so it must follow the rotation step to
  // keep the target in view. With no rotation, no offset and distance 5, the camera sits at z = -5
  // from the target.
  position = target->position() - rotation * Vector3::Forward() * currentDistance - targetOffset;
  cam.SetPosition(position);
}

// ---------------------------------------------------------------------------- InteriorCameraRotate

void InteriorCameraRotate::Update() {
  const std::vector<Touch> fingers = Fingers();
  if (fingers.size() == 1) {
    const Touch t = fingers[0];
    if (t.phase == TouchPhase::kMoved && !PointerOverInterface()) {
      currentRotation.x += t.deltaPosition.x * sensitivity;
      currentRotation.y -= t.deltaPosition.y * sensitivity;
    }
  }
  // The camera's rotation is not written either, so the view holds still while the pointer is on a
  // button.
  if (PointerOverInterface()) return;
  currentRotation.x += Input::GetAxis("Mouse X") * sensitivity;
  currentRotation.y -= Input::GetAxis("Mouse Y") * sensitivity;
  // Yaw wraps round, 370 to 10 and -10 to 350, with an exact 360 set to 0 below; pitch is stopped
  // at maxYAngle either way.
  currentRotation.x = mathf::Repeat(currentRotation.x, 360);
  if (currentRotation.x >= 360) currentRotation.x = 0;
  currentRotation.y = mathf::Clamp(currentRotation.y, -maxYAngle, maxYAngle);
  const Quaternion look = Quaternion::Euler(currentRotation.y, currentRotation.x, 0);
  // Multiplying the seat's rotation first applies the look in the seat's own frame, so the view
  // turns with the car. Without a seat the angles are taken in world space.
  transform().SetRotation(seat ? seat->rotation() * look : look);
}

// ----------------------------------------------------------------------------------- GarageBackKey

void GarageBackKey::Update() {
  if (!Input::GetKeyDown("Escape") || !Cameras) return;
  if (CarList && CarList->activeInHierarchy()) {
    // Runs the close button's own listeners, so the key does what a tap does. The return keeps the
    // same press from moving the camera as well.
    if (CloseCarList) CloseCarList->onClick.Invoke();
    return;
  }
  if (ui::AnyModalOpen()) return;  // a dialog answers with its own buttons
  // From the interior this takes two presses, because GoToGaragePos stops at the orbit on the
  // first.
  if (Cameras->cameraState != CameraSwitch::CameraState::Garage) Cameras->GoToGaragePos();
}

}  // namespace velorand::game
