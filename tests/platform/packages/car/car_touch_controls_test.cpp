/*
 * Presses, holds and drags fingers on the on-screen driving controls and checks the throttle,
 * steering and boost that come out. Build creates the panel, then a test sends pointer events to
 * the middle of a named control and lets simulated time pass before reading the values. The
 * pointer id stands for a finger, so a press and its release carry the same one.
 */
#include <gtest/gtest.h>

#include "platform/packages/car/car_player_input.h"
#include "platform/packages/car/car_settings.h"
#include "platform/packages/car/car_touch_controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"
#include "support/world_fixture.h"

namespace velorand::car {
namespace {

class CarTouchControlsTest : public testing::WorldTest {
 protected:
  // Must run before a test uses controls, which is empty until then. With readInput off the
  // pointer events come from the test alone.
  void Build(MobileController kind) {
    world.System<CarSettings>().mobileController = kind;
    world.System<ui::EventSystem>().readInput = false;
    GameObject& canvas = ui::CreateCanvas(world, "HUD");
    controls = &CreateTouchDrivingPanel(canvas);
    controls->showWithoutTouch = true;
    Step(1);
  }
  // Lays the canvas out first so the rectangle is current. The control must be showing: Find gives
  // nothing for a hidden one and the result is used unchecked.
  Vector2 Centre(const char* name) {
    world.System<ui::UiSystem>().LayoutAll();
    return world.Find(name)->GetComponent<ui::RectTransform>()->screenRect().center();
  }

  Ref<CarTouchControls> controls;
};

TEST_F(CarTouchControlsTest, HeldPedalsAndButtonsDriveUntilReleased) {
  Build(MobileController::kTouchButtons);
  auto& events = world.System<ui::EventSystem>();
  events.PointerDown(Centre("Throttle"), 0);
  events.PointerDown(Centre("SteerRight"), 1);
  RunFor(0.5f);
  EXPECT_EQ(controls->throttle(), 1);
  EXPECT_FLOAT_EQ(controls->steer(), 1);
  events.PointerUp(Centre("Throttle"), 0);
  events.PointerUp(Centre("SteerRight"), 1);
  RunFor(0.5f);
  EXPECT_EQ(controls->throttle(), 0);
  EXPECT_FLOAT_EQ(controls->steer(), 0);
}

TEST_F(CarTouchControlsTest, NitroRunsOnItsChargeAndChargesAgain) {
  Build(MobileController::kTouchButtons);
  auto& events = world.System<ui::EventSystem>();
  events.PointerDown(Centre("Nitro"), 0);
  RunFor(2.0f);
  EXPECT_TRUE(controls->boosting());
  EXPECT_NEAR(controls->nitroCharge, 0.5f, 0.02f);
  // Two seconds used half the charge, so a full one lasts four; 2 + 2.2 = 4.2 s runs just past
  // empty.
  RunFor(2.2f);
  EXPECT_FALSE(controls->boosting()) << "an empty charge gives no boost";
  events.PointerUp(Centre("Nitro"), 0);
  // Refilling is three times slower than spending: 6 s bring back the half that 2 s used.
  RunFor(6.0f);
  EXPECT_NEAR(controls->nitroCharge, 0.5f, 0.02f);
}

TEST_F(CarTouchControlsTest, NitroDoesNothingWhileADragRaceRuns) {
  Build(MobileController::kTouchButtons);
  controls->drag = true;
  auto& events = world.System<ui::EventSystem>();
  events.PointerDown(Centre("Nitro"), 0);
  RunFor(1.0f);
  EXPECT_FALSE(controls->boosting());
  EXPECT_FLOAT_EQ(controls->nitroCharge, 1) << "no charge is spent on a blocked button";
  controls->drag = false;
  // The finger is still down, so clearing the flag starts the boost without a new press.
  Step(1);
  EXPECT_TRUE(controls->boosting());
  events.PointerUp(Centre("Nitro"), 0);
}

TEST_F(CarTouchControlsTest, SteeringWheelTurnsWithTheDragAndSpringsBack) {
  Build(MobileController::kSteeringWheel);
  EXPECT_FALSE(world.Find("SteerLeft")) << "buttons are hidden in steering-wheel mode";
  auto& events = world.System<ui::EventSystem>();
  Vector2 centre = Centre("SteeringWheel");
  events.PointerDown(centre + Vector2{0, 100}, 0);
  events.PointerMove(centre + Vector2{100, 0}, 0);  // a quarter turn clockwise
  Step(1);
  EXPECT_NEAR(controls->steer(), 90.0f / controls->wheelMaxAngle, 0.01f);
  events.PointerUp(centre + Vector2{100, 0}, 0);
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(controls->steer(), 0);
}

}  // namespace
}  // namespace velorand::car
