// The chase camera against a vehicle body flying on its own velocity (no gravity): where it sits at
// rest and at speed, how far it leans, what pulls it in, and the orbit's swing back.
#include "game/vehicles/chopper_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

// Flies a plain box of a vehicle in front of the camera rig. Tests set speeds and modes directly
// on the body and the camera, run some frames through Follow, and read the result from Offset or
// the camera's own fields.
class ChopperCameraTest : public testing::WorldTest {
 protected:
  ChopperCameraTest() {
    vehicle = &world.CreateObject("Vehicle");
    vehicle->transform().SetPosition({0, 10, 0});
    vehicle->AddComponent<BoxCollider>().size = {2, 2, 4};
    body = &vehicle->AddComponent<Rigidbody>();
    // Without gravity the vehicle keeps its height, so the camera's place depends just on the
    // velocity a test gives it.
    body->SetUseGravity(false);
    GameObject& rig = world.CreateObject("Choper_Camera");
    // The camera object hangs under a pivot, which hangs under the rig that carries the
    // ChopperCamera.
    GameObject& pivot = world.CreateObject("Pivot", &rig.transform());
    world.CreateObject("Cam", &pivot.transform()).AddComponent<render::Camera>();
    cam = &rig.AddComponent<ChopperCamera>();
    Step(1);
  }

  // Follows the vehicle moving at `velocity` (world axes) for `seconds`.
  void Follow(Vector3 velocity, float seconds = 0.1f) {
    // The velocity is set again before the last step, so that the frame being measured sees
    // exactly the requested speed even if the body's motion changed it meanwhile.
    body->SetVelocity(velocity);
    // The target is set just once, so later calls in a test continue from the state the camera has
    // reached.
    if (!cam->playerCar) cam->SetTarget(*vehicle);
    RunFor(seconds);
    body->SetVelocity(velocity);
    Step(1);
  }
  // The camera relative to where the vehicle was when the camera last placed itself.
  Vector3 Offset() const { return cam->transform().position() - cam->lastTargetPosition; }

  Ref<GameObject> vehicle;
  Ref<Rigidbody> body;
  Ref<ChopperCamera> cam;
};

TEST_F(ChopperCameraTest, SitsBehindAtItsDistanceAndHeightCloserAndLowerWithSpeed) {
  struct Case {
    float kmh, factor;
  };
  // The factor falls by a quarter over the first 100 km/h and then stays: 50 km/h gives 1 - 0.25 *
  // 0.5 = 0.875, so a distance of 8 becomes 7, and 200 km/h gives the same 0.75 as 100.
  for (Case c : {Case{0, 1}, Case{50, 0.875f}, Case{100, 0.75f}, Case{200, 0.75f}}) {
    SCOPED_TRACE(c.kmh);
    cam->TPSDistance = 8;
    cam->TPSHeight = 3;
    Follow({0, 0, c.kmh / 3.6f});
    Vector3 o = Offset();
    EXPECT_NEAR(o.x, 0, 1e-3f);
    EXPECT_NEAR(o.z, -8 * c.factor, 0.02f);
    EXPECT_NEAR(o.y, 3 * c.factor, 0.02f);
    EXPECT_NEAR(cam->transform().eulerAngles().x, 7 * c.factor, 0.05f) << "pitches down with the same factor";
  }
}

TEST_F(ChopperCameraTest, RightAfterTakingAVehicleItSitsExactlyBehindIt) {
  // Turned by 90 degrees the vehicle faces +x, so behind it is -x. A single step has to put the
  // camera there exactly, with no glide from its old place.
  vehicle->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  cam->SetTarget(*vehicle);
  Step(1);
  Vector3 o = Offset();
  EXPECT_NEAR(o.x, -6, 1e-3f);
  EXPECT_NEAR(o.z, 0, 1e-3f);
  EXPECT_NEAR(o.y, 2, 1e-3f);
}

TEST_F(ChopperCameraTest, LeansWithSidewaysSlideShownClampedToTheMaximum) {
  struct Case {
    float sideways;  // m/s along the vehicle's right
    float tilt, roll;
  };
  // The tilt is -0.6 degrees for each m/s of slide, held within 30: 25 gives -15, while 80 would
  // give -48 and stops at -30. The roll has the opposite sign and stops at 15, so 10 gives 6 and
  // 25 already reaches the limit.
  for (Case c : {Case{50, -30, 15}, Case{80, -30, 15}, Case{25, -15, 15}, Case{10, -6, 6}, Case{-50, 30, -15},
                 Case{0, 0, 0}}) {
    SCOPED_TRACE(c.sideways);
    Follow({c.sideways, 0, 0});
    EXPECT_NEAR(cam->TPSTiltAngle, c.tilt, 1e-3f);
    float roll = cam->transform().eulerAngles().z;
    // Euler angles come back from 0 to 360, so a roll of -15 reads as 345 and must be brought back
    // before it is compared.
    if (roll > 180) roll -= 360;
    EXPECT_NEAR(roll, c.roll, 0.05f);
  }
}

TEST_F(ChopperCameraTest, AWallPullsTheCameraInAndATriggerDoesNot) {
  // The camera's spot is 6 m behind the vehicle; the wall stands 3 m behind it.
  GameObject& wall = world.CreateObject("Wall");
  wall.transform().SetPosition({0, 10, -3});
  auto& box = wall.AddComponent<BoxCollider>();
  box.size = {10, 10, 0.2f};
  struct Case {
    bool trigger;
    float z;
  };
  // The wall is 0.2 m thick around -3, so its near face is at -2.9, and the camera stops 0.2 m in
  // front of it at -2.7. As a trigger it is ignored and the full 6 m remain.
  for (Case c : {Case{false, -2.9f + 0.2f}, Case{true, -6}}) {
    SCOPED_TRACE(c.trigger);
    box.isTrigger = c.trigger;
    Follow({0, 0, 0});
    EXPECT_NEAR(cam->transform().position().z, c.z, 0.02f);
  }
}

TEST_F(ChopperCameraTest, ADragOrbitsAndTheViewSwingsBackAboutTwoSecondsAfter) {
  cam->useOrbitInTPSCameraMode = true;
  Follow({0, 0, 10}, 1);
  ui::PointerEventData drag;
  drag.delta = {100, 0};
  cam->OnDrag(drag);
  // The three factors make a turn of 15 degrees for a drag of 100.
  EXPECT_NEAR(cam->orbitX, 100 * 7.5f * 0.02f, 1e-4f);
  Follow({0, 0, 10}, 0.5f);
  EXPECT_GT(std::fabs(Offset().x), 1) << "the drag turned the view off the vehicle's tail";
  Follow({0, 0, 10}, 1.2f);
  EXPECT_NE(cam->orbitX, 0) << "still orbiting 1.7 s after the drag";
  Follow({0, 0, 10}, 0.5f);
  EXPECT_EQ(cam->orbitX, 0) << "back behind once 2 s have passed";
  EXPECT_EQ(cam->orbitY, 0);
  // The orbit angles drop to 0 at once, but the view needs this further second to come round
  // behind the vehicle.
  Follow({0, 0, 10}, 1);
  EXPECT_NEAR(Offset().x, 0, 0.05f);
}

// Every case starts in TPS and presses the switch three times. With both modes on and their
// cameras present the order is FIXED, CINEMATIC, TPS; with the cinematic mode off it alternates
// between FIXED and TPS; without cameras it stays in TPS although both flags are on.
TEST_F(ChopperCameraTest, TheModeCycleSkipsModesThatAreOffOrHaveNoCamera) {
  Follow({});
  struct Case {
    bool fixedOn, cinematicOn, cameras;
    CameraMode first, second, third;
  };
  const Case cases[] = {
      {false, false, true, CameraMode::TPS, CameraMode::TPS, CameraMode::TPS},
      {true, false, true, CameraMode::FIXED, CameraMode::TPS, CameraMode::FIXED},
      {true, true, true, CameraMode::FIXED, CameraMode::CINEMATIC, CameraMode::TPS},
      {true, true, false, CameraMode::TPS, CameraMode::TPS, CameraMode::TPS},
  };
  GameObject& fixed = world.CreateObject("Fixed");
  fixed.AddComponent<FixedCamera>();
  GameObject& cinematic = world.CreateObject("Cinematic");
  cinematic.AddComponent<CinematicCamera>();
  Step(1);
  for (const Case& c : cases) {
    cam->useFixedCameraMode = c.fixedOn;
    cam->useCinematicCameraMode = c.cinematicOn;
    cam->fixedCam = c.cameras ? fixed.GetComponent<FixedCamera>() : nullptr;
    cam->cinematicCam = c.cameras ? cinematic.GetComponent<CinematicCamera>() : nullptr;
    // The counter and the mode are both put back, since the previous case may have stopped partway
    // through the cycle.
    cam->cameraSwitchCount = 0;
    cam->cameraMode = CameraMode::TPS;
    CameraMode seen[3];
    for (CameraMode& m : seen) {
      cam->ChangeCamera();
      m = cam->cameraMode;
    }
    EXPECT_EQ(seen[0], c.first);
    EXPECT_EQ(seen[1], c.second);
    EXPECT_EQ(seen[2], c.third);
  }
}

TEST_F(ChopperCameraTest, ANewVehicleHandedOverDirectlyTakesItsOwnBody) {
  Follow({0, 0, 20});
  GameObject& other = world.CreateObject("Other");
  other.transform().SetPosition({50, 5, 50});
  other.AddComponent<BoxCollider>();
  other.AddComponent<Rigidbody>().SetUseGravity(false);
  // The vehicle is assigned without SetTarget, so the camera has to notice by itself that the body
  // it holds belongs to the old one.
  cam->playerCar = &other;
  Step(2);
  EXPECT_EQ(cam->playerRigid.get(), other.GetComponent<Rigidbody>());
  // The two vehicles are far more than 8 m apart, so this holds only if the camera has moved to
  // the new one. At rest it sits 6 m behind and 2 m above, about 6.3 m away.
  EXPECT_LT(Vector3::Distance(cam->transform().position(), other.transform().position()), 8);
}

}  // namespace
}  // namespace velorand::game
