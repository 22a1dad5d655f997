/*
 * Checks that the seat toggle keeps the player in a car that is moving faster than the manager's
 * exit limit, and shows the given notice instead of letting them out.
 */
#include "game/city/seat_toggle.h"

#include <gtest/gtest.h>

#include "city_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/toast.h"

namespace velorand::game {
namespace {

using SeatToggleTest = CityTest;

TEST_F(SeatToggleTest, AMovingCarKeepsThePlayerInAndSaysToStopFirst) {
  PlayerCar();
  GameObject& character = world.CreateObject("Character");
  auto& manager = world.CreateObject("CarEnterExit").AddComponent<car::CarEnterExitManager>();
  manager.player = &character;
  manager.SeatIn(*car);
  Step(2);
  car->throttleInput = 1;
  RunFor(3);
  ASSERT_GT(car->speed, manager.maxExitSpeed);
  ToggleSeat(manager, "stop first");
  EXPECT_TRUE(manager.inCar);
  EXPECT_EQ(ui::Toast::Showing(), "stop first");

  car->throttleInput = 0;
  RunFor(5);  // the notice goes meanwhile
  // Clears the velocity directly instead of relying on the car to coast down; the steps after it
  // let the car's speed reading drop below the limit before it is checked.
  car->gameObject().GetComponent<Rigidbody>()->SetVelocity({});
  Step(3);
  ASSERT_LT(car->speed, manager.maxExitSpeed);
  ToggleSeat(manager, "stop first");
  EXPECT_FALSE(manager.inCar) << "stopped: out it is";
  EXPECT_EQ(ui::Toast::Showing(), "");
}

}  // namespace
}  // namespace velorand::game
