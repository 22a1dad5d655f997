// The garage camera: CameraSwitch flies it between four viewpoints (overview, orbit, interior,
// character) and shows each viewpoint's buttons on arrival; RotateAroundCar orbits the car on show;
// InteriorCameraRotate looks around from the driver's seat. Only the look that fits the viewpoint
// is enabled.
#pragma once

#include <vector>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

class RotateAroundCar;
class InteriorCameraRotate;

// True when the pointer, or any touch, is over an interface element (then the looks ignore it).
bool PointerOverInterface();

class CameraSwitch : public Component {
 public:
  enum class CameraState { Garage = 0, AroundCar = 1, Interior = 2, PlayerCustom = 3 };

  Ref<render::Camera> ThisCam;
  Ref<Transform> Player;
  Ref<Transform> GarageCameraPos, RotateAroundPos, InteriorPos, PlayerCustomPos;
  float SmoothSpeed = 3.5f;
  bool SmoothGarage = false, SmoothAroundCar = false, SmoothInterior = false, SmoothPlayerCustom = false;
  bool IsInterior = false;
  std::vector<Ref<GameObject>> IgorneAroundCar;
  Ref<GameObject> BackToGaragePosButton, LockDashboard, TakeScreenShot;
  Ref<GameObject> CustomizationPanel, PlayerCustomizationPanel;
  Ref<GameObject> BuyCarHandlingPanel;
  Ref<GameObject> OrbitButtons;  // the orbit's preset angles, shown with the orbit view
  Ref<InteriorCameraRotate> interior;
  Ref<RotateAroundCar> AroundCar;
  CameraState cameraState = CameraState::Garage;
  bool isBoongah = false;

  void Start() override;
  void Update() override { MoveSmoothly(); }

  void GoToGaragePos();
  void GoToAroundCarPos();
  void GoToAroundCarPosFromBoongah();
  void GoToPlayerCustomPos();
  void GoToInteriorCarPos();
  void SwitchCamera();
  void MoveSmoothly();

 private:
  // Moves the camera one frame towards `target`; true on arrival.
  bool Approach(const Transform& target, bool settleFieldOfView);
  void TurnPlayer(float yaw);
};

class RotateAroundCar : public Component {
 public:
  Ref<render::Camera> ThisCam;
  Ref<Transform> target;
  // Where the car on show faces: the presets turn the view relative to it, so "behind" stays behind
  // however the car stands. Unset: the world's axes.
  Ref<Transform> carFacing;
  Vector3 targetOffset;
  float distance = 5;
  float maxDistance = 20;
  float minDistance = 0.6f;
  float xSpeed = 5;
  float ySpeed = 5;
  int yMinLimit = -80;
  int yMaxLimit = 80;
  float zoomRate = 10;
  float zoomDampening = 5;
  float MouseZoomSpeed = 15;
  float TouchZoomSpeed = 0.1f;
  float ZoomMinBound = 0.1f;
  float ZoomMaxBound = 179.9f;
  float xDeg = 0, yDeg = 0;
  float currentDistance = 0, desiredDistance = 0;
  Quaternion currentRotation, desiredRotation, rotation;
  Vector3 position;

  void Start() override { Init(); }
  void OnEnable() override { Init(); }
  void LateUpdate() override;

  // Yaw from straight behind the car, and pitch, in degrees.
  void GoToBehindCar() { SetAngles(0, 8); }
  void GoToSideCar() { SetAngles(90, 3); }
  void GoToFrontCar() { SetAngles(180, 3); }
  void GoToSideFrontCar() { SetAngles(140, 20); }
  void Zoom(float deltaMagnitudeDiff, float speed);
  static float ClampAngle(float angle, float min, float max);

 private:
  void Init();
  void SetAngles(float x, float y);
};

class InteriorCameraRotate : public Component {
 public:
  float sensitivity = 10;
  float maxYAngle = 80;
  Vector2 currentRotation;  // x: yaw, y: pitch, degrees, from straight ahead
  Ref<Transform> seat;      // where the look sits: (0, 0) looks the way it faces, through the windscreen

  void Update() override;
};

// Escape in the garage goes back one step: it closes the car list, or leaves the orbit, interior
// or character view (the interior by way of the orbit).
class GarageBackKey : public Component {
 public:
  Ref<CameraSwitch> Cameras;
  Ref<GameObject> CarList;
  Ref<ui::Button> CloseCarList;  // what closing the list by hand presses
  void Update() override;
};

}  // namespace velorand::game
