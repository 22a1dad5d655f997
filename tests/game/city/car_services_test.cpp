/*
 * Drives the price reader, the fuel pump, the car's fuel use and the repair shop, and checks the
 * balance, the tank, the dents, the panels and who has control of the car. A test of an open panel
 * needs a fixed order: spawn the car, wire the component to its panels, then let a little over 2 s
 * of game time pass so that the component finds the car. Before that the shop has no car to act
 * on, and two tests check exactly that state. The balance is the stored "Bank" number, which the
 * tests write before paying and read back afterwards.
 */
#include <gtest/gtest.h>

#include "city_fixture.h"
#include "game/city/fuel_station.h"
#include "game/city/repair_shop.h"
#include "game/shell/data.h"
#include "game/shell/price_text.h"

namespace velorand::game {
namespace {

using CarServicesTest = CityTest;

// Commas are dropped wherever they stand, so ",5," reads as 5, but at least one digit is needed
// and a sign, point, space or letter rejects the whole text. 2147483648 is one more than an
// int32_t can hold and gives no value instead of wrapping round.
TEST(PriceTextTest, ReadsDigitsWithSeparatorsAndRejectsTheRest) {
  const std::pair<const char*, std::optional<int32_t>> cases[] = {{"12,500", 12500},
                                                                  {"1,000,000", 1000000},
                                                                  {"0", 0},
                                                                  {",5,", 5},
                                                                  {"", std::nullopt},
                                                                  {"12.5", std::nullopt},
                                                                  {"-5", std::nullopt},
                                                                  {"+5", std::nullopt},
                                                                  {"12 500", std::nullopt},
                                                                  {"2147483648", std::nullopt},
                                                                  {"ده", std::nullopt}};
  for (auto& [text, value] : cases)
    EXPECT_EQ(ParsePriceText(text), value) << text;
}

// ---------------------------------------------------------------------------------- fuel station

class FuelStationTest : public CarServicesTest {
 protected:
  // The station's volume around the origin, where the car stands still.
  void Build(const char* price) {
    // The car is spawned at the origin, inside the volume built below, so the panel can open as
    // soon as the lookup has found the car.
    PlayerCar();
    GameObject& zone = world.CreateObject("PompBenzin");
    zone.transform().SetPosition({0, 1, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    // Reaches 6 units from the centre along x and z, which is why a car moved to x = 40 counts as
    // gone.
    box.size = {12, 3, 12};
    box.isTrigger = true;
    pump = &zone.AddComponent<PompBenzin>();
    GameObject& panel = Hidden("PompBenzinPanel");
    pump->PompBenzinPanel = &panel;
    pump->BeforeTurnOffCar = &Hidden("BeforeTurnOffCar", &panel);
    pump->AfterTurnOffCar = &Hidden("AfterTurnOffCar", &panel);
    pump->FuelPriceText = &ui::CreateLabel(panel, "FuelPriceText", price);
    RunFor(2.1f);  // the player car lookup
  }

  Ref<PompBenzin> pump;
};

TEST_F(FuelStationTest, StoppingAtThePumpTakesControlAndAsksForTheEngineFirst) {
  Build("12,500");
  // An assertion, because the later checks mean nothing if the pump has found no car or a
  // different one.
  ASSERT_EQ(pump->PlayerCar.get(), car.get());
  EXPECT_TRUE(pump->isShowed);
  EXPECT_TRUE(pump->PompBenzinPanel->activeSelf());
  EXPECT_FALSE(car->canControl);
  EXPECT_TRUE(pump->BeforeTurnOffCar->activeSelf());
  EXPECT_FALSE(pump->AfterTurnOffCar->activeSelf());
  pump->TurnOffCar();
  // The two inner panels are compared after two frames, not straight after the call.
  Step(2);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_FALSE(pump->BeforeTurnOffCar->activeSelf());
  EXPECT_TRUE(pump->AfterTurnOffCar->activeSelf());
}

TEST_F(FuelStationTest, TheNozzleFillsTheTankOnlyWhenTheBalanceCoversThePrice) {
  // `paid` also decides the expected tank, panel and control below; `notice` is separate because
  // an unreadable price neither pays nor shows the notice.
  struct Case {
    const char* price;
    int32_t balance;
    float tankBefore;
    bool paid;
    bool notice;
    int32_t balanceAfter;
  };
  const Case cases[] = {
      {"12,500", 12500, 20, true, false, 0},        // exactly enough
      {"12,500", 12499, 20, false, true, 12499},    // one short: the notice, nothing changes
      {"12,500", 100000, 150, true, false, 87500},  // a tank over 100 is set to 100 too
      {"0", 0, 0, true, false, 0},                  // free fuel on an empty balance
      {"12.5", 100000, 20, false, false, 100000},   // not a whole number: the nozzle does nothing
  };
  for (const Case& c : cases) {
    Build(c.price);
    DATA::SetInt("Bank", c.balance);
    car->fuelTank = c.tankBefore;
    // The engine goes off first, as the pump asks for that before it offers fuel.
    pump->TurnOffCar();
    Step(2);
    pump->PayForFuel();
    EXPECT_EQ(DATA::GetInt("Bank"), c.balanceAfter) << c.price << " from " << c.balance;
    EXPECT_FLOAT_EQ(car->fuelTank, c.paid ? 100 : c.tankBefore) << c.price << " from " << c.balance;
    // Checked before more time passes, since the notice is visible for about a second only.
    EXPECT_EQ(noMoney->activeSelf(), c.notice) << c.price << " from " << c.balance;
    Step(2);
    EXPECT_EQ(pump->PompBenzinPanel->activeSelf(), !c.paid) << "the panel stays until paid or closed";
    EXPECT_EQ(car->canControl, c.paid) << "control comes back with the payment";
    EXPECT_FALSE(car->engineRunning) << "the engine stays off after refuelling";
    // Waiting it out also matters for the next case: after the 12,499 case the notice must be down
    // again before the 100,000 case expects it hidden.
    RunFor(1.1f);  // the notice hides itself
    // The next round builds its own car and pump, so the old pair has to go or the lookup could
    // meet two player cars.
    for (GameObject* o : {&car->gameObject(), &pump->gameObject()})
      world.Destroy(*o);
    Step(1);
  }
}

TEST_F(FuelStationTest, ClosingKeepsThePanelShutUntilTheCarComesBack) {
  Build("12,500");
  pump->ClosePanelPressed();
  // The car still stands in the volume for this second, so the check shows that merely staying
  // there does not reopen the panel.
  RunFor(1);
  EXPECT_FALSE(pump->PompBenzinPanel->activeSelf());
  EXPECT_TRUE(car->canControl);
  car->transform().SetPosition({40, 0.4f, 0});  // out of the station
  RunFor(0.5f);
  car->transform().SetPosition({0, 0.4f, 0});  // and in again
  RunFor(1);
  EXPECT_TRUE(pump->PompBenzinPanel->activeSelf());
  EXPECT_FALSE(car->canControl);
}

// This pump is built by hand instead of with Build, because Build already waits until the car is
// known.
TEST_F(FuelStationTest, NothingHappensBeforeTheCarIsKnownOrForAnotherCar) {
  PlayerCar();
  GameObject& zone = world.CreateObject("PompBenzin");
  auto& box = zone.AddComponent<BoxCollider>();
  box.size = {12, 3, 12};
  box.isTrigger = true;
  auto& early = zone.AddComponent<PompBenzin>();
  GameObject& panel = Hidden("PompBenzinPanel");
  early.PompBenzinPanel = &panel;
  DATA::SetInt("Bank", 50000);
  // Half of the 2 s lookup time, so the pump has no car yet when payment is tried and the 50,000
  // must stay whole.
  RunFor(1);
  early.PayForFuel();
  EXPECT_EQ(DATA::GetInt("Bank"), 50000);
  EXPECT_FALSE(panel.activeSelf());
  // A traffic car stopping at the pump is not the player's car: no panel for anyone.
  car->transform().SetPosition({300, 0.4f, 0});
  // Spawned without the three flags that PlayerCar passes, so it is an ordinary car and not the
  // player's.
  static TemplateRef other = car::MakeCarTemplate("Other", car::CarDefinition{});
  car::SpawnCar(*other, {0, 0.4f, 0}, Quaternion::Identity());
  // Together with the earlier second this makes 3 s, so the lookup is over and a missing panel can
  // no longer be put down to an unknown car.
  RunFor(2);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(car->canControl);
}

TEST_F(CarServicesTest, FuelRunsDownWhileDrivingAndAnEmptyTankStopsTheEngine) {
  PlayerCar();
  // So little that 1.5 s at full throttle empties it, which takes a use of at least about 0.034 a
  // second; the level must then stop at 0 and not go below.
  car->fuelTank = 0.05f;
  car->throttleInput = 1;
  RunFor(1.5f);
  EXPECT_FLOAT_EQ(car->fuelTank, 0);
  EXPECT_FALSE(car->engineRunning);
  car->StartEngine();
  EXPECT_FALSE(car->engineRunning) << "no start on an empty tank";
}

// ---------------------------------------------------------------------------------- repair shop

TEST_F(CarServicesTest, RepairMendsTheDentsWhenTheBalanceAllows) {
  // The limit lies at zero: an empty balance still gets the repair, while a debt of 1 is refused
  // with the notice.
  struct Case {
    int32_t balance;
    bool repaired;
  };
  for (const Case& c : {Case{0, true}, Case{7000, true}, Case{-1, false}}) {
    PlayerCar();
    auto& fix = world.CreateObject("FixCar").AddComponent<FixCar>();
    GameObject& panel = Hidden("FixCarPanel");
    GameObject& loading = Hidden("LoadingPanel", &panel);
    fix.FixCarPanel = &panel;
    fix.LoadingPanel = &loading;
    ui::Button& open = ui::CreateButton(*canvas, "FixButton", "تعمیرگاه");
    ui::Button& ok = ui::CreateButton(panel, "OkFixButton", "تعمیر");
    fix.FixButton = &open.gameObject();
    fix.OkFixButton = &ok.gameObject();
    DATA::SetInt("Bank", c.balance);
    // One frame only, so the button is live but the lookup has not finished.
    Step(1);
    open.Press();
    EXPECT_FALSE(panel.activeSelf()) << "no car known yet: the button does nothing";
    RunFor(2.1f);
    Dent();
    // Without real dents the later check for a mended car would pass even if the repair did
    // nothing.
    ASSERT_TRUE(Dented());
    open.Press();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(car->canControl);
    ok.Press();
    // The dents are gone and the loading panel is up within two frames; the 4 s are only the wait
    // until the panel closes and control returns.
    Step(2);
    EXPECT_EQ(Dented(), !c.repaired) << c.balance;
    EXPECT_EQ(noMoney->activeSelf(), !c.repaired) << c.balance;
    EXPECT_EQ(DATA::GetInt("Bank"), c.balance) << "repairs are free";
    EXPECT_EQ(loading.activeSelf(), c.repaired);
    // Two frames and 3.8 s are still short of 4 s, and the 0.3 s further on goes past it.
    RunFor(3.8f);
    EXPECT_TRUE(panel.activeSelf()) << "the repair takes 4 s; balance " << c.balance;
    RunFor(0.3f);
    EXPECT_EQ(panel.activeSelf(), !c.repaired) << c.balance;
    // A refused repair leaves the panel open and the car held, so the player has to close the
    // panel to drive on.
    EXPECT_EQ(car->canControl, c.repaired) << c.balance;
    EXPECT_FALSE(loading.activeSelf());
    // The loading panel and the OK button are children of the panel and go with it.
    for (GameObject* o : {&car->gameObject(), &fix.gameObject(), &panel, &open.gameObject()})
      world.Destroy(*o);
    Step(1);
  }
}

TEST_F(CarServicesTest, ClosingTheRepairPanelGivesTheControlBack) {
  PlayerCar();
  auto& fix = world.CreateObject("FixCar").AddComponent<FixCar>();
  GameObject& panel = Hidden("FixCarPanel");
  fix.FixCarPanel = &panel;
  RunFor(2.1f);
  fix.OpenFixPanel();
  EXPECT_FALSE(car->canControl);
  // Control is checked with no frame in between, so closing must hand it back within the call
  // itself.
  fix.CloseFixPanel();
  EXPECT_TRUE(car->canControl);
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace velorand::game
