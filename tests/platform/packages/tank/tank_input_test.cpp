/*
 * Checks that the on-screen tank panel turns keys, buttons and mouse motion into throttle,
 * steering, aim and shots. The fixture wires one tank, a camera rig that aims its gun, and a panel
 * pointing at all three. Tests write to the shared input state or call the panel's widgets, step
 * the world so the input is consumed, then read the results from the drive, gun and rig. Each test
 * activates the panel itself before relying on it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/bindings.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/packages/tank/tank_camera_rig.h"
#include "platform/packages/tank/tank_input.h"
#include "platform/packages/tps/joystick.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"
#include "support/ui_clicks.h"
#include "tank_fixture.h"

namespace velorand::testing {
namespace {

class TankInputTest : public TankTest {
 protected:
  TankInputTest() {
    input::Bindings::Current().ResetToDefaults();
    Input::State().Reset();
    world.System<input::InputSystem>();  // moves the mouse's motion into each frame
    t = MakeTank();
    t.gun->shellTemplate = ShellTemplate();
    GameObject& cameraObject = world.CreateObject("camera");
    rig = &cameraObject.AddComponent<tank::TankCameraRig>();
    rig->target = &t.root();
    rig->ignore = t.body;
    t.gun->aim = rig;
    GameObject& canvas = ui::CreateCanvas(world, "Canvas");
    panel = &tank::CreateTankPanel(canvas);
    panel->tank = t.drive;
    panel->gun = t.gun;
    panel->rig = rig;
  }
  // The input state outlives the fixture, so a key left down by one test would still be held in
  // the next.
  ~TankInputTest() override { Input::State().Reset(); }

  Tank t{};
  tank::TankCameraRig* rig = nullptr;
  tank::TankInput* panel = nullptr;
};

TEST_F(TankInputTest, KeysDriveTheTracksAndTurnTheAim) {
  panel->gameObject().SetActive(true);
  struct Case {
    const char* key;
    float throttle, steer, yawPerSecond, pitchPerSecond;
  };
  const Case cases[] = {
      {"W", 1, 0, 0, 0},  {"S", -1, 0, 0, 0},  {"D", 0, 1, 0, 0},  {"A", 0, -1, 0, 0},
      {".", 0, 0, 50, 0}, {",", 0, 0, -50, 0}, {"T", 0, 0, 0, 25}, {"G", 0, 0, 0, -25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Aim accumulates while a key is held, so each row starts from zero.
    rig->SetAim(0, 0);
    Input::State().SetKey(c.key, true);
    Seconds(0.6f);  // the movement axes ease in
    EXPECT_NEAR(t.drive->throttle, c.throttle, 0.05f);
    EXPECT_NEAR(t.drive->steer, c.steer, 0.05f);
    EXPECT_NEAR(rig->aimYaw(), c.yawPerSecond * 0.6f, 1.5f);
    // T should reach 25 * 0.6 = 15 degrees. G would reach -15, but the expectation stops at
    // minPitch if that limit is higher.
    EXPECT_NEAR(rig->aimPitch(), std::max(c.pitchPerSecond * 0.6f, rig->minPitch), 1) << "within its range";
    Input::State().SetKey(c.key, false);
    // The released axes need time to ease back, or W's leftover throttle would carry into the S
    // row.
    Seconds(0.6f);
  }
}

TEST_F(TankInputTest, TheFireButtonFiresAndHidingThePanelLetsGoOfEverything) {
  panel->gameObject().SetActive(true);
  Steps(1);
  ASSERT_TRUE(ClickObject(world, "TankFire"));
  Steps(1);
  EXPECT_EQ(t.gun->shotsFired(), 1);

  // Driving, the turret button and the rotary gun all held as the panel goes away.
  Input::State().SetKey("W", true);
  panel->turretRightButton->onPointerDown.Invoke();
  panel->miniGunButton->onPointerDown.Invoke();
  Seconds(0.5f);
  EXPECT_GT(t.drive->throttle, 0.5f);
  EXPECT_TRUE(t.gun->coaxialTrigger);
  panel->gameObject().SetActive(false);
  // No step runs between hiding and these checks, so deactivation itself must clear the throttle
  // and trigger.
  EXPECT_EQ(t.drive->throttle, 0);
  EXPECT_FALSE(t.gun->coaxialTrigger);
  // W is released while the panel is hidden, but the turret button never gets its pointer-up. Any
  // later yaw would therefore come from that stale press.
  Input::State().SetKey("W", false);
  panel->gameObject().SetActive(true);
  const float yaw = rig->aimYaw();
  Seconds(0.5f);
  EXPECT_EQ(rig->aimYaw(), yaw) << "a press lost while the panel was away is not held on";
}

TEST_F(TankInputTest, TheMouseAimsButNotWhileItDragsTheDriveStick) {
  panel->gameObject().SetActive(true);
  Steps(1);
  struct Case {
    bool dragging;
    bool aims;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.dragging);
    rig->SetAim(0, 0);
    ui::PointerEventData press;
    if (c.dragging) panel->stick->OnPointerDown(press);
    for (int i = 0; i < 10; ++i) {
      Input::State().AddMouseMotion({10, 0});
      Steps(1);
    }
    // Ten steps of 10 units make 100, scaled by 0.1 to 10 times mouseDegreesPerUnit. While the
    // stick is held, the yaw must stay exactly zero.
    if (c.aims)
      EXPECT_NEAR(rig->aimYaw(), 10 * 10 * 0.1f * panel->mouseDegreesPerUnit, 0.5f);
    else
      EXPECT_EQ(rig->aimYaw(), 0);
    if (c.dragging) panel->stick->OnPointerUp(press);
  }
}

TEST_F(TankInputTest, WithTheControllersOffThePanelDrivesAndFiresNothing) {
  // Only the controllers are disabled. The panel stays active and sees both held keys, so it must
  // respect their enabled state.
  t.drive->SetEnabled(false);
  t.gun->SetEnabled(false);
  panel->gameObject().SetActive(true);
  Input::State().SetKey("W", true);
  Input::State().SetKey("Left Ctrl", true);
  Seconds(0.5f);
  EXPECT_EQ(t.drive->throttle, 0);
  EXPECT_EQ(t.gun->shotsFired(), 0);
}

}  // namespace
}  // namespace velorand::testing
