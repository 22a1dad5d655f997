/*
 * Reads the command line from left to right into an Options value, then settles what has to wait
 * until every word is read: the script path is checked and a missing data folder gets its default.
 * The first bad word ends the parse with nullopt and a message in `error`. The first word that is
 * not an option starts a subcommand, which takes all the words after it unexamined.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace velorand::app {

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of the end and fails. An empty text and an out-of-range number fail
// through ec.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Moves `i` on, so the loop does not read the value as an option of its own. The next word is
    // taken whatever it looks like: "--seconds -5" gets "-5" here and fails the range check below.
    auto value = [&](std::string_view option) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = std::string(option) + " needs a value";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    // This test has to come first: once a command has begun, even words with a dash belong to it,
    // so "prefs set k int -5" keeps its "-5". Options such as --data-dir therefore go before the
    // command.
    if (!o.command.empty()) {
      o.command.emplace_back(arg);
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--print-scene") {
      o.printScene = true;
    } else if (arg == "--state-hash") {
      o.stateHash = true;
    } else if (arg == "--fixed-frames") {
      o.fixedFrames = true;
    } else if (arg == "--gles") {
      o.gles = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--seconds") {
      auto v = value(arg);
      double s = 0;
      if (!v) return std::nullopt;
      // from_chars reads "nan" and "inf" too; neither is a time a run can end at.
      if (!ParseNumber(*v, s) || !std::isfinite(s) || s < 0) {
        error = "--seconds needs a number of seconds, not '" + *v + "'";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (arg == "--seed") {
      auto v = value(arg);
      // Being unsigned, it makes from_chars refuse "-1" instead of wrapping it to a huge seed.
      uint64_t s = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, s)) {
        error = "--seed needs a whole number, not '" + *v + "'";
        return std::nullopt;
      }
      o.seed = s;
    } else if (arg == "--scene" || arg == "--data-dir" || arg == "--script" || arg == "--screenshot") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      if (arg == "--scene") o.scene = *v;
      if (arg == "--data-dir") {
        if (v->empty()) {
          error = "--data-dir needs a folder, not an empty text";
          return std::nullopt;
        }
        o.dataDir = *v;
      }
      if (arg == "--script") o.scriptPath = *v;
      if (arg == "--screenshot") o.screenshotPath = *v;
    } else if (!arg.empty() && arg[0] != '-') {
      o.command.emplace_back(arg);
    } else {
      // An empty argument ends up here too, as it cannot start a command.
      error = "unknown option '" + std::string(arg) + "' (see --help)";
      return std::nullopt;
    }
  }
  if (!o.scriptPath.empty()) {
    std::error_code ec;
    // With `ec` a missing path gives false instead of throwing, so only an existing folder is
    // refused here.
    if (std::filesystem::is_directory(o.scriptPath, ec)) {
      error = "--script needs a file, and " + o.scriptPath + " is a folder";
      return std::nullopt;
    }
  }
  // Empty can only mean that --data-dir was not given, because the loop refuses an empty value for
  // it.
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return o;
}

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset, or the path would become relative to the
  // working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "velorand";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/velorand";
  return std::filesystem::current_path() / "velorand-data";
}

std::string UsageText() {
  return R"(Usage: velorand [options]
       velorand [--data-dir DIR] prefs list|get|set|raw ...

Options:
  --headless         no window: null renderer and audio, a simulated clock of 1/60 s per frame
  --seconds S        run S seconds, then quit (real seconds, so a paused game ends too; a headless
                     run counts 60 frames a second)
  --scene NAME       start in the named scene (for development)
  --data-dir DIR     where saves, maps and logs live (default: $XDG_DATA_HOME/velorand)
  --seed N           seed of the random source
  --script FILE      play scripted input from FILE (lines: "<seconds> key <name> down|up",
                     "<seconds> axis <name> <value>", "<seconds> click <x> <y>",
                     "<seconds> click-object <object name>")
  --screenshot PATH  save a PNG of the last frame before quitting (windowed runs)
  --print-scene      at exit print "scene=<name> objects=<count> frames=<n>"
  --fixed-frames     a windowed run steps 1/60 s of game time per frame, however long the frame takes
                     to draw, so that a scripted run plays on screen as it does headless
  --gles             draw through an OpenGL ES 3.0 context (as on a phone) instead of desktop OpenGL
  --state-hash       at exit print "state-hash=<16 hex digits>": every object's name, active flag and
                     pose (1 mm, 0.01 degree) in creation order; equal for equal runs with one seed
  --help             this text
)";
}

}  // namespace velorand::app
