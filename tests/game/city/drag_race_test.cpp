/*
 * Exercises a drag race piece by piece: the draw of a strip, the countdown, the start, the finish
 * line, the prize and the clearing of traffic. Build wires an activator to the touch controls and
 * two strips beside a player's car, and Finish adds a line and an opponent that refer to that
 * activator, so Build has to come first. Trigger handlers are called directly with a collider
 * instead of driving a car over them, while anything timed is reached by running the world for a
 * measured span. Tests that loop over cases take down what they built before the next round.
 */
#include <gtest/gtest.h>

#include <set>

#include "city_fixture.h"
#include "game/city/drag_race.h"
#include "game/shell/data.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_ai_controller.h"
#include "platform/packages/car/car_player_input.h"
#include "platform/packages/car/car_touch_controls.h"
#include "platform/physics/rigidbody.h"

namespace velorand::game {
namespace {

class DragRaceTest : public CityTest {
 protected:
  // The activator with its two strips, the touch controls and the player's car, once found.
  void Build() {
    // The controls come first because the activator takes both the panel and its nitro button from
    // them below.
    controls = &car::CreateTouchDrivingPanel(*canvas);
    controls->showWithoutTouch = true;
    PlayerCar();
    activator = &world.CreateObject("DragRacingActivitor").AddComponent<DragRacingActivitor>();
    activator->DisNOs = controls->nitroButton;
    activator->mobilo = controls;
    for (const char* name : {"DragStrip_1", "DragStrip_2"})
      activator->Drags.emplace_back(world.CreateObject(name));
    RunFor(2.1f);
  }

  // A finish line, and an opponent whose body carries the opponent's collider tag.
  DragPlan& Finish() {
    // The tags sit on different objects: the root carries the one by which the race finds the
    // opponent, the child the one a trigger sees on the collider that enters. Both are needed for
    // a finish to be decided.
    GameObject& line = world.CreateObject("DragPlan");
    auto& plan = line.AddComponent<DragPlan>();
    plan.DRA = activator;
    plan.Woner = &Hidden("Woner");
    plan.Failure = &Hidden("Failure");
    GameObject& opponent = world.CreateObject("DragRacer(Clone)");
    opponent.tag = "DragCar";
    GameObject& body = world.CreateObject("Body", &opponent.transform());
    body.tag = "DragCarCollider";
    opponentBody = &body.AddComponent<BoxCollider>();
    return plan;
  }

  // Dereferenced without a check, so the player's car must exist and have a child named "Body"
  // with a collider.
  Collider& PlayerBody() { return *car->transform().Find("Body")->gameObject().GetComponent<Collider>(); }

  Ref<car::CarTouchControls> controls;
  Ref<DragRacingActivitor> activator;
  Ref<Collider> opponentBody;
};

TEST_F(DragRaceTest, EachCityStartOpensOneStripAndGivesNitroBack) {
  std::set<std::string> opened;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // Fixed seeds keep the draws the same on every run, and seeding before Build covers whatever
    // is drawn during it too.
    Random::Seed(seed);
    Build();
    // Button and flag are set opposite to what is expected below, so the checks can pass only if
    // ActiveRand changes them.
    controls->nitroButton->SetInteractable(false);
    controls->drag = true;
    activator->ActiveRand();
    int shown = 0;
    for (auto& strip : activator->Drags)
      if (strip->activeSelf()) {
        ++shown;
        opened.insert(strip->name);
      }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(controls->nitroButton->interactable());
    EXPECT_FALSE(controls->drag);
    activator->HideAllDrags();
    for (auto& strip : activator->Drags)
      EXPECT_FALSE(strip->activeSelf());
    // The strips are separate root objects, so destroying the activator would not take them along.
    // They go first, while its list can still be read; the frame afterwards lets the removals
    // finish before the next Build reuses the names.
    for (auto& strip : activator->Drags)
      world.Destroy(*strip);
    world.Destroy(activator->gameObject());
    world.Destroy(car->gameObject());
    world.Destroy(controls->gameObject());
    Step(1);
  }
  EXPECT_EQ(opened.size(), 2u) << "the draw reaches both strips";
}

TEST_F(DragRaceTest, CountdownShowsThreeTwoOneGoThenHides) {
  GameObject& counter = Hidden("DragCountDown");
  auto& label = ui::CreateLabel(counter, "Text", "");
  counter.AddComponent<DragCountDown>().Counter = &label;
  for (int run = 0; run < 2; ++run) {  // every time it is shown
    counter.SetActive(true);
    const std::pair<float, const char*> expected[] = {{0.1f, "3"}, {1.9f, "3"},     {2.1f, "2"},
                                                      {3.1f, "1"}, {4.05f, "GO !"}, {4.45f, "GO !"}};
    // Times in the table count from the moment the counter is shown, so each wait is the
    // difference from the previous entry: 1.9 after 0.1 runs 1.8 s. The entries sit on either side
    // of the changes at 2, 3 and 4 s, which gives "3" two seconds and the other numbers one.
    float at = 0;
    for (auto& [time, text] : expected) {
      RunFor(time - at);
      at = time;
      EXPECT_EQ(label.text, text) << "at " << time << " s";
      EXPECT_TRUE(counter.activeSelf());
    }
    // Reaches 4.55 s, just past the hiding at 4.5 s.
    RunFor(0.1f);
    EXPECT_FALSE(counter.activeSelf()) << "hidden half a second after GO";
  }
}

TEST_F(DragRaceTest, TheFirstAcrossTheLineDecidesAndThePlayerIsHeldForASecond) {
  struct Case {
    const char* first;
    bool won;
  };
  for (const Case& c : {Case{"player", true}, Case{"opponent", false}}) {
    Build();
    DragPlan& plan = Finish();
    plan.OnTriggerEnter(c.won ? PlayerBody() : *opponentBody);
    Step(1);
    EXPECT_EQ(plan.Woner->activeSelf(), c.won) << c.first;
    EXPECT_EQ(plan.Failure->activeSelf(), !c.won) << c.first;
    EXPECT_FALSE(world.FindWithTag("DragCar")) << "the opponent is taken away";
    EXPECT_FALSE(plan.gameObject().activeSelf()) << "the finish line is used up";
    EXPECT_TRUE(car->rigidbody()->isKinematic());
    // Together with the single frame above this is slightly more than a second since the crossing,
    // enough for the hold to end.
    RunFor(1.0f);
    EXPECT_FALSE(car->rigidbody()->isKinematic());
    // The opponent is missing from this list because the finish line has already removed it.
    for (GameObject* o : {&plan.gameObject(), plan.Woner.get(), plan.Failure.get(), &activator->gameObject(),
                          &car->gameObject(), &controls->gameObject()})
      world.Destroy(*o);
    Step(1);
  }
}

TEST_F(DragRaceTest, CrossingTheLineWithNoRaceDecidesNothing) {
  Build();
  DragPlan& plan = Finish();
  // The frame after the removal matters: the crossing must find no object tagged as an opponent,
  // which is what tells the line that no race is on.
  world.Destroy(*world.FindWithTag("DragCar"));
  Step(1);
  plan.OnTriggerEnter(PlayerBody());
  EXPECT_FALSE(plan.Woner->activeSelf());
  EXPECT_TRUE(plan.gameObject().activeSelf());
}

TEST_F(DragRaceTest, ThePrizeAddsItsFullAmountAtEveryCall) {
  // Commas are dropped before the amount is read, so "25,000" on a balance of 100 gives 25100.
  // Text that does not form a whole number, such as "25.000" or an empty one, leaves the balance
  // alone.
  const std::tuple<const char*, int32_t, int32_t> cases[] = {
      {"25,000", 100, 25100}, {"1,250,000", 0, 1250000}, {"25.000", 100, 100}, {"", 100, 100}};
  auto& prize = world.CreateObject("Woner").AddComponent<PDD>();
  for (auto& [text, before, after] : cases) {
    prize.LevelNameParser = text;
    DATA::SetInt("Bank", before);
    prize.PayDragPrize();
    EXPECT_EQ(DATA::GetInt("Bank"), after) << text;
  }
  // Paying is not limited to once: two calls of 10 on an empty balance make 20.
  prize.LevelNameParser = "10";
  DATA::SetInt("Bank", 0);
  prize.PayDragPrize();
  prize.PayDragPrize();
  EXPECT_EQ(DATA::GetInt("Bank"), 20);
}

TEST_F(DragRaceTest, StartingLinesUpTheCarHoldsItThroughTheCountdownAndBlocksNitro) {
  Build();
  GameObject& countdown = Hidden("DragCountDown");
  GameObject& spot = world.CreateObject("DragRacerSpawn");
  // Same height and distance as the player's start line, six metres apart across the strip, so the
  // two cars stand side by side.
  spot.transform().SetPosition({-3, 0.4f, 30});
  auto& spawner = spot.AddComponent<SpawnDragRacer>();
  spawner.DragCars = {
      car::MakeCarTemplate("DragRacer", car::CarDefinition{}, [](GameObject& root, car::CarController& c) {
        // The opponent is made with its controller and AI switched off, so it stays put until the
        // race releases it. The checks after GO rely on this starting state.
        root.tag = "DragCar";
        c.SetEnabled(false);
        root.AddComponent<car::CarAIController>().SetEnabled(false);
        root.AddComponent<GhanGhan>();
      })};
  GameObject& line = world.CreateObject("PlayerStart");
  line.transform().SetPosition({3, 0.4f, 30});
  auto& start = world.CreateObject("DragStartArea").AddComponent<DragStartControl>();
  start.Countdown = &countdown;
  start.Spawner = &spawner;
  start.StartLine = &line.transform();
  start.NitroButton = controls->nitroButton;
  start.Controls = controls;
  start.StartRace();
  EXPECT_TRUE(countdown.activeSelf());
  EXPECT_NEAR(car->transform().position().z, 30, 1e-3);
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(controls->nitroButton->interactable());
  EXPECT_TRUE(controls->drag);
  GameObject* opponent = world.FindWithTag("DragCar");
  ASSERT_NE(opponent, nullptr);
  auto* ai = opponent->GetComponent<car::CarAIController>();
  start.StartRace();  // a second press starts nothing more
  EXPECT_EQ(world.FindGameObjectsWithTag("DragCar").size(), 1u);

  // Nitro, from the screen or the keys, does nothing while the race runs.
  world.System<ui::EventSystem>().readInput = false;
  auto& keys = world.CreateObject("Keys").AddComponent<car::CarPlayerInput>();
  (void)keys;
  // The key stays down until the end of the test. A boostInput of 1 therefore means nitro is
  // blocked, and the rise above 1 after EndRace needs no new key press.
  Input::State().SetKey("Left Shift", true);
  // GO comes at 4 s, so the waits stop at 3.9 s with the car still held, at 4.1 s with it
  // released, and at 5.1 s, once the opponent's extra second is over.
  RunFor(3.9f);
  EXPECT_FALSE(car->canControl);
  EXPECT_FLOAT_EQ(car->boostInput, 1);
  EXPECT_FALSE(ai->enabled());
  RunFor(0.2f);
  EXPECT_TRUE(car->canControl) << "released at GO";
  RunFor(1.0f);
  EXPECT_TRUE(ai->enabled()) << "the opponent leaves a second after GO";
  EXPECT_TRUE(opponent->GetComponent<car::CarController>()->canControl);
  EXPECT_TRUE(opponent->GetComponent<car::CarController>()->engineRunning);
  EXPECT_FLOAT_EQ(car->boostInput, 1);
  start.EndRace();
  Step(2);
  EXPECT_GT(car->boostInput, 1) << "nitro is back after the race";
  Input::State().SetKey("Left Shift", false);
}

TEST_F(DragRaceTest, TheStripTakesTrafficCarsOffIt) {
  auto& clearer = world.CreateObject("TrafficContract").AddComponent<TrafficContract>();
  GameObject& traffic = world.CreateObject("TrafficCar1");
  traffic.tag = "TrafficCar";
  GameObject& body = world.CreateObject("Body", &traffic.transform());
  auto& trafficBody = body.AddComponent<BoxCollider>();
  GameObject& other = world.CreateObject("Parked");
  auto& otherBody = other.AddComponent<BoxCollider>();
  // The collider passed in belongs to an untagged child, yet the tagged parent is what must be
  // switched off. The parked object has no such tag and stays.
  clearer.OnTriggerEnter(trafficBody);
  clearer.OnTriggerEnter(otherBody);
  EXPECT_FALSE(traffic.activeSelf());
  EXPECT_TRUE(other.activeSelf());
}

}  // namespace
}  // namespace velorand::game
