#include "app/app.h"

#include <cstdlib>
#include <iostream>

#include "app/game_loop.h"
#include "app/options.h"
#include "app/prefs_command.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"

namespace velorand::app {

int Main(int argc, const char* const* argv) {
  std::string error;
  std::optional<Options> options = ParseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "velorand: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << UsageText();
    return 0;
  }
  std::error_code ec;
  std::filesystem::create_directories(options->dataDir, ec);
  if (ec) {
    std::cerr << "velorand: cannot create the data folder " << options->dataDir << ": " << ec.message()
              << "\n";
    return 1;
  }
  Application::SetPersistentDataPath(options->dataDir);
  Application::SetDevelopmentBuild(std::getenv("VELORAND_DEVELOPMENT") != nullptr);
  if (!options->command.empty()) {
    const std::vector<std::string>& command = options->command;
    if (command[0] == "prefs")
      return RunPrefsCommand({command.begin() + 1, command.end()}, options->dataDir, std::cout, std::cerr);
    std::cerr << "velorand: unknown command '" << options->command[0] << "' (see --help)\n";
    return 2;
  }
  log::SetFile(options->dataDir / "logs" / "velorand.log");
  return RunGame(*options);
}

}  // namespace velorand::app
