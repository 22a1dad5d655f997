/*
 * Checks how scenes replace one another: immediate and gradual loads, held activation, unknown
 * names and builders that throw. The fixture registers builders by name; a load request names one,
 * and later Steps carry it out. The results are read from the active scene's name, the objects
 * that can be found and the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/world_fixture.h"

namespace velorand {
namespace {

class SceneTest : public testing::WorldTest {
 protected:
  // Registering only stores the builders; their objects appear once a load is carried out. City_v2
  // makes two objects, which the object count in the first test relies on.
  SceneTest() {
    world.scenes().RegisterScene("Loading", [](World& w) { w.CreateObject("LoadingScreen"); });
    world.scenes().RegisterScene("City_v2", [](World& w) {
      w.CreateObject("Road");
      w.CreateObject("Car");
    });
  }
};

TEST_F(SceneTest, AsyncLoadRisesToNineTenthsOverFramesThenActivates) {
  world.scenes().LoadScene("Loading");
  Step();
  GameObject* loadingScreen = world.Find("LoadingScreen");
  ASSERT_NE(loadingScreen, nullptr);
  // Has to be marked before the city scene activates, as the change of scene removes unmarked
  // objects.
  world.DontDestroyOnLoad(*loadingScreen);

  auto op = world.scenes().LoadSceneAsync("City_v2");
  ASSERT_TRUE(op);
  // The first sample is taken before any frame, then one follows each Step. The last is taken once
  // the load is done, so the 0.9 limit is checked only up to the one before it.
  std::vector<float> progress{op->progress()};
  while (!op->isDone()) {
    Step();
    progress.push_back(op->progress());
  }
  EXPECT_GE(progress.size(), 4u) << "prepared over several frames";
  for (size_t i = 1; i + 1 < progress.size(); ++i) {
    EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_LE(progress[i], 0.9f);
  }
  EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
  EXPECT_EQ(world.scenes().activeSceneName(), "City_v2");
  EXPECT_NE(world.Find("Road"), nullptr);
  EXPECT_EQ(world.Find("LoadingScreen"), loadingScreen) << "marked to survive the change";
  // Road and Car from the new scene plus the surviving loading screen.
  EXPECT_EQ(world.objectCount(), 3u);
}

TEST_F(SceneTest, ActivationCanBeHeldAtNineTenths) {
  auto op = world.scenes().LoadSceneAsync("City_v2");
  // Set before the first Step, so the load cannot activate before it is held.
  op->allowSceneActivation = false;
  Step(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, UnknownNameStartsNothing) {
  world.scenes().LoadScene("Loading");
  Step();
  EXPECT_EQ(world.scenes().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_FALSE(world.scenes().LoadScene("Nowhere"));
  Step(5);
  EXPECT_EQ(world.scenes().activeSceneName(), "Loading");
  EXPECT_NE(world.Find("LoadingScreen"), nullptr);
  ASSERT_FALSE(logLines.empty());
  EXPECT_NE(logLines.back().find("Nowhere"), std::string::npos);
}

// Declared outside the test because a local class cannot have a static data member. The count is
// static so that it can still be read after the failed builder's objects are gone.
struct AwakeCounter : Component {
  static inline int awoken = 0;
  void Awake() override { ++awoken; }
};

TEST_F(SceneTest, ThrowingBuilderLeavesTheGameInTheSceneItWasIn) {
  using Counter = AwakeCounter;
  auto prefab = MakeTemplate("Wreck", [](GameObject& root) {
    root.AddComponent<Counter>();
    throw std::runtime_error("no wreck model");
  });
  world.scenes().RegisterScene("Broken", [&](World& w) {
    w.CreateObject("Half").AddComponent<Counter>();
    // The template's builder throws inside the scene's builder, so the failure has to undo two
    // nested builds, including the object already made above.
    w.Instantiate(*prefab);
  });
  world.scenes().LoadScene("Loading");
  Step();
  world.scenes().LoadScene("Broken");
  Step();
  EXPECT_EQ(world.scenes().activeSceneName(), "Loading");
  EXPECT_NE(world.Find("LoadingScreen"), nullptr);
  EXPECT_EQ(world.Find("Half"), nullptr) << "what the failed builder made is gone";
  EXPECT_EQ(Counter::awoken, 0) << "and was never awoken";
  EXPECT_EQ(world.buildDepth(), 0);
  ASSERT_FALSE(logLines.empty());
  // The exception's text is expected one line before the last, so the failed load logs something
  // more after it.
  EXPECT_NE(logLines[logLines.size() - 2].find("no wreck model"), std::string::npos);
  // Later loads, and objects made during play, work as before.
  world.scenes().LoadScene("City_v2");
  Step();
  EXPECT_EQ(world.scenes().activeSceneName(), "City_v2");
  world.CreateObject("Late").AddComponent<Counter>();
  // Made outside a build, so Awake runs without a Step. The count of 1 also shows that nothing
  // from the failed load was awoken late.
  EXPECT_EQ(Counter::awoken, 1);
}

}  // namespace
}  // namespace velorand
