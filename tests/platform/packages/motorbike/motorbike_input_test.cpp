/*
 * Checks that key presses and on-screen buttons reach the bike's input fields through the panel,
 * and that switching the panel off clears them. The test feeds fake presses in, steps the world so
 * the panel can pass them on, then reads the bike's fields.
 */
#include <gtest/gtest.h>

#include "motorbike_fixture.h"
#include "platform/input/bindings.h"
#include "platform/input/input.h"
#include "platform/packages/motorbike/motorbike_input.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

namespace velorand::testing {
namespace {

class MotorbikeInputTest : public MotorbikeTest {
 protected:
  // Bindings and input state are reached through static accessors, so both are put in a known
  // state here, and the destructor releases any key a failed test left held.
  MotorbikeInputTest() {
    input::Bindings::Current().ResetToDefaults();
    Input::State().Reset();
  }
  ~MotorbikeInputTest() override { Input::State().Reset(); }
};

TEST_F(MotorbikeInputTest, KeysAndPanelButtonsRideTheBikeAndDisablingLetsGoOfEverything) {
  motorbike::MotorbikeController& bike = Bike();
  GameObject& canvas = ui::CreateCanvas(world, "Canvas");
  motorbike::MotorbikeInput& panel = motorbike::CreateMotorbikePanel(canvas);
  panel.bike = &bike;
  Steps(1);
  EXPECT_FALSE(panel.panel->activeSelf()) << "hidden until the bike is ridden";
  panel.SetEnabled(true);
  EXPECT_TRUE(panel.panel->activeSelf());

  struct Case {
    const char* key;
    float throttle, brake, steer, rearBrake;
  };
  const Case cases[] = {
      {"W", 1, 0, 0, 0}, {"S", 0, 1, 0, 0}, {"D", 0, 0, 1, 0}, {"A", 0, 0, -1, 0}, {"Space", 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Input::State().SetKey(c.key, true);
    Steps(30);  // the movement axes ease in
    EXPECT_NEAR(bike.throttleInput, c.throttle, 0.05f);
    EXPECT_NEAR(bike.brakeInput, c.brake, 0.05f);
    EXPECT_NEAR(bike.steerInput, c.steer, 0.05f);
    EXPECT_NEAR(bike.rearBrakeInput, c.rearBrake, 0.05f);
    // Releasing the key and waiting 0.6 s lets the axes ease back, so A does not start from what D
    // left behind.
    Input::State().SetKey(c.key, false);
    Steps(30);
  }

  // The on-screen buttons: gas with a lean to the left, then the panel switched off while held.
  panel.gasButton->onPointerDown.Invoke();
  // Buttons give their full value after one step, unlike the eased keys.
  panel.leftButton->onPointerDown.Invoke();
  Steps(1);
  EXPECT_EQ(bike.throttleInput, 1);
  EXPECT_EQ(bike.steerInput, -1);
  panel.SetEnabled(false);
  // No step runs in between, so disabling must itself zero the fields.
  EXPECT_EQ(bike.throttleInput, 0);
  EXPECT_EQ(bike.steerInput, 0);
  EXPECT_FALSE(panel.panel->activeSelf());
  panel.SetEnabled(true);
  Steps(1);
  EXPECT_EQ(bike.throttleInput, 0) << "a press the panel lost while away is not held on";
}

}  // namespace
}  // namespace velorand::testing
