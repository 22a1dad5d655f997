/*
 * Feeds a time-sorted list of events into the shared InputState. Each frame first finishes pointer
 * work left from earlier frames, then applies the events that are due, leaving pointer events
 * unplayed while the pointer is busy. It has to run after InputState's own BeginFrame, which would
 * otherwise wipe the presses made here.
 */
#include "platform/input/script_player.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace velorand::input {

ScriptPlayer::ScriptPlayer(InputScript script, ObjectLocator locate, ScreenHeight screenHeight)
    : script_(std::move(script)), locate_(std::move(locate)), screenHeight_(std::move(screenHeight)) {}

bool ScriptPlayer::Click(Vector2 at) {
  InputState& in = Input::State();
  // The position goes first because the button press starts the emulated finger at the stored
  // position.
  in.SetMousePosition(at);
  in.SetMouseButton(0, true);
  releasePending_ = true;
  return true;
}

void ScriptPlayer::MovePointer(Vector2 to) {
  InputState& in = Input::State();
  // The motion is measured from the old position, so it must come before SetMousePosition.
  in.AddMouseMotion(to - in.mousePosition());
  in.SetMousePosition(to);
}

void ScriptPlayer::PlayGesture(double now) {
  const Gesture& g = *gesture_;
  // A drag from x 400 to 900 over 0.5 s is at 650 after 0.25 s. A zero duration ends at once, and
  // the clamp below makes a late frame land exactly on the end point.
  double t = g.duration > 0 ? (now - g.start) / g.duration : 1;
  MovePointer(Vector2::Lerp(g.from, g.to, static_cast<float>(std::min(1.0, std::max(0.0, t)))));
  if (t < 1) return;
  Input::State().SetMouseButton(0, false);
  // Must stay last, since g refers to the gesture being destroyed.
  gesture_.reset();
}

bool ScriptPlayer::IsPointerEvent(ScriptEvent::Kind kind) {
  using K = ScriptEvent::Kind;
  return kind == K::kClick || kind == K::kClickObject || kind == K::kDrag || kind == K::kHoldObject;
}

void ScriptPlayer::BeginFrame(World& world) {
  InputState& in = Input::State();
  if (played_.size() != script_.events.size()) played_.assign(script_.events.size(), false);
  // Frame times are sums of float deltas; a hair of slack keeps an event at 0.5 s in the frame at 0.5 s.
  const double now = world.clock().unscaledTime + 1e-6;
  // The pointer does one thing per frame: a press needs its own frame, and so does a release.
  bool pointerBusy = releasePending_ || gesture_;
  // The busy flag was read before this release, so a waiting click stays back for one more frame.
  if (releasePending_) {
    in.SetMouseButton(0, false);
    releasePending_ = false;
  }
  if (gesture_) PlayGesture(now);
  // Events are sorted, so the first one not yet due ends the search.
  for (size_t i = next_; i < script_.events.size() && script_.events[i].at <= now; ++i) {
    if (played_[i]) continue;
    const ScriptEvent& e = script_.events[i];
    if (IsPointerEvent(e.kind) && pointerBusy) continue;  // waits; later keys and axes go on
    played_[i] = true;
    switch (e.kind) {
      case ScriptEvent::Kind::kKey:
        in.SetKey(e.name, e.down);
        break;
      case ScriptEvent::Kind::kAxis:
        in.SetAxisOverride(e.name, e.value);
        break;
      case ScriptEvent::Kind::kWheel:
        in.AddScroll(e.value);
        break;
      case ScriptEvent::Kind::kClick:
        pointerBusy = Click({e.x, screenHeight_() - e.y});
        break;
      case ScriptEvent::Kind::kClickObject:
        // A missing object leaves the pointer free, and the event still counts as played, so the
        // script goes on.
        if (std::optional<Vector2> at = Locate(e.name, "click")) pointerBusy = Click(*at);
        break;
      case ScriptEvent::Kind::kDrag: {
        const float h = screenHeight_();
        // Script points count y from the top: 200 on a 1080 pixel screen becomes 880. The gesture
        // starts now, not at the event's time, so a delayed drag keeps its full duration.
        pointerBusy = Press(Gesture{{e.x, h - e.y}, {e.x2, h - e.y2}, now, e.duration});
        break;
      }
      case ScriptEvent::Kind::kHoldObject:
        if (std::optional<Vector2> at = Locate(e.name, "hold"))
          pointerBusy = Press(Gesture{*at, *at, now, e.duration});
        break;
    }
  }
  // Steps only over an unbroken run of played events. If a click waits while a later key has
  // played, next_ stays at the click and played_ stops the key from repeating.
  while (next_ < played_.size() && played_[next_])
    ++next_;
}

std::optional<Vector2> ScriptPlayer::Locate(const std::string& name, const char* action) {
  std::optional<Vector2> at = locate_ ? locate_(name) : std::nullopt;
  if (!at) log::Warning(std::string("script: no visible interface object named '") + name + "' to " + action);
  return at;
}

// PlayGesture first sees this gesture on the next frame, so even a zero duration holds the button
// until then.
bool ScriptPlayer::Press(Gesture gesture) {
  gesture_ = gesture;
  InputState& in = Input::State();
  in.SetMousePosition(gesture.from);
  in.SetMouseButton(0, true);
  return true;
}

}  // namespace velorand::input
