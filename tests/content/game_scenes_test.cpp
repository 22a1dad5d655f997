#include <gtest/gtest.h>

#include "content/scenes/scene_registry.h"
#include "game/garage/car_selection.h"
#include "game/shell/data.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/graphic.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

using velorand::testing::ClickObject;

// The game's real scenes, built headless and played through their buttons.
class GameScenesTest : public velorand::testing::WorldTest {
 protected:
  GameScenesTest() {
    RegisterScenes(world.scenes());
    world.System<ui::EventSystem>().readInput = false;
  }
  void Open(const char* scene) {
    world.scenes().LoadScene(scene);
    Step(1, 0.0f);
    Step(2);
  }
  bool Shown(const char* name) { return world.Find(name) != nullptr; }

  prefs::PreferenceStore store;
};

TEST_F(GameScenesTest, GarageBuysBrowsesAndListsThroughItsButtons) {
  Open("Garage");
  auto* selection = world.FindObjectOfType<game::CarSelectionV3>();
  ASSERT_NE(selection, nullptr);
  ASSERT_EQ(selection->_spawnedVehicles.size(), 25u);
  EXPECT_TRUE(Shown("BuyVehicle")) << "car 0 is for sale on a fresh install";

  ClickObject(world, "BuyVehicle");
  Step();
  EXPECT_TRUE(Shown("ConfirmDialog"));
  ClickObject(world, "Yes");
  Step();
  EXPECT_TRUE(game::DATA::GetBool("CAR_0")) << "car 0 costs nothing";
  EXPECT_FALSE(Shown("BuyVehicle"));
  EXPECT_TRUE(Shown("StartGame"));

  ClickObject(world, "Previous");
  RunFor(0.7f);
  EXPECT_EQ(selection->selectedIndex, 24);
  ClickObject(world, "Next");
  ClickObject(world, "Next");
  RunFor(0.7f);
  EXPECT_EQ(selection->selectedIndex, 1);
  ClickObject(world, "BuyVehicle");
  Step();
  ClickObject(world, "Yes");
  Step();
  EXPECT_TRUE(Shown("NotEnough")) << "car 1 costs 15,000 and the bank is empty";
  EXPECT_FALSE(game::DATA::GetBool("CAR_1"));
  EXPECT_EQ(game::DATA::GetInt("CAR_Selected"), 0);

  ClickObject(world, "Close");
  ClickObject(world, "Previous");  // back to car 0, which is owned
  RunFor(0.7f);
  ClickObject(world, "Drive");
  car::CarController* shown = selection->_spawnedVehicles[0].get();
  EXPECT_TRUE(shown->canControl);
  EXPECT_TRUE(shown->engineRunning);
  ClickObject(world, "Park");
  EXPECT_FALSE(shown->canControl);
  EXPECT_FALSE(shown->engineRunning);
  ClickObject(world, "CarShop");
  Step();
  EXPECT_TRUE(Shown("CarBuyHandlingPanel"));
  ClickObject(world, "BackToMainMenu");
  Step();
  EXPECT_FALSE(Shown("CarBuyHandlingPanel"));
  EXPECT_EQ(selection->selectedIndex, 0) << "leaving the list shows the selected car again";
}

TEST_F(GameScenesTest, CityPausesContinuesAndFindsTheCar) {
  Open("City_v2");
  RunFor(2.2f);  // the cover lifts and the session knows the car
  ClickObject(world, "StartTheGame");
  ClickObject(world, "OkIAgree");
  Step();
  car::CarController* car = car::CarSceneManager::Instance().activePlayerVehicle();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->gameObject().name, "9(Clone)") << "the menu's default model";

  ClickObject(world, "StopGameButton");
  Step();
  EXPECT_TRUE(Shown("StopGamePanel"));
  EXPECT_FALSE(car->canControl);
  ClickObject(world, "ContinueGameButton");
  Step();
  EXPECT_FALSE(Shown("StopGamePanel"));
  EXPECT_TRUE(car->canControl);

  ClickObject(world, "WhereIsMyCarButton");
  Step();
  // The walking character sits in the car: the panel tells the distance from it, nought metres.
  EXPECT_TRUE(Shown("WhereIsMyCarPanel"));
  GameObject* where = world.Find("WhereIS");
  ASSERT_NE(where, nullptr);
  EXPECT_NE(where->GetComponent<ui::Label>()->text.find(" 0 "), std::string::npos);
}

}  // namespace
}  // namespace velorand::content
