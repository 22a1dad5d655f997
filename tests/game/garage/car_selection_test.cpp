/*
 * Checks the garage's car picker, the confirmation dialog in front of its purchase and the
 * separate car menu of the city. Build creates a garage of 25 cars with all the widgets the picker
 * needs, and the tests then browse, buy or drive and compare the widgets, the car on show and the
 * stored keys. A car is owned when the boolean "CAR_" plus its number is set, and CAR_Selected
 * holds the chosen one. Stored state that the picker should find at its start has to be written
 * before Build, which ends by starting it.
 */
#include <gtest/gtest.h>

#include "game/garage/car_selection.h"
#include "game/garage/confirm_purchase_item.h"
#include "game/shell/data.h"
#include "platform/packages/car/car_builder.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

// A garage of 25 cars whose top speeds are 100 + 10 * number, with the panel's widgets.
class CarSelectionTest : public testing::WorldTest {
 protected:
  // Prices are matched to cars by position, and cars beyond the end of the list cost "10,000".
  // Build({"0"}) therefore makes only car 0 free.
  void Build(std::vector<std::string> prices = {}) {
    GameObject& canvas = ui::CreateCanvas(world, "GarageUI");
    GameObject& spot = world.CreateObject("SpawnPosition");
    auto& s = world.CreateObject("CarSelection").AddComponent<CarSelectionV3>();
    for (int i = 0; i < 25; ++i) {
      car::CarDefinition d;
      // The speeds run from 100 to 340, which fits the 0 to 400 range of the speed slider below.
      d.maxspeed = 100 + 10.0f * i;
      // The callback adds to the car's root and captures i by value, because the loop variable may
      // be gone when a template is instantiated. Only car 13 gets a roof bar and the controller
      // that holds it.
      s.spawnableVehicles.push_back(
          car::MakeCarTemplate(std::to_string(i), d, [i](GameObject& root, car::CarController&) {
            if (i == 13) {
              GameObject& bar = root.world().CreateObject("Taq", &root.transform());
              root.AddComponent<TaqController>().Taq = &bar;
            }
          }));
      s.CarNames.push_back("ماشین " + std::to_string(i));
      s.CarPrices.push_back(i < static_cast<int>(prices.size()) ? prices[i] : "10,000");
    }
    s.spawnPosition = &spot.transform();
    auto widget = [&](const char* name) { return &ui::CreateUiObject(canvas, name); };
    s.BuyVehicle = widget("Buy");
    s.CustomizeVehicle = widget("Customize");
    s.StartGame = widget("Start");
    s.NotEnough = widget("NotEnough");
    s.NotEnough->SetActive(false);
    s.SpoilerBtn = &ui::CreateButton(canvas, "SpoilerBtn", "");
    s.RoofBtn = &ui::CreateButton(canvas, "RoofBtn", "");
    s.SpoilerColorBtn = &ui::CreateButton(canvas, "SpoilerColorBtn", "");
    s.EgzozBtn = &ui::CreateButton(canvas, "EgzozBtn", "");
    s.SpoilerImage = &ui::CreateImage(canvas, "SpoilerImage", Color::White());
    s.EgzozImage = &ui::CreateImage(canvas, "EgzozImage", Color::White());
    s.OnOrOffTaq = &ui::CreateButton(canvas, "OnOrOffTaq", "");
    s.SpeedKm = &ui::CreateLabel(canvas, "SpeedKm", "");
    s.SpeedPerformance = &ui::CreateSlider(canvas, "Speed", 0, 400, 0);
    GameObject& list = ui::CreateUiObject(canvas, "CarListContiner");
    // One button for each car, in car order. The picker fills its own CarButtons from this
    // container, so the position here decides which car a button stands for.
    for (int i = 0; i < 25; ++i)
      ui::CreateButton(list, "CarButton" + std::to_string(i), "");
    s.CarListContiner = &list;
    selection = &s;
    Step(1, 0.0f);
  }

  // Finds the active car among those spawned, skipping empty entries, and returns null if none is
  // active. It uses EXPECT because gtest's ASSERT macros work only in functions that return void.
  car::CarController* OnShow() {
    car::CarController* shown = nullptr;
    for (auto& c : selection->_spawnedVehicles)
      if (c && c->gameObject().activeSelf()) {
        EXPECT_EQ(shown, nullptr) << "exactly one car is on show";
        shown = c.get();
      }
    return shown;
  }

  prefs::PreferenceStore store;
  Ref<CarSelectionV3> selection;
};

// No bank has been stored, so it reads 0, and that covers a price of "0".
TEST_F(CarSelectionTest, FreshInstallShowsCarZeroForSaleAndAFreeCarBuysWithNoMoney) {
  Build({"0"});
  EXPECT_EQ(selection->selectedIndex, 0);
  EXPECT_EQ(OnShow(), selection->_spawnedVehicles[0].get());
  EXPECT_TRUE(selection->BuyVehicle->activeSelf());
  EXPECT_FALSE(selection->StartGame->activeSelf());
  selection->Purchase();
  EXPECT_TRUE(DATA::GetBool("CAR_0"));
  EXPECT_EQ(DATA::GetInt("Bank"), 0);
  EXPECT_FALSE(selection->BuyVehicle->activeSelf());
  EXPECT_TRUE(selection->CustomizeVehicle->activeSelf());
  // The button of the bought car turns blue, while that of an unowned car stays black.
  EXPECT_EQ(selection->CarButtons[0]->gameObject().GetComponent<ui::Image>()->color, Color(0, 0, 1, 1));
  EXPECT_EQ(selection->CarButtons[1]->gameObject().GetComponent<ui::Image>()->color, Color(0, 0, 0, 1));
}

// Three outcomes: 9999 against 10000 raises the notice and takes nothing; 12000 pays and leaves
// 2000; a price that is not a number takes nothing and raises no notice either.
TEST_F(CarSelectionTest, PurchaseNeedsTheMoneyAndANumericPrice) {
  Build({"0", "10,000", "1,5x0"});
  struct Case {
    int car;
    int bank;
    bool bought;
    bool notEnough;
    int bankAfter;
  };
  const Case cases[] = {
      {1, 9999, false, true, 9999}, {1, 12000, true, false, 2000}, {2, 50000, false, false, 50000}};
  // Tracks the choice expected after each case: 0 after the refusal, 1 after the purchase and
  // still 1 after the unreadable price.
  int selected = 0;
  for (const Case& c : cases) {
    DATA::SetInt("Bank", c.bank);
    // Cleared for each case, so the notice raised by the first does not show up in the checks of
    // the next two.
    selection->NotEnough->SetActive(false);
    selection->SelectCarFromList(c.car);
    selection->Purchase();
    EXPECT_EQ(DATA::GetBool("CAR_" + std::to_string(c.car)), c.bought) << c.car << " with " << c.bank;
    EXPECT_EQ(selection->NotEnough->activeSelf(), c.notEnough) << c.car << " with " << c.bank;
    EXPECT_EQ(DATA::GetInt("Bank"), c.bankAfter);
    if (c.bought) selected = c.car;
    EXPECT_EQ(DATA::GetInt("CAR_Selected"), selected) << "only a bought car becomes the selected one";
  }
}

TEST_F(CarSelectionTest, BrowsingWrapsAndSelectsOnlyOwnedCars) {
  // Written before Build, so the picker starts with car 24 already owned.
  DATA::SetBool("CAR_24", true);
  Build();
  // Going back from car 0 wraps to the last car, 24.
  selection->PreviousVehicle();
  EXPECT_EQ(selection->selectedIndex, 24);
  EXPECT_EQ(DATA::GetInt("CAR_Selected"), 24) << "an owned car is selected as soon as it is shown";
  // Browsing places a car 0.2 above the spawn position, which is at the origin, while LastActive
  // further down places it exactly there.
  EXPECT_NEAR(OnShow()->transform().position().y, 0.2f, 1e-4);
  selection->NextVehicle();
  EXPECT_EQ(selection->selectedIndex, 0);
  EXPECT_EQ(DATA::GetInt("CAR_Selected"), 24) << "browsing an unowned car keeps the selection";
  // 99 is outside the 25 cars, so the call is ignored and car 0 stays on show.
  selection->SelectCarFromList(99);
  EXPECT_EQ(selection->selectedIndex, 0);
  selection->LastActive(DATA::GetInt("CAR_Selected"));
  EXPECT_EQ(OnShow(), selection->_spawnedVehicles[24].get());
  EXPECT_NEAR(OnShow()->transform().position().y, 0.0f, 1e-4);
}

TEST_F(CarSelectionTest, ModelRestrictionsTopSpeedAndRoofBar) {
  Build();
  struct Case {
    int car;
    bool spoiler, exhaust, roofBarToggle;
  };
  // The roof button follows the spoiler column, so each row covers both. Car 5 is the ordinary
  // case with nothing locked, and car 13, the one built with a roof bar, is the only row that
  // shows the toggle.
  const Case cases[] = {{13, false, true, true},
                        {21, false, true, false},
                        {23, true, false, false},
                        {24, false, true, false},
                        {5, true, true, false}};
  for (const Case& c : cases) {
    selection->SelectCarFromList(c.car);
    EXPECT_EQ(selection->SpoilerBtn->interactable(), c.spoiler) << c.car;
    EXPECT_EQ(selection->RoofBtn->interactable(), c.spoiler) << c.car;
    // A locked category keeps its icon, dimmed to an alpha of 0.3.
    EXPECT_FLOAT_EQ(selection->SpoilerImage->color.a, c.spoiler ? 1.0f : 0.3f) << c.car;
    EXPECT_EQ(selection->EgzozBtn->interactable(), c.exhaust) << c.car;
    EXPECT_FLOAT_EQ(selection->EgzozImage->color.a, c.exhaust ? 1.0f : 0.3f) << c.car;
    EXPECT_EQ(selection->OnOrOffTaq->gameObject().activeSelf(), c.roofBarToggle) << c.car;
  }
  // Car 14 has a top speed of 100 + 10 * 14 = 240, which both the label and the slider have to
  // show.
  selection->SelectCarFromList(14);
  EXPECT_EQ(selection->SpeedKm->text, "240 Km");
  EXPECT_FLOAT_EQ(selection->SpeedPerformance->value(), 240);

  // Car 14 is on show now, so the bar is looked up on a car that is not. The toggle still has to
  // reach it, and activeSelf reads the bar's own flag whatever the state of its car.
  GameObject* bar = selection->_spawnedVehicles[13]->gameObject().transform().Find("Taq")
                        ? &selection->_spawnedVehicles[13]->gameObject().transform().Find("Taq")->gameObject()
                        : nullptr;
  ASSERT_NE(bar, nullptr);
  // Read instead of assumed, so the test holds for either starting value; two toggles have to lead
  // back to it.
  const bool before = DATA::GetBool("NissanBar");
  selection->ToggleRoofBar();
  EXPECT_EQ(DATA::GetBool("NissanBar"), !before);
  EXPECT_EQ(bar->activeSelf(), !before);
  selection->ToggleRoofBar();
  EXPECT_EQ(DATA::GetBool("NissanBar"), before);
}

TEST_F(CarSelectionTest, DrivingInTheGarageAndBack) {
  Build();
  car::CarController* car = OnShow();
  ASSERT_NE(car, nullptr);
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(car->engineRunning);
  selection->SelectVehicle();
  EXPECT_TRUE(car->canControl);
  EXPECT_TRUE(car->engineRunning);
  // Full throttle for a second is meant to take the car off its spot; otherwise the distance check
  // at the end would show little.
  car->throttleInput = 1;
  RunFor(1.0f);
  selection->DeSelectVehicle();
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(car->engineRunning);
  // Leaving the car puts it back on the spawn position, to within a thousandth of a unit.
  EXPECT_LT(Vector3::Distance(car->transform().position(), selection->spawnPosition->position()), 1e-3f);
}

TEST_F(CarSelectionTest, ConfirmationDialogBuildsTheQuestionAndRunsThePurchase) {
  Build({"0"});
  GameObject& canvas = *world.Find("GarageUI");
  auto& dialog = world.CreateObject("Confirm").AddComponent<ConfirmPurchaseItem>();
  dialog.Dialog = &ui::CreateUiObject(canvas, "Dialog");
  dialog.Dialog->SetActive(false);
  dialog.YouWant = &ui::CreateLabel(canvas, "YouWant", "");
  dialog.CarSelection = selection;
  // Starting the dialog is what registers it as Instance, so the check has to come after this
  // frame.
  Step(1, 0.0f);
  ASSERT_EQ(ConfirmPurchaseItem::Instance.get(), &dialog);
  dialog.Show("Nothing_Known");
  EXPECT_EQ(dialog.output, "") << "an unknown name keeps the last question";
  dialog.Show("Buy_Car");
  // The literal holds presentation forms of the letters in reversed order and is compared exactly,
  // so retyping it as ordinary text would break the match.
  EXPECT_EQ(dialog.output, "؟ ﺩﻮﺷ ﻝﺎﻤﻋﺍ ﻦﯿﺷﺎﻣ ﻦﯾﺍ");
  EXPECT_EQ(dialog.YouWant->text, dialog.output);
  EXPECT_TRUE(dialog.Dialog->activeSelf());
  // Car 0 is on show at a price of "0", so confirming buys it with an empty bank.
  dialog.Confirm();
  EXPECT_TRUE(DATA::GetBool("CAR_0"));
  EXPECT_FALSE(dialog.Dialog->activeSelf());
  dialog.Show("Buy_Ring");
  dialog.Cancel();
  EXPECT_FALSE(dialog.Dialog->activeSelf());
  // Called on the class, with no dialog involved.
  EXPECT_EQ(ConfirmPurchaseItem::CategoryWord("Buy_Airport"), std::string("ﻪﻠﺣﺮﻣ"));
}

TEST_F(CarSelectionTest, CityCarMenuMakesNineteenButtonsAndStoresTheChoice) {
  GameObject& canvas = ui::CreateCanvas(world, "HUD");
  GameObject& grid = ui::CreateUiObject(canvas, "Grid");
  auto& menu = world.CreateObject("Menu").AddComponent<SelectCarFromGridList>();
  menu.gridLayoutGroup = &grid.AddComponent<ui::GridLayoutGroup>();
  // The menu copies this template for each car. It needs the label as a child, since that is where
  // the car's name is looked up below.
  menu.originalButton = MakeTemplate("CarMenuButton", [](GameObject& root) {
    root.AddComponent<ui::Image>();
    root.AddComponent<ui::Button>();
    ui::CreateLabel(root, "Text", "");
  });
  Step(1, 0.0f);
  ASSERT_EQ(menu.createdButtons.size(), 19u);
  EXPECT_EQ(menu.createdButtons[18]->gameObject().GetComponentInChildren<ui::Label>()->text, "نیسان ماکسیما");
  // The choice is the button's index from 0, and it is stored under a PlayerPrefs key of its own,
  // apart from the garage's CAR_Selected.
  menu.createdButtons[4]->Press();
  EXPECT_EQ(prefs::PlayerPrefs::GetInt("CarSelectedByMenu"), 4);

  // Neither the grid nor the template is assigned here: the menu has to log an error and create no
  // buttons.
  auto& broken = world.CreateObject("Broken").AddComponent<SelectCarFromGridList>();
  Step(1, 0.0f);
  EXPECT_TRUE(broken.createdButtons.empty());
  // An ASSERT, because calling back() on an empty list is undefined.
  ASSERT_FALSE(logLines.empty());
  EXPECT_NE(logLines.back().find("GridLayoutGroup یا OriginalButton assign نشده!"), std::string::npos);
}

}  // namespace
}  // namespace velorand::game
