/*
 * Checks where the tank's follow camera sits, how walls pull it in and which point it aims at.
 * Each test makes a tank, attaches a rig with Rig(), sets the aim, and calls Refresh before
 * reading, because position, occlusion and aim point are read straight afterwards with no step in
 * between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/packages/tank/tank_camera_rig.h"
#include "tank_fixture.h"

namespace velorand::testing {
namespace {

class TankCameraRigTest : public TankTest {
 protected:
  tank::TankCameraRig& Rig(Tank& t) {
    GameObject& o = world.CreateObject("camera");
    auto& rig = o.AddComponent<tank::TankCameraRig>();
    rig.target = &t.root();
    // The tank's own body is handed over as the one to ignore, since the camera looks across the
    // tank from behind.
    rig.ignore = t.body;
    rig.Refresh();
    return rig;
  }
};

TEST_F(TankCameraRigTest, ItSitsBehindAndAboveTheTurretAndFollowsTheAim) {
  Tank t = MakeTank({}, 90);
  tank::TankCameraRig& rig = Rig(t);
  rig.ResetBehindTarget();
  rig.Refresh();
  const Vector3 pivot = t.root().position() + Vector3{0, rig.pivotHeight, 0};
  const Vector3 at = rig.transform().position();
  EXPECT_NEAR(at.x, pivot.x - rig.distance, 0.01f) << "behind a tank facing +x";
  EXPECT_NEAR(at.y, pivot.y + rig.height, 0.01f);
  EXPECT_FALSE(rig.occluded());

  // Facing -z, the camera must sit on the +z side of the pivot, at the same distance as before.
  rig.AddAim(90, 0);  // to the tank's right: the world's -z for a tank facing +x
  rig.Refresh();
  EXPECT_NEAR(rig.transform().position().z, pivot.z + rig.distance, 0.01f);
  EXPECT_NEAR(rig.transform().forward().z, -1, 1e-3f);
  // An aim far past the limit is clamped to exactly maxPitch.
  rig.AddAim(0, 500);
  EXPECT_EQ(rig.aimPitch(), rig.maxPitch);
}

TEST_F(TankCameraRigTest, AWallPullsTheCameraInButATriggerDoesNot) {
  for (const bool trigger : {false, true}) {
    SCOPED_TRACE(trigger);
    // Nothing is destroyed between the passes, so the second tank stands 50 m aside, clear of the
    // first wall, which spans x from -10 to 10.
    Tank t = MakeTank({trigger ? 50.0f : 0.0f, 0, 0});
    GameObject& wall = world.CreateObject("wall");
    wall.transform().SetPosition(t.root().position() + Vector3{0, 3, -7});
    auto& box = wall.AddComponent<BoxCollider>();
    box.size = {20, 10, 0.5f};
    box.isTrigger = trigger;
    Steps(1);
    tank::TankCameraRig& rig = Rig(t);
    rig.ResetBehindTarget();
    rig.Refresh();
    const float behind = t.root().position().z - rig.transform().position().z;
    if (trigger) {
      EXPECT_FALSE(rig.occluded());
      EXPECT_GT(behind, 11);
    } else {
      EXPECT_TRUE(rig.occluded());
      // The wall's centre is 7 m behind the tank and it is 0.5 m thick, so its near face is at
      // 6.75 m.
      EXPECT_LT(behind, 6.75f) << "in front of the wall's face";
      EXPECT_GT(behind, 4);
    }
  }
}

TEST_F(TankCameraRigTest, TheAimPointIsWhatLiesUnderTheScreensCentre) {
  Tank t = MakeTank();
  tank::TankCameraRig& rig = Rig(t);
  rig.ResetBehindTarget();
  rig.SetAim(0, -12);  // looking down past the tank's front
  rig.Refresh();
  const Vector3 eye = rig.transform().position();
  EXPECT_NEAR(rig.aimPoint().y, 0, 0.05f) << "on the ground";
  EXPECT_NEAR(rig.aimPoint().z - eye.z, eye.y / std::tan(12 * kDeg2Rad), 0.1f);

  GameObject& box = world.CreateObject("box");
  box.transform().SetPosition({0, 5, 40});
  box.AddComponent<BoxCollider>().size = {10, 10, 1};
  Steps(1);
  rig.SetAim(0, 0);
  rig.Refresh();
  // The box is 1 m thick around z = 40, so the level sight line meets its near face at 39.5.
  EXPECT_NEAR(rig.aimPoint().z, 39.5f, 0.05f);
  rig.SetAim(180, 0);
  rig.Refresh();
  // Turned away from the box and level, the view meets nothing, so the aim point lies at aimRange
  // from the camera.
  EXPECT_NEAR(Vector3::Distance(rig.aimPoint(), rig.transform().position()), rig.aimRange, 0.1f);
}

}  // namespace
}  // namespace velorand::testing
