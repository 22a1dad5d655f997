// The chase camera of the helicopter, jetpack, motorbike and airplane. It follows the vehicle from
// behind, closer and lower as the vehicle speeds up, leans with sideways slide, orbits while the
// player drags on the screen and swings back behind shortly after, pulls in when a wall hides the
// vehicle, and cycles through a fixed and a cinematic view (key C; B looks back while held).
//
// The rig: this component on the camera object, a "pivot" child, and the camera under the pivot.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/event_system.h"

namespace velorand {
class Rigidbody;
struct RaycastHit;
}  // namespace velorand
namespace velorand::render {
class Camera;
}

namespace velorand::game {

class FixedCamera;
class CinematicCamera;

enum class CameraMode { TPS = 0, FIXED = 1, CINEMATIC = 2 };

class ChopperCamera : public Component {
 public:
  bool isRendering = true;
  Ref<GameObject> playerCar;
  Ref<Rigidbody> playerRigid;
  float playerSpeed = 0;
  Vector3 playerVelocity;
  Ref<render::Camera> thisCam;
  Ref<Transform> pivot;
  CameraMode cameraMode = CameraMode::TPS;
  CameraMode lastCameraMode = CameraMode::TPS;
  bool useOrbitInTPSCameraMode = false;
  bool useFixedCameraMode = false, useCinematicCameraMode = false;
  bool useOcclusion = true;
  std::uint32_t occlusionLayerMask = 0xFFFFFFFFu;
  bool useAutoChangeCamera = false;
  float autoChangeCameraTimer = 0;
  Vector3 targetPosition;
  Vector3 lastFollowerPosition, lastTargetPosition;
  int direction = 1;
  float TPSDistance = 6;
  float TPSHeight = 2;
  float TPSHeightDamping = 10;
  float TPSRotationDamping = 5;
  float TPSTiltMaximum = 15;
  float TPSTiltMultiplier = 2;
  float TPSTiltAngle = 0;
  float TPSYawAngle = 0;
  float TPSPitchAngle = 7;
  float targetFieldOfView = 60;
  float TPSMinimumFOV = 50, TPSMaximumFOV = 70;
  float minimumOrtSize = 10, maximumOrtSize = 20;
  int cameraSwitchCount = 0;
  Ref<FixedCamera> fixedCam;
  Ref<CinematicCamera> cinematicCam;
  Vector3 collisionVector, collisionPos;
  Quaternion collisionRot = Quaternion::Identity();
  float index = 0;
  Quaternion orbitRotation = Quaternion::Identity();
  float orbitX = 0, orbitY = 0;
  float minOrbitY = -20, maxOrbitY = 80;
  float orbitXSpeed = 7.5f, orbitYSpeed = 5;
  float orbitResetTimer = 0;
  Quaternion currentRotation = Quaternion::Identity(), wantedRotation = Quaternion::Identity();
  float currentHeight = 0, wantedHeight = 0;

  // The speed factor: 1 at rest, falling to 0.75 at 100 km/h and above.
  static float SpeedFactor(float kmh);

  void OnDrag(const ui::PointerEventData& pointerData);
  void ChangeCamera();
  void ChangeCamera(CameraMode mode);
  void ToggleCamera(bool state) { isRendering = state; }
  void GetTarget();
  void SetTarget(GameObject& player);
  void RemoveTarget();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Chase();
  void Orbit();
  void Fixed();
  void Cinematic();
  void ResetCamera();
  // The first hit on the line from the vehicle to `to` that is solid and not part of the vehicle.
  bool Blocked(Vector3 to, std::uint32_t mask, RaycastHit* hit) const;
  float firstChaseUntil_ = -1;  // until this time the chase rotation is taken as is
};

// The drag area over the screen while a vehicle is ridden: a drag orbits the chase camera.
class HelicopterDragUi : public Component, public ui::IDragHandler, public ui::IEndDragHandler {
 public:
  Ref<ChopperCamera> ChoperCam;

  void OnDrag(ui::PointerEventData& data) override;
  void OnEndDrag(ui::PointerEventData&) override {}
};

// A camera standing still beside the route that turns to keep the vehicle in view; told to move when
// something hides the vehicle, it jumps ahead of the vehicle along its way.
class FixedCamera : public Component {
 public:
  Ref<Transform> target;
  bool canTrackNow = false;
  float aheadDistance = 30, sideDistance = 10, height = 4;
  float maxDistance = 120;  // farther from the vehicle than this it moves ahead again

  void ChangePosition();
  void LateUpdate() override;
};

// A pivot that turns to look at the vehicle from a distance, narrowing the view as it goes away.
class CinematicCamera : public Component {
 public:
  Ref<Transform> target;
  Ref<Transform> pivot;
  float targetFieldOfView = 30;
  float maxDistance = 150;  // farther from the vehicle than this it takes a new spot

  void LateUpdate() override;
};

}  // namespace velorand::game
