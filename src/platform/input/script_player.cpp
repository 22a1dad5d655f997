#include "platform/input/script_player.h"

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace velorand::input {

ScriptPlayer::ScriptPlayer(InputScript script, ObjectLocator locate, ScreenHeight screenHeight)
    : script_(std::move(script)), locate_(std::move(locate)), screenHeight_(std::move(screenHeight)) {}

bool ScriptPlayer::Click(Vector2 at) {
  InputState& in = Input::State();
  in.SetMousePosition(at);
  in.SetMouseButton(0, true);
  releasePending_ = true;
  return true;
}

void ScriptPlayer::BeginFrame(World& world) {
  InputState& in = Input::State();
  if (releasePending_) {
    in.SetMouseButton(0, false);
    releasePending_ = false;
    // A click needs its own press frame: the next click waits for the frame after this release.
    return;
  }
  // Frame times are sums of float deltas; a hair of slack keeps an event at 0.5 s in the frame at 0.5 s.
  const double now = world.clock().unscaledTime + 1e-6;
  while (next_ < script_.events.size() && script_.events[next_].at <= now) {
    const ScriptEvent& e = script_.events[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::kKey:
        in.SetKey(e.name, e.down);
        break;
      case ScriptEvent::Kind::kAxis:
        in.SetAxisOverride(e.name, e.value);
        break;
      case ScriptEvent::Kind::kClick:
        ++next_;
        Click({e.x, screenHeight_() - e.y});
        return;
      case ScriptEvent::Kind::kClickObject: {
        ++next_;
        std::optional<Vector2> at = locate_ ? locate_(e.name) : std::nullopt;
        if (!at) {
          log::Warning("script: no visible interface object named '" + e.name + "' to click");
          continue;
        }
        Click(*at);
        return;
      }
    }
    ++next_;
  }
}

}  // namespace velorand::input
