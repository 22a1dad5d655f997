// Scripted input: a plain text file of timed events, used by tests, benchmarks, tours and demos.
//
//   # comment
//   0.5 key W down
//   2.0 key LeftShift up
//   1.0 axis Horizontal -1
//   3.2 click 960 540
//   4.0 click-object StartButton
//   5.0 drag 400 300 900 300 0.5      from (400, 300) to (900, 300) over 0.5 s, left button held
//   6.0 wheel -3                      mouse wheel notches (negative: towards the player)
//   7.0 hold-object DeveloperCorner 5.5
//
// Times and durations are seconds of unscaled game time from the start of the run, finite and not
// negative. Points are pixels from the top left. Key and axis names are the game's names without
// their spaces ("LeftShift", "MouseScrollWheel"); a name no key or axis has is an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorand::input {

struct ScriptEvent {
  enum class Kind { kKey, kAxis, kClick, kClickObject, kDrag, kWheel, kHoldObject };
  double at = 0;
  Kind kind = Kind::kKey;
  std::string name;      // the game's key or axis name, or an object name
  bool down = false;     // keys
  float value = 0;       // axes; wheel notches
  float x = 0, y = 0;    // clicks and the start of a drag, in screen pixels
  float x2 = 0, y2 = 0;  // the end of a drag
  double duration = 0;   // drags and holds, seconds
};

struct InputScript {
  std::vector<ScriptEvent> events;  // sorted by time (stable for equal times)
};

// Parses a script; on failure returns nullopt and sets `error` to "line N: what is wrong".
std::optional<InputScript> ParseInputScript(std::string_view source, std::string& error);
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);

}  // namespace velorand::input
