// Plays a scripted-input file: each event is applied in the first frame whose unscaled time has
// reached the event's time, through Input's state, so the game (and the interface's event system)
// sees it as if a player had done it. A click presses the left mouse button at the point and releases
// it on the next frame; "click-object" clicks the centre of the named interface object's rectangle.
// A drag or a hold keeps the left button down for its duration (a drag moving the pointer along a
// straight line each frame) and releases it after; pointer events after it wait until then, while
// keys, axes and the wheel go on playing.
// Runs as a world system that must come before the event system in the frame (the game loop installs
// it right after the input backends).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/world.h"
#include "platform/input/input_script.h"

namespace velorand::input {

class ScriptPlayer : public WorldSystem {
 public:
  // Where an object's centre is on screen (pixels, lower left origin); nullopt when it is not there.
  using ObjectLocator = std::function<std::optional<Vector2>(std::string_view name)>;
  // The screen's height in pixels, for clicks given from the top.
  using ScreenHeight = std::function<float()>;

  ScriptPlayer(InputScript script, ObjectLocator locate, ScreenHeight screenHeight);

  void BeginFrame(World& world) override;
  bool finished() const { return next_ >= script_.events.size() && !releasePending_ && !gesture_; }
  size_t eventsPlayed() const { return next_; }

 private:
  bool Click(Vector2 at);
  // A drag or hold under way: the left button is down from `from` at `start` until `start + duration`.
  struct Gesture {
    Vector2 from, to;
    double start = 0, duration = 0;
  };
  void MovePointer(Vector2 to);
  // Moves the gesture's pointer; at its end, lets the button go.
  void PlayGesture(double now);
  bool Press(Gesture gesture);
  std::optional<Vector2> Locate(const std::string& name, const char* action);
  static bool IsPointerEvent(ScriptEvent::Kind kind);
  InputScript script_;
  ObjectLocator locate_;
  ScreenHeight screenHeight_;
  size_t next_ = 0;
  bool releasePending_ = false;
  std::optional<Gesture> gesture_;
  std::vector<bool> played_;  // events may play out of order: pointer events wait for the pointer
};

}  // namespace velorand::input
