#include <gtest/gtest.h>

#include "city_fixture.h"
#include "game/city/police_pursuit.h"
#include "game/customization/tuning_handler.h"
#include "game/shell/data.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/random.h"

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
      Vector3 p = police->transform().position() - at;
      EXPECT_GE(p.x, 10);
      EXPECT_LE(p.x, 19);
      EXPECT_GE(p.z, 10);
      EXPECT_LE(p.z, 19);
      EXPECT_FLOAT_EQ(p.y, 0);
      EXPECT_EQ(police->name, "PoliceCar(Clone)");
    }
    std::vector<Ref<GameObject>> made = spawner.AIIS;
    spawner.GoneAllPolice();
    EXPECT_EQ(spawner.SpawnCount, 0);
    EXPECT_TRUE(spawner.AIIS.empty());
    Step(SpawnPoliceAI::kMaxPolice);  // taken away one a frame
    for (auto& police : made)
      EXPECT_FALSE(police) << "removed";
  }
  spawner.GoneAllPolice();
  EXPECT_EQ(spawner.SpawnCount, 0);
}

TEST_F(PolicePursuitTest, PoliceComeToTheCarTheTuningPanelDressesWhenThereIsOne) {
  PlayerCar();
  GameObject& dressed = world.CreateObject("DressedCar");
  dressed.transform().SetPosition({200, 1, -300});
  GameObject& holder = world.CreateObject("Police");
  auto& tuning = holder.AddComponent<TuningHandler>();
  auto& spawner = holder.AddComponent<SpawnPoliceAI>();
  spawner.PoliceAiTemplate = MakeTemplate("PoliceCar", [](GameObject&) {});
  spawner.AddPoliceToScene();  // the panel has not found its car yet: beside the player's vehicle
  tuning.CarSelection = &dressed.AddComponent<Customizeation_V3>();
  spawner.AddPoliceToScene();
  ASSERT_EQ(spawner.AIIS.size(), 2u);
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
  world.Destroy(*spawner.AIIS[0]);
  Step(1);
  spawner.AddPoliceToScene();
  EXPECT_EQ(spawner.SpawnCount, 5);
  EXPECT_EQ(spawner.livePolice(), 4);
}

TEST_F(PolicePursuitTest, LightsTakeTurnsAndSirensSwapEveryFifteenSeconds) {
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
  for (int i = 0; i < 200; ++i) {
    Step(1, 0.01f);
    ASSERT_NE(red.activeSelf(), blue.activeSelf()) << "one colour at a time, step " << i;
    redSteps += red.activeSelf();
  }
  EXPECT_GT(redSteps, 40);
  EXPECT_LT(redSteps, 160);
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
  RunFor(escape.LoseSeconds - 1);
  near.transform().SetPosition({0, 0, 20});  // caught up again: the wait starts over
  Step(1);
  near.transform().SetPosition({0, 0, escape.LoseDistance + 5});
  RunFor(escape.LoseSeconds - 0.2f);
  EXPECT_EQ(spawner.livePolice(), 2);
  RunFor(0.4f);
  Step(1);
  EXPECT_EQ(spawner.livePolice(), 0);
  EXPECT_EQ(spawner.SpawnCount, 0);
}

}  // namespace
}  // namespace velorand::game
