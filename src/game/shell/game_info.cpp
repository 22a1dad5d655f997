/*
 * Hands out the build's version macro as a string view.
 */
#include "game/shell/game_info.h"

namespace velorand::game {

std::string_view GameVersion() {
  return VELORAND_VERSION;
}

}  // namespace velorand::game
