// Plays a scripted-input file: each event is applied in the first frame whose unscaled time has
// reached the event's time, through Input's state, so the game (and the interface's event system)
// sees it as if a player had done it. A click presses the left mouse button at the point and releases
// it on the next frame; "click-object" clicks the centre of the named interface object's rectangle.
// Runs as a world system that must come before the event system in the frame (the game loop installs
// it right after the input backends).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string_view>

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
  bool finished() const { return next_ >= script_.events.size() && !releasePending_; }
  size_t eventsPlayed() const { return next_; }

 private:
  bool Click(Vector2 at);
  InputScript script_;
  ObjectLocator locate_;
  ScreenHeight screenHeight_;
  size_t next_ = 0;
  bool releasePending_ = false;
};

}  // namespace velorand::input
