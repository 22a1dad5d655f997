// Scripted input: a plain text file of timed events, used by tests, benchmarks, tours and demos.
//
//   # comment
//   0.5 key W down
//   2.0 key W up
//   1.0 axis Horizontal -1
//   3.2 click 960 540
//   4.0 click-object StartButton
//
// Times are seconds of unscaled game time from the start of the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorand::input {

struct ScriptEvent {
  enum class Kind { kKey, kAxis, kClick, kClickObject };
  double at = 0;
  Kind kind = Kind::kKey;
  std::string name;    // key, axis or object name
  bool down = false;   // keys
  float value = 0;     // axes
  float x = 0, y = 0;  // clicks, in screen pixels
};

struct InputScript {
  std::vector<ScriptEvent> events;  // sorted by time (stable for equal times)
};

// Parses a script; on failure returns nullopt and sets `error` to "line N: what is wrong".
std::optional<InputScript> ParseInputScript(std::string_view source, std::string& error);
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);

}  // namespace velorand::input
