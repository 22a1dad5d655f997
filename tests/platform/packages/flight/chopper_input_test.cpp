/*
 * Sets keys and fires a panel button, then checks the four control values that the input panel
 * writes into a helicopter. The panel needs its vehicle assigned and has to be enabled before
 * input counts. Key state and bindings are shared by the whole process, so the fixture resets both
 * before a test and clears the keys after it.
 */
#include <gtest/gtest.h>

#include "flight_fixture.h"
#include "platform/input/bindings.h"
#include "platform/input/input.h"
#include "platform/packages/flight/chopper_input.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

namespace velorand::testing {
namespace {

class ChopperInputTest : public FlightTest {
 protected:
  ChopperInputTest() {
    input::Bindings::Current().ResetToDefaults();
    Input::State().Reset();
  }
  ~ChopperInputTest() override { Input::State().Reset(); }
};

TEST_F(ChopperInputTest, KeysAndPanelButtonsFlyTheVehicleAndDisablingCentresIt) {
  flight::HelicopterController& heli = Helicopter();
  GameObject& canvas = ui::CreateCanvas(world, "Canvas");
  flight::ChopperInput& panel = flight::CreateChopperPanel(canvas);
  panel.vehicle = &heli;
  Steps(1);
  EXPECT_FALSE(panel.panel->activeSelf()) << "hidden until a vehicle is entered";
  panel.SetEnabled(true);
  EXPECT_TRUE(panel.panel->activeSelf());

  struct Case {
    const char* key;
    flight::FlightControls wanted;
  };
  // Values run collective, yaw, pitch, roll. All four are compared for each key, so a key that
  // also moves a second axis fails.
  const Case cases[] = {
      {"R", {1, 0, 0, 0}},  {"V", {-1, 0, 0, 0}}, {"X", {0, 1, 0, 0}},
      {"Z", {0, -1, 0, 0}}, {"W", {0, 0, 1, 0}},  {"D", {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Input::State().SetKey(c.key, true);
    Steps(30);  // the movement axes ease in
    EXPECT_NEAR(heli.controls.collective, c.wanted.collective, 0.05f);
    EXPECT_NEAR(heli.controls.yaw, c.wanted.yaw, 0.05f);
    EXPECT_NEAR(heli.controls.pitch, c.wanted.pitch, 0.05f);
    EXPECT_NEAR(heli.controls.roll, c.wanted.roll, 0.05f);
    Input::State().SetKey(c.key, false);
    // Another 0.6 s (30 steps of 0.02 s) lets the axis ease back, or W's pitch would still show
    // while D is checked.
    Steps(30);
  }

  // The on-screen up button held, then the panel switched off while it is still held.
  panel.upButton->onPointerDown.Invoke();
  Steps(1);
  EXPECT_EQ(heli.controls.collective, 1);
  panel.SetEnabled(false);
  // Read without a step in between: disabling must zero the vehicle's controls itself, since a
  // disabled panel may get no further update to do it.
  EXPECT_EQ(heli.controls.collective, 0);
  EXPECT_FALSE(panel.panel->activeSelf());
  panel.SetEnabled(true);
  Steps(1);
  EXPECT_EQ(heli.controls.collective, 0) << "a press the panel lost while away is not held on";
}

}  // namespace
}  // namespace velorand::testing
