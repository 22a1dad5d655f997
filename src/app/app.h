// The velorand executable: parses the command line and runs the game or a subcommand.
#pragma once

namespace velorand::app {

// Returns the process exit status: 0 success, 1 failure at run time, 2 bad command line.
int Main(int argc, const char* const* argv);

}  // namespace velorand::app
