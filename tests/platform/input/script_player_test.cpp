// Scripted input arrives at its unscaled times, as a player's input would.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/script_player.h"
#include "support/world_fixture.h"

namespace velorand::input {
namespace {

// Writes down, each frame, what game code would read.
struct Recorder : Component {
  // Frame numbers rather than times are stored, so the tests can compare exactly. A key or click
  // seen in two frames would show up as an extra entry.
  std::vector<long> wDown, wUp, clickFrames;
  std::vector<Vector2> clickPositions;
  long axisFrame = 0;
  void Update() override {
    long f = Time::frameCount();
    if (Input::GetKeyDown("W")) wDown.push_back(f);
    if (Input::GetKeyUp("W")) wUp.push_back(f);
    if (Input::GetMouseButtonDown(0)) {
      clickFrames.push_back(f);
      clickPositions.push_back(Input::mousePosition());
    }
    // Zero means not seen yet, so only the first frame with the axis at -1 is kept.
    if (!axisFrame && Input::GetAxisRaw("Horizontal") == -1) axisFrame = f;
  }
};

class ScriptPlayerTest : public testing::WorldTest {
 protected:
  // The asserts here leave only this function, not the test that called it. Input is reset before
  // the systems go in, so that a script starts with no key held.
  void Play(const char* source) {
    std::string error;
    auto script = ParseInputScript(source, error);
    ASSERT_TRUE(script) << error;
    Input::State().Reset();
    world.System<InputSystem>();
    // The player gets two callbacks: one finds an object's position by name, and here knows only
    // "Ok Button"; the other gives a height of 720, used to turn positions counted from the top
    // into ones counted from the bottom.
    player = &world.InstallSystem<ScriptPlayer>(std::make_unique<ScriptPlayer>(
        std::move(*script),
        [](std::string_view name) -> std::optional<Vector2> {
          if (name == "Ok Button") return Vector2{100, 50};
          return std::nullopt;
        },
        [] { return 720.0f; }));
    recorder = &world.CreateObject("Recorder").AddComponent<Recorder>();
  }
  // The input state is shared by the whole process, so a key left held would reach the next test.
  ~ScriptPlayerTest() override { Input::State().Reset(); }
  ScriptPlayer* player = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(ScriptPlayerTest, EventsArriveInTheFrameOfTheirTimeWhateverTheTimeScale) {
  Play(
      "0.5 key W down\n"
      "1.0 key W up\n"
      "0.25 click 10 20\n"
      "0.75 click-object Ok Button\n"
      "0.8 click-object Nowhere\n"
      "1.2 axis Horizontal -1\n");
  world.clock().timeScale = 0;  // paused game: the script runs on real time
  RunFor(1.5f);
  // Frames of 1/60 s: frame n ends at n/60 s.
  EXPECT_EQ(recorder->wDown, std::vector<long>{30});
  // A time in seconds times 60 gives the frame: 1.0 gives 60, the clicks at 0.25 and 0.75 give 15
  // and 45, and the axis at 1.2 gives 72.
  EXPECT_EQ(recorder->wUp, std::vector<long>{60});
  EXPECT_EQ(recorder->clickFrames, (std::vector<long>{15, 45}));
  ASSERT_EQ(recorder->clickPositions.size(), 2u);
  // The script's y of 20 from the top becomes 720 - 20 = 700.
  EXPECT_EQ(recorder->clickPositions[0], (Vector2{10, 700})) << "clicks are given from the top";
  EXPECT_EQ(recorder->clickPositions[1], (Vector2{100, 50}));
  EXPECT_EQ(recorder->axisFrame, 72);
  // The click on the unknown object is dropped with a log line and does not keep the script from
  // finishing.
  EXPECT_TRUE(player->finished());
  bool warned = false;
  for (auto& line : logLines)
    warned = warned || line.find("Nowhere") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(ScriptPlayerTest, ClicksAtTheSameTimeTakeTurns) {
  Play("0.1 click 1 1\n0.1 click 2 2\n");
  RunFor(0.3f);
  // Each click is a press frame and a release frame; the second waits for the first to finish.
  EXPECT_EQ(recorder->clickFrames, (std::vector<long>{6, 8}));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptPlayerTest, DragsMoveTheHeldPointerHoldsKeepItAndTheWheelTurns) {
  Play(
      "0.5 drag 100 700 400 400 0.5\n"
      "0.6 click 1 1\n"
      "0.7 key W down\n"
      "2 hold-object Ok Button 1\n"
      "3.5 wheel -2\n");
  struct Watch : Component {
    Vector2 travelled, lastPosition;
    float scroll = 0;
    std::vector<long> held, pressed;
    void Update() override {
      // Summing the deltas over all frames shows whether motion was lost or counted twice between
      // them.
      travelled += Input::State().mouseDelta();
      scroll += Input::mouseScrollDelta();
      if (Input::GetMouseButton(0)) held.push_back(Time::frameCount());
      if (Input::GetMouseButtonDown(0)) pressed.push_back(Time::frameCount());
      lastPosition = Input::mousePosition();
    }
  };
  auto& watch = world.CreateObject("Watch").AddComponent<Watch>();
  RunFor(0.9f);
  EXPECT_EQ(recorder->wDown, std::vector<long>{42}) << "keys play on while the drag holds the button";
  RunFor(0.5f);
  // From the top the drag goes from y = 700 to 400, which is 300 upwards, and x grows by 300. The
  // later jump of the pointer to the click at (1, 1) must not count as motion.
  EXPECT_EQ(watch.travelled, (Vector2{300, 300})) << "the whole way, as mouse motion";
  ASSERT_GE(watch.pressed.size(), 2u);
  EXPECT_EQ(watch.pressed[0], 30);
  // The drag holds the button from frame 30 for half a second, to about frame 60, so the click due
  // at 0.6 s, frame 36, has to wait.
  EXPECT_GT(watch.pressed[1], 60) << "the click waits until the drag lets go";
  RunFor(2.6f);
  EXPECT_EQ(watch.lastPosition, (Vector2{100, 50}));
  // Counting after frame 110 leaves out the drag and the click. The hold starts at 2 s, frame 120,
  // and lasts about 60 frames.
  const long holdFrames = std::count_if(watch.held.begin(), watch.held.end(), [](long f) { return f > 110; });
  EXPECT_NEAR(holdFrames, 60, 2) << "held for a second";
  EXPECT_FLOAT_EQ(watch.scroll, -2);
  EXPECT_TRUE(player->finished());
}

// The input state is driven by hand here, without a world. The phase depends on what happened
// since the last BeginFrame: a press gives began, a move gives moved, nothing gives stationary. A
// release gives ended, and the touch stays listed until the next BeginFrame removes it.
TEST(InputTouchTest, TheMouseButtonStandsInForAFinger) {
  InputState in;
  in.SetMousePosition({10, 10});
  in.SetMouseButton(0, true);
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::kBegan);
  EXPECT_TRUE(in.touches()[0].emulated);
  in.BeginFrame(1.0f / 60);
  in.SetMousePosition({25, 10});
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::kMoved);
  EXPECT_EQ(in.touches()[0].deltaPosition, (Vector2{15, 0}));
  in.BeginFrame(1.0f / 60);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::kStationary);
  in.SetMouseButton(0, false);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::kEnded);
  in.BeginFrame(1.0f / 60);
  EXPECT_TRUE(in.touches().empty());
  EXPECT_FALSE(in.touchSupported()) << "the mouse is no touch screen";
}

}  // namespace
}  // namespace velorand::input
