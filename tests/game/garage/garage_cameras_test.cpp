/*
 * Checks how the garage camera travels between the overview, the orbit around the car and the
 * interior, and how the scripts for looking around behave once it has arrived. The switcher, the
 * orbit and the interior look all sit on one camera object, and the fixture disables the last two,
 * so finding one enabled means that the switcher did it. A test calls a GoTo method, lets the
 * camera settle and only then checks the script or feeds it mouse input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/garage/garage_cameras.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

class GarageCamerasTest : public testing::WorldTest {
 protected:
  GarageCamerasTest() {
    // The input state is shared by the whole process, so a button or motion left by an earlier
    // test would otherwise carry over.
    Input::State().Reset();
    world.System<input::InputSystem>();  // moves the mouse's motion into each frame
    auto place = [&](const char* name, Vector3 p) {
      Transform& t = world.CreateObject(name).transform();
      t.SetPosition(p);
      t.LookAt({0, 0.5f, 0});
      return &t;
    };
    GameObject& cam = world.CreateObject("GarageCamera");
    camera = &cam.AddComponent<render::Camera>();
    orbit = &cam.AddComponent<RotateAroundCar>();
    orbit->ThisCam = camera;
    // The small z offset matters: place turns each point towards (0, 0.5, 0), and a point exactly
    // there would leave LookAt without a direction.
    orbit->target = place("Car", {0, 0.5f, 0.01f});
    orbit->SetEnabled(false);
    interior = &cam.AddComponent<InteriorCameraRotate>();
    interior->SetEnabled(false);
    switcher = &cam.AddComponent<CameraSwitch>();
    switcher->ThisCam = camera;
    switcher->GarageCameraPos = place("GaragePos", {6, 2, -6});
    switcher->RotateAroundPos = place("AroundPos", {0, 1.5f, -5});
    switcher->InteriorPos = place("InteriorPos", {0.3f, 1.1f, 0.2f});
    switcher->PlayerCustomPos = place("PlayerPos", {-4, 1.5f, 4});
    for (int i = 0; i < 4; ++i)
      switcher->IgorneAroundCar.push_back(&world.CreateObject("Ui" + std::to_string(i)));
    switcher->BuyCarHandlingPanel = &world.CreateObject("CarList");
    switcher->BackToGaragePosButton = &world.CreateObject("Back");
    Step(1, 0.0f);
  }
  // Four seconds of frames, enough for a move to finish and for the script at the destination to
  // be enabled.
  void Settle() { RunFor(4.0f); }

  Ref<render::Camera> camera;
  Ref<RotateAroundCar> orbit;
  Ref<InteriorCameraRotate> interior;
  Ref<CameraSwitch> switcher;
};

TEST_F(GarageCamerasTest, BackFromTheInteriorGoesToTheOrbitFirst) {
  Settle();
  switcher->GoToInteriorCarPos();
  Settle();
  EXPECT_TRUE(interior->enabled());
  EXPECT_TRUE(switcher->BackToGaragePosButton->activeSelf());
  // The state changes within the call, while the orbit script is enabled only after the camera has
  // arrived. A second call is needed to reach the overview.
  switcher->GoToGaragePos();
  EXPECT_EQ(switcher->cameraState, CameraSwitch::CameraState::AroundCar);
  Settle();
  EXPECT_TRUE(orbit->enabled());
  switcher->GoToGaragePos();
  EXPECT_EQ(switcher->cameraState, CameraSwitch::CameraState::Garage);
}

TEST_F(GarageCamerasTest, ReturningFromAnOrbitEnteredFromTheListShowsTheListAndTwoItems) {
  Settle();
  // This way in also sets isBoongah, which makes the return show the car list and only the last
  // two of the four objects. The return clears the flag again.
  switcher->GoToAroundCarPosFromBoongah();
  EXPECT_FALSE(switcher->BuyCarHandlingPanel->activeSelf());
  for (auto& o : switcher->IgorneAroundCar)
    EXPECT_FALSE(o->activeSelf());
  Settle();
  switcher->GoToGaragePos();
  Settle();
  EXPECT_TRUE(switcher->BuyCarHandlingPanel->activeSelf());
  const bool expected[] = {false, false, true, true};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(switcher->IgorneAroundCar[i]->activeSelf(), expected[i]) << i;
  EXPECT_FALSE(switcher->isBoongah);
}

TEST_F(GarageCamerasTest, OrbitKeepsItsPitchAndFieldOfViewInBounds) {
  // Whole turns are removed before the limits apply: -370 becomes -10 and 370 becomes 10, both
  // within bounds, while -100 is cut to -80.
  const std::tuple<float, float> clamps[] = {{-370, -10}, {370, 10}, {45, 45}, {-100, -80}, {100, 80}};
  for (auto [in, out] : clamps)
    EXPECT_FLOAT_EQ(RotateAroundCar::ClampAngle(in, -80, 80), out) << in;

  Settle();
  switcher->GoToAroundCarPos();
  Settle();
  ASSERT_TRUE(orbit->enabled());
  // The orbit corrects the field of view in its own frame, so a value below the range comes back
  // as 30 and one above it as 60.
  camera->fieldOfView = 0.05f;
  Step(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
  camera->fieldOfView = 180;
  Step(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);

  // A long mouse drag downwards. Input arrives during the frame, as the window's events do: a
  // position and the motion that led there.
  struct Dragger : Component {
    // Equal to the position set before the first frame, so the first move is an ordinary 100
    // pixels and not a jump.
    Vector2 pointer{640, 5000};
    void Update() override {
      pointer.y -= 100;
      Input::State().SetMousePosition(pointer);
      Input::State().AddMouseMotion({0, -100});
    }
  };
  Input::State().SetMousePosition({640, 5000});
  Input::State().SetMouseButton(0, true);
  world.CreateObject("Dragger").AddComponent<Dragger>();
  // The limits are checked after each frame, so an overshoot corrected a frame later would still
  // fail. Ending at exactly 80 shows that the drag was long enough to reach the limit.
  for (int i = 0; i < 200; ++i) {
    Step(1);
    ASSERT_LE(orbit->yDeg, 80.0f);
    ASSERT_GE(orbit->yDeg, -80.0f);
  }
  EXPECT_FLOAT_EQ(orbit->yDeg, 80);
  Input::State().SetMouseButton(0, false);
}

TEST_F(GarageCamerasTest, OrbitPresetsLookAtTheCarFromItsOwnSides) {
  // Where the camera ends up around the car, in the car's own frame: 0° is in front of it, 90° on its
  // right, 180° behind it.
  struct Preset {
    const char* name;
    void (RotateAroundCar::*go)();
    float bearing;
  };
  const Preset presets[] = {{"behind", &RotateAroundCar::GoToBehindCar, 180},
                            {"beside", &RotateAroundCar::GoToSideCar, 270},
                            {"in front", &RotateAroundCar::GoToFrontCar, 0},
                            {"front-beside", &RotateAroundCar::GoToSideFrontCar, 320}};
  Transform& car = world.CreateObject("Turntable").transform();
  // The heading comes from a separate object, so the car can be turned without moving the point
  // that the camera orbits.
  orbit->carFacing = &car;
  Settle();
  switcher->GoToAroundCarPos();
  Settle();
  ASSERT_TRUE(orbit->enabled());
  for (float heading : {0.0f, 150.0f, -90.0f}) {
    car.SetRotation(Quaternion::Euler(0, heading, 0));
    for (const Preset& p : presets) {
      (orbit.get()->*p.go)();
      Settle();
      // Undoing the car's rotation turns the camera's offset into the car's own frame, so the
      // expected bearings hold for each heading.
      const Vector3 local =
          Quaternion::Inverse(car.rotation()) * (camera->transform().position() - orbit->target->position());
      float bearing = std::atan2(local.x, local.z) * kRad2Deg;
      // Brings the difference into -180 to 180. For the preset at 270, atan2 gives -90: -90 - 270
      // + 540 = 180, and 180 - 180 = 0. The 540 keeps the argument of fmod positive, since its
      // lowest value is -180 - 320 + 540 = 40.
      float off = std::fmod(bearing - p.bearing + 540.0f, 360.0f) - 180.0f;
      EXPECT_NEAR(off, 0, 1) << p.name << " with the car turned " << heading << "°";
      EXPECT_GT(Vector3::Dot(camera->transform().forward(),
                             (orbit->target->position() - camera->transform().position()).Normalized()),
                0.99f)
          << p.name << ": the camera looks at the car";
    }
  }
}

TEST_F(GarageCamerasTest, InteriorYawWrapsIntoAFullTurn) {
  Settle();
  switcher->GoToInteriorCarPos();
  Settle();
  ASSERT_TRUE(interior->enabled());
  Input::State().AddMouseMotion({-10, 0});  // "Mouse X" -1 at sensitivity 10: ten degrees left
  Step(1);
  // The yaw is kept as a positive angle: -10 + 360 = 350.
  EXPECT_NEAR(interior->currentRotation.x, 350, 1e-3);
}

TEST_F(GarageCamerasTest, TheInteriorLooksThroughTheWindscreenAndAMouseDragTurnsItOnce) {
  Settle();
  for (float heading : {0.0f, 150.0f, 270.0f}) {
    switcher->InteriorPos->SetRotation(Quaternion::Euler(0, heading, 0));
    switcher->GoToInteriorCarPos();
    Settle();
    ASSERT_TRUE(interior->enabled());
    Vector3 ahead = switcher->InteriorPos->forward();
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), ahead), 0.999f) << heading;
    for (auto& o : switcher->IgorneAroundCar)
      EXPECT_FALSE(o->activeSelf()) << "the overview's panels are hidden inside the car";
    // Ten pixels right with the button held: the mouse's stand-in finger moves too.
    Input::State().SetMousePosition({640, 360});
    Input::State().SetMouseButton(0, true);
    // This frame registers the press at 640, so the next one sees a move of exactly ten pixels.
    Step(1);
    Input::State().SetMousePosition({650, 360});
    Input::State().AddMouseMotion({10, 0});
    Step(1);
    Input::State().SetMouseButton(0, false);
    // Counting the drag from both the mouse and the finger would give 20. The yaw is relative to
    // the seat, so the result is 10 for each heading.
    EXPECT_NEAR(interior->currentRotation.x, 10, 1e-3) << "once, by the mouse's axis, at " << heading;
    // Two steps back, first to the orbit and then to the overview, so each heading starts from the
    // same place.
    switcher->GoToGaragePos();
    Settle();
    switcher->GoToGaragePos();
    Settle();
  }
}

}  // namespace
}  // namespace velorand::game
