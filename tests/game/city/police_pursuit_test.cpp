/*
 * Follows a police chase from the first spawned car to its end, either by escape or by a fine. The
 * spawner holds the list and count of police cars; the escape watch and the booking both refer to
 * that one spawner, so whichever finishes first empties the chase for the other. Distances are set
 * by moving cars directly, and waits are derived from the components' own limits, stopping just
 * before and just after each one. Lights and sirens are tested separately on a single car.
 */
#include <gtest/gtest.h>

#include "city_fixture.h"
#include "game/city/police_pursuit.h"
#include "game/customization/tuning_handler.h"
#include "game/shell/data.h"
#include "game/shell/price_text.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/random.h"
#include "platform/ui/toast.h"

namespace velorand::game {
namespace {

using PolicePursuitTest = CityTest;

TEST_F(PolicePursuitTest, AtMostFivePoliceUntilTheyAreRemovedEachBesideThePlayer) {
  Random::Seed(7);
  PlayerCar({30, 0.4f, -20});
  auto& spawner = world.CreateObject("Police").AddComponent<SpawnPoliceAI>();
  spawner.PoliceAiTemplate = MakeTemplate("PoliceCar", [](GameObject&) {});
  for (int round = 0; round < 2; ++round) {
    const Vector3 at = car->transform().position();  // the car settles on the ground meanwhile
    for (int i = 0; i < 6; ++i)
      spawner.AddPoliceToScene();
    EXPECT_EQ(spawner.SpawnCount, 5);
    ASSERT_EQ(spawner.AIIS.size(), 5u) << "the sixth request makes nothing";
    for (auto& police : spawner.AIIS) {
      // Offsets are always positive on both axes: with the player near x 30 and z -20, police
      // appear at about x 40 to 49 and z -10 to -1, level with the car.
      Vector3 p = police->transform().position() - at;
      EXPECT_GE(p.x, 10);
      EXPECT_LE(p.x, 19);
      EXPECT_GE(p.z, 10);
      EXPECT_LE(p.z, 19);
      EXPECT_FLOAT_EQ(p.y, 0);
      EXPECT_EQ(police->name, "PoliceCar(Clone)");
    }
    // Copied because the removal empties the spawner's list at once, while the objects themselves
    // go over the following frames. A reference tests false once its object is gone.
    std::vector<Ref<GameObject>> made = spawner.AIIS;
    spawner.GoneAllPolice();
    EXPECT_EQ(spawner.SpawnCount, 0);
    EXPECT_TRUE(spawner.AIIS.empty());
    Step(SpawnPoliceAI::kMaxPolice);  // taken away one a frame
    for (auto& police : made)
      EXPECT_FALSE(police) << "removed";
  }
  // Removing when nobody is left must keep the count at zero, not push it below.
  spawner.GoneAllPolice();
  EXPECT_EQ(spawner.SpawnCount, 0);
}

TEST_F(PolicePursuitTest, PoliceComeToTheCarTheTuningPanelDressesWhenThereIsOne) {
  PlayerCar();
  GameObject& dressed = world.CreateObject("DressedCar");
  // Far from the player, so a spawn position shows clearly which of the two cars was used.
  dressed.transform().SetPosition({200, 1, -300});
  GameObject& holder = world.CreateObject("Police");
  auto& tuning = holder.AddComponent<TuningHandler>();
  auto& spawner = holder.AddComponent<SpawnPoliceAI>();
  spawner.PoliceAiTemplate = MakeTemplate("PoliceCar", [](GameObject&) {});
  spawner.AddPoliceToScene();  // the panel has not found its car yet: beside the player's vehicle
  tuning.CarSelection = &dressed.AddComponent<Customizeation_V3>();
  spawner.AddPoliceToScene();
  ASSERT_EQ(spawner.AIIS.size(), 2u);
  // The farthest offset, 19 on both axes, is about 26.9 from the player, so 30 leaves a little
  // room for the car's own position.
  EXPECT_LT(spawner.AIIS[0]->transform().position().Magnitude(), 30);
  Vector3 offset = spawner.AIIS[1]->transform().position() - dressed.transform().position();
  for (float along : {offset.x, offset.z}) {
    EXPECT_GE(along, 10);
    EXPECT_LE(along, 19);
  }
  EXPECT_FLOAT_EQ(offset.y, 0);
}

TEST_F(PolicePursuitTest, PoliceDestroyedOtherwiseStayCountedUntilTheRemoval) {
  PlayerCar();
  auto& spawner = world.CreateObject("Police").AddComponent<SpawnPoliceAI>();
  spawner.PoliceAiTemplate = MakeTemplate("PoliceCar", [](GameObject&) {});
  for (int i = 0; i < 5; ++i)
    spawner.AddPoliceToScene();
  // The count is of requests granted, not of living cars: it stays at 5, so the next request is
  // refused and four remain alive.
  world.Destroy(*spawner.AIIS[0]);
  Step(1);
  spawner.AddPoliceToScene();
  EXPECT_EQ(spawner.SpawnCount, 5);
  EXPECT_EQ(spawner.livePolice(), 4);
}

TEST_F(PolicePursuitTest, LightsTakeTurnsAndSirensSwapEveryFifteenSeconds) {
  // Saved before the first frame, so the siren finds this volume when it starts.
  DATA::SetFloat("EffectVol", 0.4f);
  GameObject& police = world.CreateObject("PoliceCar");
  auto& source = police.AddComponent<audio::AudioSource>();
  auto wail = audio::synth::SirenSweep(600, 1400, 1, 1),
       yelp = audio::synth::SirenSweep(700, 1600, 0.3f, 0.6f);
  source.SetClip(wail);
  source.loop = true;
  auto& siren = police.AddComponent<Police_AI_siren>();
  GameObject& red = world.CreateObject("RedFlares", &police.transform());
  GameObject& blue = world.CreateObject("BlueFlares", &police.transform());
  siren.RedFlares = &red;
  siren.BlueFlares = &blue;
  siren.Siren1 = wail;
  siren.Siren2 = yelp;
  Step(1);
  EXPECT_FLOAT_EQ(source.volume, 0.4f);
  RunFor(0.12f);
  siren.ActivePoliceAiFlare();  // a second alternation beside the first
  int redSteps = 0;
  // Two seconds in steps of 10 ms, short enough to catch a frame with both or neither colour lit.
  // The bounds below ask that red be on for between a fifth and four fifths of that time, since
  // two overlapping alternations give no even split.
  for (int i = 0; i < 200; ++i) {
    Step(1, 0.01f);
    ASSERT_NE(red.activeSelf(), blue.activeSelf()) << "one colour at a time, step " << i;
    redSteps += red.activeSelf();
  }
  EXPECT_GT(redSteps, 40);
  EXPECT_LT(redSteps, 160);
  // Measured against the clock because the steps above have already used some of the 15 s. The
  // following waits reach 15.1 s and 30.1 s, just past the two swaps.
  RunFor(14.9f - Time::time());
  EXPECT_EQ(source.clip(), wail) << "the template's own sound for the first 15 s";
  RunFor(0.2f);
  EXPECT_EQ(source.clip(), yelp);
  RunFor(15);
  EXPECT_EQ(source.clip(), wail);
}

TEST_F(PolicePursuitTest, ThePoliceGiveUpOnlyWhenAllStayFarForTheWholeTime) {
  PlayerCar();
  auto& holder = world.CreateObject("Police");
  auto& spawner = holder.AddComponent<SpawnPoliceAI>();
  spawner.PoliceAiTemplate = MakeTemplate("PoliceCar", [](GameObject&) {});
  auto& escape = holder.AddComponent<PoliceEscape>();
  escape.Spawner = &spawner;
  spawner.AddPoliceToScene();
  spawner.AddPoliceToScene();
  GameObject& near = *spawner.AIIS[0];
  GameObject& far = *spawner.AIIS[1];
  far.transform().SetPosition({escape.LoseDistance + 5, 0, 0});
  RunFor(escape.LoseSeconds + 1);
  EXPECT_EQ(spawner.livePolice(), 2) << "one car still close";
  near.transform().SetPosition({0, 0, escape.LoseDistance + 5});
  // One second short of giving up. The approach in the next frame has to clear this, or it would
  // add to the second wait and end the chase before the check that both cars are still there.
  RunFor(escape.LoseSeconds - 1);
  near.transform().SetPosition({0, 0, 20});  // caught up again: the wait starts over
  Step(1);
  near.transform().SetPosition({0, 0, escape.LoseDistance + 5});
  RunFor(escape.LoseSeconds - 0.2f);
  EXPECT_EQ(spawner.livePolice(), 2);
  // Passes the limit by 0.2 s; the extra frame lets the removal take effect.
  RunFor(0.4f);
  Step(1);
  EXPECT_EQ(spawner.livePolice(), 0);
  EXPECT_EQ(spawner.SpawnCount, 0);
}

// A chase with one police car, the booking and the escape watch both on it.
class PoliceBustTest : public PolicePursuitTest {
 protected:
  // Done in the constructor, which runs before SetUp, so it depends on the base fixture having its
  // world ready by then.
  PoliceBustTest() {
    PlayerCar();
    auto& holder = world.CreateObject("Police");
    spawner = &holder.AddComponent<SpawnPoliceAI>();
    spawner->PoliceAiTemplate = MakeTemplate("PoliceCar", [](GameObject&) {});
    escape = &holder.AddComponent<PoliceEscape>();
    escape->Spawner = spawner;
    bust = &holder.AddComponent<PoliceBust>();
    bust->Spawner = spawner;
    bust->BustedText = "busted";
    spawner->AddPoliceToScene();
  }
  // The police car `metres` from the player's car, beside it.
  void PoliceAt(float metres) {
    spawner->AIIS[0]->transform().SetPosition(car->transform().position() + Vector3{metres, 0, 0});
  }

  // Plain pointers to components on the "Police" object, which the world owns; they stay valid as
  // long as no test destroys that object.
  SpawnPoliceAI* spawner = nullptr;
  PoliceEscape* escape = nullptr;
  PoliceBust* bust = nullptr;
};

TEST_F(PoliceBustTest, StoppedBesideThePoliceForThreeSecondsIsFinedWhatTheBalanceAllows) {
  struct Case {
    // The fine is 5000 or whatever the balance holds, never below zero: 3200 loses all 3200, while
    // -40 is fined nothing and ends at 0.
    int32_t balance, fine, left;
  } cases[] = {{20000, 5000, 15000}, {5000, 5000, 0}, {3200, 3200, 0}, {0, 0, 0}, {-40, 0, 0}};
  for (const Case& c : cases) {
    DATA::SetInt("Bank", c.balance);
    // Each booking sends the police away, so every case after the first needs a new car.
    if (spawner->livePolice() == 0) spawner->AddPoliceToScene();
    PoliceAt(4);
    // Stops 0.2 s before the booking is due; the next wait ends 0.2 s after it.
    RunFor(bust->CatchSeconds - 0.2f);
    ASSERT_EQ(spawner->livePolice(), 1) << "not yet, balance " << c.balance;
    EXPECT_EQ(DATA::GetInt("Bank"), c.balance);
    RunFor(0.4f);
    Step(1);
    EXPECT_EQ(spawner->livePolice(), 0) << "the police leave, balance " << c.balance;
    EXPECT_EQ(bust->lastFine(), c.fine);
    EXPECT_EQ(DATA::GetInt("Bank"), c.left);
    EXPECT_NE(ui::Toast::Showing().find(MoneyText(c.fine)), std::string::npos) << ui::Toast::Showing();
    RunFor(5);  // the notice goes before the next case's
  }
}

TEST_F(PoliceBustTest, NoBookingWhileDrivingOrStandingFurtherAwayAndLosingThemStillWorks) {
  DATA::SetInt("Bank", 20000);
  PoliceAt(bust->CatchDistance + 2);  // stopped, but not close enough
  RunFor(bust->CatchSeconds + 1);
  EXPECT_EQ(spawner->livePolice(), 1);
  car->throttleInput = 1;  // close, but driving on: the police car keeps pace
  // Counts 60 frames to a second, for one second longer than a booking takes. The police car is
  // put back beside the player every frame, as it would otherwise fall behind and distance rather
  // than speed would prevent the booking.
  for (int i = 0; i < 60 * (bust->CatchSeconds + 1); ++i) {
    PoliceAt(3);
    Step(1);
  }
  EXPECT_GT(car->speed, bust->StopSpeed);
  EXPECT_EQ(spawner->livePolice(), 1);
  EXPECT_EQ(DATA::GetInt("Bank"), 20000);
  car->throttleInput = 0;
  PoliceAt(escape->LoseDistance + 10);
  RunFor(escape->LoseSeconds + 0.5f);
  Step(1);
  EXPECT_EQ(spawner->livePolice(), 0) << "got away";
  EXPECT_EQ(DATA::GetInt("Bank"), 20000) << "getting away costs nothing";
}

}  // namespace
}  // namespace velorand::game
