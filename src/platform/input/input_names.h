// The names scripts use for keys and axes: the game's own names with the spaces left out
// ("LeftShift" for "Left Shift", "MouseScrollWheel" for "Mouse ScrollWheel"), so that a script line
// splits on spaces. Letters may be written in either case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velorand::input {

// The game's name of a key written in a script, or nullopt when no key has that name.
std::optional<std::string> KeyFromScriptName(std::string_view written);
// True when `name` is exactly the game's name of a key ("Left Shift", "Gamepad A").
bool IsKeyName(std::string_view name);
// The game's name of an axis written in a script, or nullopt when no axis has that name.
std::optional<std::string> AxisFromScriptName(std::string_view written);

}  // namespace velorand::input
