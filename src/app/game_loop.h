// Runs the game: the world, the chosen backends and the frame loop shared by windowed and headless runs.
#pragma once

#include "app/options.h"

namespace velorand::app {

int RunGame(const Options& options);

}  // namespace velorand::app
