#include "app/app.h"

#include <cstdlib>
#include <iostream>
#include <utility>

#include "app/game_loop.h"
#include "app/options.h"
#include "app/prefs_command.h"
#include "content/scenes/map_scene.h"
#include "content/scenes/scene_registry.h"
#include "platform/ads/stand_in_network.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"
#include "platform/input/input_script.h"
#include "platform/net/server_address.h"

namespace velorand::app {

namespace {

bool IsSceneName(const std::string& name, const std::filesystem::path& dataDir) {
  World names;  // a scratch world, only to hold the registered builders
  content::RegisterScenes(names.scenes());
  content::RegisterMapScenes(names.scenes(), dataDir / "Maps");  // the data folder is not set yet
  return names.scenes().HasScene(name);
}

}  // namespace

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
  // The whole command line is checked before any file is touched: a mistyped scene must not open
  // (and perhaps move aside) the save first.
  if (options->command.empty() && !options->scene.empty() && !IsSceneName(options->scene, options->dataDir)) {
    std::cerr << "velorand: there is no scene named '" << options->scene << "'\n";
    return 2;
  }
  if (!options->command.empty() && options->command[0] == "prefs") {
    std::vector<std::string> args(options->command.begin() + 1, options->command.end());
    // Reading a save never creates its folder; writing one may, as the game would.
    const bool reads = !args.empty() && args[0] != "set";
    std::error_code missing;
    if (reads && !std::filesystem::is_directory(options->dataDir, missing)) {
      std::cerr << "velorand: prefs: there is no data folder " << options->dataDir << "\n";
      return 2;
    }
  }
  // A script that does not parse ends the run before the data folder is made.
  std::optional<input::InputScript> script;
  if (options->command.empty() && !options->scriptPath.empty()) {
    std::string scriptError;
    script = input::LoadInputScript(options->scriptPath, scriptError);
    if (!script) {
      std::cerr << "velorand: " << options->scriptPath << ": " << scriptError << "\n";
      return 2;
    }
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
  // Our stand-in ad network asks the game's own server whether each ad fills.
  ads::StandInSettings adSettings = ads::StandInNetwork::defaults();
  adSettings.fillUrl = net::ServerUrl("Ads/fill.php");
  ads::StandInNetwork::SetDefaults(adSettings);
  return RunGame(*options, std::move(script));
}

}  // namespace velorand::app
