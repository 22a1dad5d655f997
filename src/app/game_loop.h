// Runs the game: the world, the chosen backends and the frame loop shared by windowed and headless runs.
#pragma once

#include <optional>

#include "app/options.h"
#include "platform/input/input_script.h"

namespace velorand::app {

// `script` is the already parsed --script file, if any. SIGTERM and SIGINT end the run the way closing
// the window does: the frame in progress finishes, the save is committed and the status is 0.
int RunGame(const Options& options, std::optional<input::InputScript> script);

}  // namespace velorand::app
