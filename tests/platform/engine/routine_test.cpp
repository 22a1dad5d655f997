/*
 * Checks coroutines that run on a component: when they start, which phase of the frame resumes
 * them, and what ends them. The tests start a routine on a host, move time on with Step or RunFor,
 * and read local variables that the routine changes through references. A routine runs up to its
 * first wait inside StartRoutine, so tick counts are one ahead of the number of frames.
 */
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace velorand {
namespace {

struct Host : Component {};

class RoutineTest : public testing::WorldTest {
 protected:
  // The base class is built first, so the world already exists when this initializer runs.
  Host& host = world.CreateObject("host").AddComponent<Host>();
};

// The coroutine keeps only a reference to the result, so the caller's variable must live until the
// routine ends or is stopped.
Routine WaitThenMark(float seconds, double& doneAtRealTime) {
  co_await Seconds(seconds);
  doneAtRealTime = World::Current().clock().unscaledTime;
}

// Two game seconds take 2 / 1 = 2 real seconds at full speed and 2 / 0.5 = 4 at half speed. At
// scale 0 game time stands still, so the wait cannot end.
TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScale) {
  struct Case {
    float scale;
    double expectedRealSeconds;  // < 0: never ends
  };
  for (Case c : {Case{1.0f, 2.0}, Case{0.5f, 4.0}, Case{0.0f, -1.0}}) {
    world.clock().timeScale = c.scale;
    double start = world.clock().unscaledTime;
    double doneAt = -1;
    struct Counter : Component {
      int updates = 0;
      void Update() override { ++updates; }
    };
    auto& counter = world.CreateObject("counter").AddComponent<Counter>();
    host.StartRoutine(WaitThenMark(2.0f, doneAt));
    RunFor(6.0f, 0.05f);
    if (c.expectedRealSeconds < 0) {
      EXPECT_LT(doneAt, 0) << "scale " << c.scale;
      EXPECT_GT(counter.updates, 100) << "frame updates go on at scale 0";
      // The routine is still waiting and refers to doneAt, which goes out of scope at the end of
      // this pass.
      host.StopAllRoutines();
    } else {
      // The wait can only end on a frame, so the result may be late by one frame of 0.05 s, plus a
      // little for rounding.
      EXPECT_NEAR(doneAt - start, c.expectedRealSeconds, 0.051) << "scale " << c.scale;
    }
    world.Destroy(counter.gameObject());
  }
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesPhasesInOrder) {
  std::vector<std::string> steps;
  // The vector is passed as a parameter rather than captured: a coroutine lambda's captures live
  // in the lambda object, not in the coroutine's own frame.
  auto body = [](std::vector<std::string>& out) -> Routine {
    out.push_back("start");
    co_await NextFrame();
    out.push_back("next frame");
    co_await EndOfFrame();
    out.push_back("end of frame");
    co_await NextPhysicsStep();
    out.push_back("physics step");
    // Kept in the coroutine's frame, so the predicate's reference to it stays valid across the
    // frames it waits.
    int polls = 0;
    co_await Until([&] { return ++polls == 3; });
    out.push_back("until after 3 polls");
  };
  host.StartRoutine(body(steps));
  EXPECT_EQ(steps, std::vector<std::string>{"start"});
  Step(1, 0.0f);
  EXPECT_EQ(steps.size(), 3u) << "next frame and end of frame in the same frame";
  Step(1, 0.0f);
  EXPECT_EQ(steps.size(), 3u) << "no physics step at zero delta";
  Step(1, 0.02f);
  EXPECT_EQ(steps.back(), "physics step");
  Step(3, 0.0f);
  EXPECT_EQ(steps.back(), "until after 3 polls");
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
  std::vector<int> order;
  auto inner = [](std::vector<int>& out) -> Routine {
    out.push_back(2);
    co_await NextFrame();
    out.push_back(3);
  };
  // Captures inner by reference. That holds because both lambdas are locals that outlive the two
  // steps below.
  auto outer = [&](std::vector<int>& out) -> Routine {
    out.push_back(1);
    co_await inner(out);
    out.push_back(4);
  };
  host.StartRoutine(outer(order));
  Step(2);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// Each ticker counts 1 on start and 3 after two frames. Deactivation and the handle stop theirs
// there, while the destroyed host still gets one more frame, making 4.
TEST_F(RoutineTest, StopsWithDeactivationOrDestroyOrByHandle) {
  auto ticker = [](int& ticks) -> Routine {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  };
  int byDeactivate = 0, byHandle = 0, byDestroy = 0;
  host.StartRoutine(ticker(byDeactivate));
  auto& other = world.CreateObject("other").AddComponent<Host>();
  RoutineHandle handle = other.StartRoutine(ticker(byHandle));
  auto& doomed = world.CreateObject("doomed").AddComponent<Host>();
  doomed.StartRoutine(ticker(byDestroy));
  Step(2);
  host.gameObject().SetActive(false);
  other.StopRoutine(handle);
  world.Destroy(doomed.gameObject());
  Step(3);
  EXPECT_EQ(byDeactivate, 3);
  EXPECT_EQ(byHandle, 3);
  EXPECT_EQ(byDestroy, 4) << "destroy takes effect at the end of the frame";
  host.gameObject().SetActive(true);
  Step(2);
  EXPECT_EQ(byDeactivate, 3) << "a stopped routine does not come back with its object";
}

TEST_F(RoutineTest, InvokeAndInvokeRepeatingUseGameTime) {
  int once = 0, repeated = 0;
  host.Invoke([&] { ++once; }, 1.0f);
  host.InvokeRepeating([&] { ++repeated; }, 0.5f, 1.0f);
  EXPECT_TRUE(host.IsInvoking());
  RunFor(3.01f, 0.01f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);  // at 0.5, 1.5, 2.5
  // Without this the next calls would come at 3.5 and 4.5 s, both within the 2 s that follow.
  host.CancelInvoke();
  RunFor(2.0f, 0.01f);
  EXPECT_EQ(repeated, 3);
  EXPECT_FALSE(host.IsInvoking());
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  auto thrower = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("bad wait");
  };
  int ticks = 0;
  auto ticker = [](int& t) -> Routine {
    while (true) {
      ++t;
      co_await NextFrame();
    }
  };
  host.StartRoutine(thrower());
  host.StartRoutine(ticker(ticks));
  Step(3);
  // One tick on start plus one in each of three frames, so the other routine's exception cost this
  // one nothing.
  EXPECT_EQ(ticks, 4);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("bad wait"), std::string::npos);
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotStart) {
  int ran = 0;
  auto body = [](int& r) -> Routine {
    ++r;
    co_return;
  };
  host.gameObject().SetActive(false);
  // Calling body only creates the routine. Since ran must stay 0, its code may not run before
  // StartRoutine accepts it.
  EXPECT_FALSE(host.StartRoutine(body(ran)));
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace velorand
