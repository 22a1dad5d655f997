#include "app/game_loop.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

#include "app/desktop_window.h"
#include "content/scenes/scene_registry.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"
#include "platform/input/input_script.h"

namespace velorand::app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

}  // namespace

int RunGame(const Options& options) {
  uint64_t seed = options.seed
                      ? *options.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::Seed(seed);

  std::optional<input::InputScript> script;
  if (!options.scriptPath.empty()) {
    std::string error;
    script = input::LoadInputScript(options.scriptPath, error);
    if (!script) {
      std::cerr << "velorand: " << options.scriptPath << ": " << error << "\n";
      return 2;
    }
  }

  World world;
  content::RegisterScenes(world.scenes());

  DesktopWindow* window = nullptr;
  if (!options.headless) {
    auto desktop = std::make_unique<DesktopWindow>(world);
    std::string error;
    if (!desktop->Open(1280, 720, error)) {
      std::cerr << "velorand: " << error << ".\nRun with --headless to play without a window.\n";
      return 1;
    }
    window = &world.InstallSystem<DesktopWindow>(std::move(desktop));
  }

  const std::string start = options.scene.empty() ? std::string(content::kStartScene) : options.scene;
  if (!world.scenes().LoadScene(start)) {
    std::cerr << "velorand: there is no scene named '" << start << "'\n";
    return 2;
  }

  Application::ResetQuit();
  auto last = std::chrono::steady_clock::now();
  while (!Application::quitRequested()) {
    if (options.seconds && world.clock().unscaledTime >= *options.seconds - 1e-6) break;
    float delta = kHeadlessFrame;
    if (!options.headless) {
      auto now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    world.Tick(delta);
  }

  if (window && !options.screenshotPath.empty()) {
    std::string error;
    if (!window->SaveScreenshot(options.screenshotPath, error)) log::Error(error);
  }
  if (options.printScene) {
    std::cout << "scene=" << world.scenes().activeSceneName() << " objects=" << world.objectCount()
              << " frames=" << world.clock().frameCount << std::endl;
  }
  world.Shutdown();
  return 0;
}

}  // namespace velorand::app
