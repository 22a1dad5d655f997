// The slots that wire the vehicles still to come: a root with its controllers handed to the slot
// comes out with its approach zone, enter and exit buttons and screen, and rides like the others.
#include "content/scenes/city_vehicles.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/vehicles/vehicle_fixture.h"

namespace velorand::content {
namespace {

using testing::StandInController;

class CityVehicleSlotsTest : public testing::VehicleWorld {};

TEST_F(CityVehicleSlotsTest, AWiredVehicleShowsItsButtonAndRidesWithItsControllers) {
  struct Case {
    const char* name;
    const char* enterButton;
    const char* exitButton;
    // The fixture is passed in because the motorbike's wiring also needs a component on the
    // player, not just on the vehicle.
    std::function<game::EnterExitVehicle&(CityVehicleSlotsTest&, World&, GameObject&, Component&)> wire;
  };
  const Case cases[] = {
      {"motorbike", "MotorbikeEnterButton", "MotorbikeExitButton",
       [](CityVehicleSlotsTest& t, World& w, GameObject& root,
          Component& controller) -> game::EnterExitVehicle& {
         // The rider controller sits on the player's root and stays there through the later cases,
         // disabled before it is wired.
         auto& rider = t.pc.root->AddComponent<StandInController>();
         rider.SetEnabled(false);
         return WireMotorbike(w, root, &controller, &rider, {});
       }},
      {"tank", "ChoperEnterButton", "TankExitButton",
       [](CityVehicleSlotsTest& t, World& w, GameObject& root,
          Component& controller) -> game::EnterExitVehicle& {
         auto& gun = root.AddComponent<StandInController>();
         gun.SetEnabled(false);
         GameObject& camera = w.CreateObject("TankCamera");
         camera.SetActive(false);
         return WireTank(w, root, &gun, &controller, &camera, {});
       }},
      {"airplane", "PilotEnterButton", "PilotExitButton",
       [](CityVehicleSlotsTest& t, World& w, GameObject& root, Component& controller)
           -> game::EnterExitVehicle& { return WireAirplane(w, root, &controller, {}); }},
  };
  float x = -60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Steps x before use, so the bodies stand at -20, 20 and 60, each 40 m from the next and clear
    // of its neighbour's approach zone.
    GameObject& root = Body(c.name, {x += 40, 0.02f, 30}, 0);
    auto& controller = root.AddComponent<StandInController>();
    // Starts disabled, so finding it enabled after the enter button is pressed shows that getting
    // in switched it on.
    controller.SetEnabled(false);
    game::EnterExitVehicle& v = c.wire(*this, world, root, controller);
    RunFor(0.3f);
    // The point is in the vehicle's own space, 1.7 m to its left and 0.5 m ahead of its origin.
    Stand(root.transform().TransformPoint({-1.7f, 0, 0.5f}));
    RunFor(0.3f);
    GameObject* enter = world.Find(c.enterButton);
    ASSERT_NE(enter, nullptr) << "the enter button shows beside the vehicle";
    enter->GetComponent<game::VehicleButton>()->Press();
    // No frame runs between the press and these checks, so getting in must take effect within the
    // press itself. The same holds for getting out below.
    ASSERT_TRUE(v.occupied());
    EXPECT_TRUE(controller.enabled());
    GameObject* exit = world.Find(c.exitButton);
    ASSERT_NE(exit, nullptr) << "the exit button shows on the vehicle's screen";
    exit->GetComponent<game::VehicleButton>()->Press();
    EXPECT_FALSE(v.occupied());
    EXPECT_FALSE(controller.enabled());
    // The character must be left without a parent, or it would move along with the vehicle.
    EXPECT_EQ(pc.root->transform().parent(), nullptr);
    RunFor(0.2f);
    // Takes the character 130 m back from the row of vehicles at z = 30, so the next case starts
    // outside this one's approach zone.
    Stand({0, 0.02f, -100});
    RunFor(0.3f);
  }
}

}  // namespace
}  // namespace velorand::content
