// The command line of the velorand executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velorand::app {

struct Options {
  bool headless = false;
  std::optional<double> seconds;  // quit after this much game time
  std::string scene;              // start here instead of the normal start (development)
  std::filesystem::path dataDir;
  std::optional<uint64_t> seed;
  std::string scriptPath;
  std::string screenshotPath;
  bool printScene = false;
  bool stateHash = false;    // print the world's state hash at exit
  bool fixedFrames = false;  // a windowed run steps its clock 1/60 s a frame, as a headless one does
  bool gles = false;         // the window asks for an OpenGL ES 3.0 context
  bool help = false;
  std::vector<std::string> command;  // a subcommand and its arguments ("prefs list", ...)
};

// Parses argv; on failure returns nullopt and sets `error` to one line for the user.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);
std::string UsageText();
// $XDG_DATA_HOME/velorand, or ~/.local/share/velorand.
std::filesystem::path DefaultDataDir();

}  // namespace velorand::app
