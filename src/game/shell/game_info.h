// The game's name and version, as shown in the window title and the logs.
#pragma once

#include <string_view>

namespace velorand::game {

inline constexpr std::string_view kGameTitle = "Velorand";
std::string_view GameVersion();

}  // namespace velorand::game
