/*
 * Builds the garage and the city without a window and plays them through their named buttons,
 * checking the screen, the cars and the stored preferences. Open() loads a scene and steps it a
 * few frames; the city tests then run 2.2 s more before they touch anything. Preferences outlive a
 * scene change within a test, which is how a car chosen in the garage reaches the city. The last
 * test presses random garage buttons and checks rules that must hold on whatever screen results.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "content/scenes/scene_registry.h"
#include "game/customization/customizeation_v3.h"
#include "game/garage/car_selection.h"
#include "game/garage/garage_cameras.h"
#include "game/shell/data.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/traffic/traffic_registry.h"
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
  // Loads no scene, so a test can write preferences, such as which cars are owned, before the
  // scene that reads them is built.
  GameScenesTest() {
    RegisterScenes(world.scenes());
    world.System<ui::EventSystem>().readInput = false;
  }
  // May be called more than once in a test, as when going from the garage to the city; look
  // objects up again afterwards instead of keeping pointers from the scene before.
  void Open(const char* scene) {
    world.scenes().LoadScene(scene);
    Step(1, 0.0f);
    Step(2);
  }
  // True only for an object that exists and is not hidden, since Find gives null in both other
  // cases.
  bool Shown(const char* name) { return world.Find(name) != nullptr; }

  prefs::PreferenceStore store;
};

// One continuous visit in which each part builds on the last: buy car 0, browse round to car 1 and
// fail to buy it, return to drive and park car 0, then open and leave the car list.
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

  // With 25 cars, stepping back from 0 wraps to 24; the two Next presses after that go through 0
  // to 1.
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
  // Neither browsing to car 1 nor failing to buy it may move the stored selection.
  EXPECT_EQ(game::DATA::GetInt("CAR_Selected"), 0);

  ClickObject(world, "Close");
  ClickObject(world, "Previous");  // back to car 0, which is owned
  RunFor(0.7f);
  ClickObject(world, "Drive");
  car::CarController* shown = selection->_spawnedVehicles[0].get();
  GameObject& driver = *shown->gameObject().GetComponent<game::Customizeation_V3>()->DriverModel;
  EXPECT_TRUE(shown->canControl);
  EXPECT_TRUE(shown->engineRunning);
  EXPECT_TRUE(driver.activeSelf()) << "someone drives the car round the garage";
  ClickObject(world, "Park");
  EXPECT_FALSE(shown->canControl);
  EXPECT_FALSE(shown->engineRunning);
  EXPECT_FALSE(driver.activeSelf()) << "and gets out when it is parked";
  ClickObject(world, "CarShop");
  Step();
  EXPECT_TRUE(Shown("CarBuyHandlingPanel"));
  ClickObject(world, "BackToMainMenu");
  Step();
  EXPECT_FALSE(Shown("CarBuyHandlingPanel"));
  EXPECT_EQ(selection->selectedIndex, 0) << "leaving the list shows the selected car again";
}

TEST_F(GameScenesTest, TheGaragesTuningPanelKeepsShutTheCategoriesAModelCannotTake) {
  struct Case {
    int car;
    bool spoiler, exhaust;  // the spoiler, spoiler colour and roof categories; the exhaust's
  };
  const Case cases[] = {
      {13, false, true}, {21, false, true}, {23, true, false}, {24, false, true}, {0, true, true}};
  // Ownership is stored before the garage opens because the customise button is offered for owned
  // cars only.
  for (const Case& c : cases)
    game::DATA::SetBool("CAR_" + std::to_string(c.car), true);
  Open("Garage");
  auto* selection = world.FindObjectOfType<game::CarSelectionV3>();
  ASSERT_NE(selection, nullptr);
  for (const Case& c : cases) {
    const std::string car = "car " + std::to_string(c.car);
    selection->SelectCarFromList(c.car);
    RunFor(0.7f);
    ASSERT_TRUE(ClickObject(world, "CustomizeVehicle")) << car;
    RunFor(3);  // the camera reaches the orbit
    const std::pair<const char*, bool> categories[] = {
        {"Spoiler", c.spoiler}, {"SpoilerColor", c.spoiler}, {"Roof", c.spoiler}, {"Egzoz", c.exhaust}};
    for (auto [name, opens] : categories) {
      const std::string category = std::string("Category") + name;
      GameObject* button = world.Find(category);
      // A category the model cannot take keeps its button, drawn at 0.3 opacity; only its panel
      // refuses to open. For car 23 that is Egzoz alone.
      ASSERT_NE(button, nullptr) << car << " " << name;
      auto* icon = button->transform().Find("Icon")->gameObject().GetComponent<ui::Image>();
      auto* label = button->transform().Find("Name")->gameObject().GetComponent<ui::Label>();
      EXPECT_FLOAT_EQ(icon->color.a, opens ? 1.0f : 0.3f) << car << " " << name;
      EXPECT_FLOAT_EQ(label->color.a, opens ? 1.0f : 0.3f) << car << " " << name;
      ClickObject(world, category);
      Step();
      EXPECT_EQ(Shown((std::string(name) + "Panel").c_str()), opens) << car << " " << name;
      // Back is clicked only after a panel has opened; a shut category leaves the list where it
      // was.
      if (opens) ClickObject(world, "BackToButtons");
      Step();
    }
    // Each round ends back at the garage position, with time for the camera to arrive, so that the
    // next car can be selected from there.
    ClickObject(world, "BackToGaragePos");
    RunFor(3);
  }
}

// Pausing must take control from the car and continuing must give it back, so canControl is
// checked on both sides along with the panel.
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
  // The spaces around the nought keep a distance such as 10 or 105 from matching.
  EXPECT_NE(where->GetComponent<ui::Label>()->text.find(" 0 "), std::string::npos);
}

// Escape steps back out of the customisation panel one level at a time, and pauses the game only once
// the panel is closed.
TEST_F(GameScenesTest, EscapeStepsBackOutOfTheCustomisationPanelBeforeItPauses) {
  // Clears keys left down earlier, so that the first Escape counts as a new press.
  Input::State().Reset();
  Open("City_v2");
  RunFor(2.2f);
  ClickObject(world, "StartTheGame");
  ClickObject(world, "OkIAgree");
  Step();
  // Each call is one press and should undo one level: first the ring panel, then the whole
  // customization panel, and only the third opens the pause panel.
  auto escape = [&] {
    Input::State().SetKey("Escape", true);
    Step();
    Input::State().SetKey("Escape", false);
    Input::State().BeginFrame(0);  // the press lasts one frame
    RunFor(0.3f);                  // the panel's buttons come back after a moment
  };
  ClickObject(world, "CustomizeButton");
  Step();
  ClickObject(world, "CategoryRing");
  Step();
  ASSERT_TRUE(Shown("RingPanel"));
  escape();
  EXPECT_FALSE(Shown("RingPanel"));
  EXPECT_TRUE(Shown("CustomizeButtons")) << "back to the list of categories";
  EXPECT_FALSE(Shown("StopGamePanel"));
  escape();
  EXPECT_FALSE(Shown("CustomizePanel"));
  EXPECT_TRUE(Shown("StopGameButton")) << "the driving screen's buttons are back";
  EXPECT_FALSE(Shown("StopGamePanel"));
  escape();
  EXPECT_TRUE(Shown("StopGamePanel")) << "with nothing left to close, Escape pauses";
}

// On foot the driving screen's gauges go, the fuel gauge of the city's services among them (it is
// built after the walking character), and they come back with the car.
TEST_F(GameScenesTest, TheDrivingGaugesHideOnFootAndComeBackInTheCar) {
  Open("City_v2");
  RunFor(2.2f);
  auto* manager = world.FindObjectOfType<car::CarEnterExitManager>();
  ASSERT_NE(manager, nullptr);
  const char* gauges[] = {"Speedometer", "FuelGauge"};
  for (const char* g : gauges)
    EXPECT_TRUE(Shown(g)) << g;
  // Asserted because a refused exit would leave the gauges showing for a reason that has nothing
  // to do with hiding them.
  ASSERT_TRUE(manager->GetOut());
  Step();
  for (const char* g : gauges)
    EXPECT_FALSE(Shown(g)) << g << " on foot";
  ASSERT_TRUE(manager->GetIn());
  Step();
  for (const char* g : gauges)
    EXPECT_TRUE(Shown(g)) << g << " back in the car";
}

// The city's painted slow zones are where the road graph makes traffic brake: each covers every lane
// of its street, both ways, for the length of its markings.
TEST_F(GameScenesTest, EachPaintedSlowZoneIsABrakeStretchOfEveryLaneOfItsStreet) {
  Open("City_v2");
  auto graph = world.System<traffic::TrafficRegistry>().graph;
  ASSERT_NE(graph, nullptr);
  GameObject* zones = world.Find("BrakeZones");
  ASSERT_NE(zones, nullptr);
  // Counts the zones by the name of their markings; other children of the object add nothing. At
  // least one is required, or the comparison at the end could pass with 0 on both sides.
  int painted = 0;
  for (int i = 0; i < zones->transform().childCount(); ++i)
    painted += zones->transform().GetChild(i)->gameObject().name == "SlowMarkings";
  ASSERT_GT(painted, 0);
  int braked = 0;
  for (const traffic::Lane& lane : graph->lanes()) {
    if (lane.brakes.empty()) continue;
    ++braked;
    ASSERT_EQ(lane.brakes.size(), 1u);
    // The stretch is 10 shorter than a block, the same for each braked lane.
    EXPECT_NEAR(lane.brakes[0].to - lane.brakes[0].from, graph->layout().blockSize - 10, 0.01f);
    EXPECT_EQ(lane.brakes[0].torque, 100);
  }
  // Two directions times the lanes in each: three painted zones with two lanes each way would need
  // 12 braked lanes, so a zone that misses a lane or covers one too many shows up here.
  EXPECT_EQ(braked, painted * 2 * graph->layout().lanesPerDirection);
}

TEST_F(GameScenesTest, OnlyTheWalkingCharacterSitsInThePlayersCar) {
  Open("City_v2");
  RunFor(2.2f);
  auto* manager = world.FindObjectOfType<car::CarEnterExitManager>();
  ASSERT_NE(manager, nullptr);
  // The test means something only if the character starts seated, so this is required before
  // looking for a second driver.
  ASSERT_TRUE(manager->inCar);
  auto* look = manager->car->gameObject().GetComponent<game::Customizeation_V3>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(look->DriverModel);
  // Unlike in the garage, where Drive shows this model, in the city it stays hidden both with the
  // character in the car and after getting out.
  EXPECT_FALSE(look->DriverModel->activeInHierarchy()) << "no second driver beside the seated character";
  ASSERT_TRUE(manager->GetOut());
  Step();
  EXPECT_FALSE(look->DriverModel->activeInHierarchy()) << "nobody is left at the wheel of the parked car";
}

// Follows the choice across the two scenes: StartGame turns the garage's car number into an index
// in the city's list and stores it, and the city then places the car of that index. Car 9 becomes
// index 13 and must appear as "13(Clone)" with a top speed of 185.
TEST_F(GameScenesTest, TheGaragesStartButtonDrivesTheGaragesCarInTheCity) {
  struct Case {
    int car;
    // The menu's models take 0 to 18, so the 30 of garage car 24 lies among those added after
    // them.
    int cityIndex;  // in the city's list: the menu's 19 models, then the garage cars it lacks
    float topSpeed;
  };
  for (const Case& c : {Case{0, 0, 155}, Case{9, 13, 185}, Case{24, 30, 350}}) {
    game::DATA::SetBool("CAR_" + std::to_string(c.car), true);
    game::DATA::SetInt("CAR_Selected", c.car);
    Open("Garage");
    ClickObject(world, "StartGame");
    // The default of -1 tells a key never written from a stored 0, which is the right answer for
    // car 0.
    EXPECT_EQ(prefs::PlayerPrefs::GetInt("CarSelectedByMenu", -1), c.cityIndex) << c.car;
    Open("City_v2");
    RunFor(2.2f);
    car::CarController* placed = car::CarSceneManager::Instance().activePlayerVehicle();
    ASSERT_NE(placed, nullptr) << c.car;
    EXPECT_EQ(placed->gameObject().name, std::to_string(c.cityIndex) + "(Clone)");
    EXPECT_FLOAT_EQ(placed->maxspeed, c.topSpeed) << c.car;
  }
}

// Random presses of every garage button (and Escape), as an impatient player makes them. Whenever
// the camera has settled, the screen is one consistent screen.
TEST_F(GameScenesTest, GarageSurvivesAClickStorm) {
  Input::State().Reset();
  world.System<input::InputSystem>();  // a key is down for one frame
  Open("Garage");
  auto* cameras = world.FindObjectOfType<game::CameraSwitch>();
  ASSERT_NE(cameras, nullptr);
  std::vector<std::string> names = {"Next",
                                    "Previous",
                                    "BuyVehicle",
                                    "CustomizeVehicle",
                                    "CarShop",
                                    "Drive",
                                    "Park",
                                    "AroundCar",
                                    "InteriorView",
                                    "Character",
                                    "BackToGaragePos",
                                    "TakeScreenShot",
                                    "OnOrOffTaq",
                                    "BackToMainMenu",
                                    "AroundCarFromList",
                                    "Yes",
                                    "No",
                                    "Close",
                                    "GoToBehindCar",
                                    "GoToSideCar",
                                    "GoToFrontCar",
                                    "GoToSideFrontCar"};
  // Adds every fourth button of the car list, from 0 to 24, seven in all.
  for (int k = 0; k < 25; k += 4)
    names.push_back("CarButton" + std::to_string(k));
  // A fixed seed repeats the same random numbers on each run, so a failure can be reproduced.
  std::mt19937 rng(20261230);
  auto shown = [&](const std::string& name) { return Shown(name.c_str()); };
  std::vector<std::string> recent;  // the last presses, for the message
  auto trail = [&] {
    std::string t;
    // Keeps the last 80 presses. The size is compared before subtracting because it is unsigned
    // and would wrap round on a shorter list.
    for (size_t i = recent.size() > 80 ? recent.size() - 80 : 0; i < recent.size(); ++i)
      t += recent[i] + " ";
    return t;
  };
  // Waits for the camera to settle and then tests rules that do not depend on which buttons were
  // pressed: in the garage state exactly one of the bottom bar and the car list is shown; in other
  // states neither is, and there is a button to go back.
  auto check = [&](int click) {
    RunFor(3);  // every approach arrives
    const bool list = shown("CarBuyHandlingPanel"), down = shown("DownPanel");
    if (cameras->cameraState == game::CameraSwitch::CameraState::Garage) {
      EXPECT_NE(list, down) << "the bottom bar or the car list, never both or neither; after " << trail();
      if (!list) {
        EXPECT_EQ(shown("Viewpoints"), down) << trail();
      }
    } else {
      EXPECT_FALSE(list) << click;
      EXPECT_FALSE(down) << click;
      EXPECT_TRUE(shown("BackToGaragePos")) << click;
    }
    // The car list and the two dialogs exclude one another, so at most one of the three may be up.
    int modals = 0;
    for (const char* m : {"CarBuyHandlingPanel", "ConfirmDialog", "NotEnough"})
      modals += Shown(m) ? 1 : 0;
    EXPECT_LE(modals, 1) << click;
  };
  for (int click = 0; click < 400; ++click) {
    // About one press in ten is Escape; the others pick among the buttons on screen at that
    // moment.
    if (rng() % 10 == 0) {
      recent.push_back("Escape");
      Input::State().SetKey("Escape", true);
      Step();
      Input::State().SetKey("Escape", false);
    } else {
      std::vector<std::string> candidates;
      for (const std::string& n : names)
        if (shown(n)) candidates.push_back(n);
      if (candidates.empty()) {  // mid-flight: the next viewpoint's buttons are not there yet
        // Waits in a row are recorded once, so they do not push real presses out of the trail.
        if (recent.empty() || recent.back() != "(wait)") recent.push_back("(wait)");
        Step(10);
        // A wait uses up one of the 400 rounds and also skips the check below, even if this round
        // was due one.
        continue;
      }
      recent.push_back(candidates[rng() % candidates.size()]);
      ClickObject(world, recent.back());
    }
    // Between 0 and 39 steps, so the next press may come at once or while the camera is still
    // moving.
    Step(static_cast<int>(rng() % 40));
    // Due on rounds 24, 49 and so on up to 399, since each check costs 3 s of game time.
    if (click % 25 == 24) check(click);
    // Stops at the first failure, so that the trail in the message ends near the press that caused
    // it.
    if (HasFailure()) break;
  }
  // Looks at the final screen in any case, as the last rounds may have been waits that skipped
  // their check.
  check(400);
}

}  // namespace
}  // namespace velorand::content
