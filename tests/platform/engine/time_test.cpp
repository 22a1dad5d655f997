/*
 * Checks how real frame time becomes game time and physics steps, and that turning off rendering
 * leaves the simulation unchanged. The tests feed in frames of known length and compare step,
 * update and clock counts with values worked out by hand. Scaled time builds up across frames and
 * is spent in whole fixed steps, so a single frame may run none, one or several.
 */
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace velorand {
namespace {

class TimeTest : public testing::WorldTest {};

struct StepCounter : Component {
  int steps = 0;
  float seenDelta = 0;
  void FixedUpdate() override {
    ++steps;
    // Inside a physics step the delta must be the fixed step and not the length of the frame,
    // which the test checks for each case that has steps.
    seenDelta = Time::deltaTime();
  }
};

TEST_F(TimeTest, PhysicsStepsFollowAccumulatedScaledTime) {
  struct Case {
    const char* what;
    std::vector<float> deltas;
    float timeScale;
    float fixedStep;
    int expectedSteps;
  };
  // Expected steps are total scaled time divided by the fixed step, rounded down. Ten frames of
  // 0.005 s give 0.05 / 0.02, so 2; the 5 s hitch is cut to 1/3 s, and 0.333 / 0.02 gives 16. At
  // half speed a step of 0.01 s brings the count back to 50.
  std::vector<Case> cases = {
      {"one step per 0.02 s frame", std::vector<float>(50, 0.02f), 1, 0.02f, 50},
      {"60 Hz frames", std::vector<float>(60, 1.0f / 60), 1, 0.02f, 50},
      {"short frames accumulate", std::vector<float>(10, 0.005f), 1, 0.02f, 2},
      {"half speed", std::vector<float>(60, 1.0f / 60), 0.5f, 0.02f, 25},
      {"paused", std::vector<float>(60, 1.0f / 60), 0, 0.02f, 0},
      {"a hitch counts as a third of a second", {5.0f}, 1, 0.02f, 16},
      {"slow motion with a scaled step", std::vector<float>(60, 1.0f / 60), 0.5f, 0.01f, 50},
  };
  for (auto& c : cases) {
    // A new world for each case keeps unspent time from leaking into the next, such as the 0.01 s
    // left after the short frames.
    World fresh;
    auto& counter = fresh.CreateObject("c").AddComponent<StepCounter>();
    fresh.Tick(0);  // Start
    fresh.clock().timeScale = c.timeScale;
    fresh.clock().fixedDeltaTime = c.fixedStep;
    for (float d : c.deltas)
      fresh.Tick(d);
    EXPECT_EQ(counter.steps, c.expectedSteps) << c.what;
    if (c.expectedSteps > 0) {
      EXPECT_FLOAT_EQ(counter.seenDelta, c.fixedStep) << c.what;
    }
  }
}

// With rendering off a frame skips only the render phase: a simulation-only run gives the same
// updates, physics steps and end-of-frame routines.
TEST_F(TimeTest, RenderingOffSkipsOnlyTheRenderPhase) {
  struct Renders : WorldSystem {
    explicit Renders(World&) {}
    int renders = 0, steps = 0;
    void PhysicsStep(World&, float) override { ++steps; }
    void Render(World&) override { ++renders; }
  };
  struct Frames : Component {
    int updates = 0, ends = 0;
    // Started in Start, which runs before the first frame ends, so that frame is already counted:
    // 30 frames give 30 ends.
    void Start() override { StartRoutine(CountEnds()); }
    void Update() override { ++updates; }
    Routine CountEnds() {
      while (true) {
        co_await EndOfFrame();
        ++ends;
      }
    }
  };
  auto& renders = world.System<Renders>();
  auto& frames = world.CreateObject("f").AddComponent<Frames>();
  world.SetRenderingEnabled(false);
  // Frames exactly as long as the default physics step, so steps, updates and ends should all
  // match the frame count.
  Step(30, 0.02f);
  EXPECT_EQ(renders.renders, 0);
  EXPECT_EQ(renders.steps, 30);
  EXPECT_EQ(frames.updates, 30);
  EXPECT_EQ(frames.ends, 30);
  world.SetRenderingEnabled(true);
  Step(10, 0.02f);
  EXPECT_EQ(renders.renders, 10);
  // The routine kept its place across the switch: 30 ends without rendering plus 10 with it.
  EXPECT_EQ(frames.ends, 40);
}

TEST_F(TimeTest, GameClockScalesAndUnscaledClockDoesNot) {
  world.clock().timeScale = 0.5f;
  RunFor(2.0f);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-3);
  EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-3);
  EXPECT_NEAR(Time::deltaTime(), 0.5f / 60, 1e-6);
  // Two real seconds in frames of 1/60 s make 120 frames, so the time scale shortens the game
  // delta but not the number of frames.
  EXPECT_EQ(Time::frameCount(), 120);
}

}  // namespace
}  // namespace velorand
