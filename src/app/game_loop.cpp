#include "app/game_loop.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/data_folder_lock.h"
#include "app/desktop_window.h"
#include "content/scenes/scene_registry.h"
#include "game/shell/save_notice.h"
#include "game/shell/scene_flow.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/state_hash.h"
#include "platform/engine/world.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/input/script_player.h"
#include "platform/prefs/prefs_system.h"
#include "platform/render/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_system.h"

namespace velorand::app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// While it lives, SIGTERM and SIGINT only raise a flag that the frame loop reads between frames, so
// a stop from the desktop or a terminal ends the run as a closed window does (the save committed)
// instead of killing it mid-frame.
class StopSignals {
 public:
  StopSignals() {
    received_ = 0;
    struct sigaction action {};
    action.sa_handler = [](int signal) { received_ = signal; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &oldTerm_);
    sigaction(SIGINT, &action, &oldInt_);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  ~StopSignals() {
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGINT, &oldInt_, nullptr);
  }
  // The signal that asked to stop, or 0.
  static int received() { return received_; }

 private:
  static inline volatile std::sig_atomic_t received_ = 0;
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
};

// The centre of a shown interface object, for "click-object" script lines.
std::optional<Vector2> LocateObject(World& world, std::string_view name) {
  GameObject* object = world.Find(name);
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  auto* rt = object->GetComponent<ui::RectTransform>();
  if (!rt) return std::nullopt;
  world.System<ui::UiSystem>().LayoutAll();
  return rt->screenRect().center();
}

}  // namespace

int RunGame(const Options& options, std::optional<input::InputScript> script) {
  uint64_t seed = options.seed
                      ? *options.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::Seed(seed);

  DataFolderLock lock(Application::persistentDataPath());
  if (lock.state() == DataFolderLock::State::kInUse) {
    std::cerr << "velorand: the data folder " << Application::persistentDataPath()
              << " is in use by another running game; close that one first, or give this one another "
                 "folder with --data-dir\n";
    return 1;
  }

  // From here on a stop signal ends the run at the next frame boundary, the save committed (a stop
  // during start-up included); the handlers outlive the world, whose shutdown writes the save.
  StopSignals stopSignals;
  World world;
  // The save is open before any scene starts; it commits at the end of every frame and on quit.
  prefs::PrefsSystem& save = prefs::OpenForGame(world, Application::persistentDataPath());
  audio::InstallAudio(world, options.headless);
  content::RegisterScenes(world.scenes());
  Input::State().Reset();
  // Frame order of the systems: input starts the frame, then the window's events and the script
  // feed it, then (made by the first canvas) the interface's event system reads it.
  world.System<input::InputSystem>();

  DesktopWindow* window = nullptr;
  if (!options.headless) {
    auto desktop = std::make_unique<DesktopWindow>(world);
    if (options.gles) desktop->UseGles(true);
    std::string error;
    if (!desktop->Open(1280, 720, error)) {
      std::cerr << "velorand: " << error << ".\nRun with --headless to play without a window.\n";
      return 1;
    }
    window = &world.InstallSystem<DesktopWindow>(std::move(desktop));
  } else {
    world.System<render::Graphics>();  // the null renderer, with a virtual 1280x720 screen
  }
  if (script) {
    if (window) window->IgnoreDeviceInput();
    world.InstallSystem<input::ScriptPlayer>(std::make_unique<input::ScriptPlayer>(
        std::move(*script), [&world](std::string_view name) { return LocateObject(world, name); },
        [&world] { return static_cast<float>(world.System<render::Graphics>().screenHeight()); }));
  }

  // Shown over every scene for as long as the progress cannot be written. Its canvas makes the
  // interface's event system, which must come after the input and the script in the frame.
  game::SaveNotice::Install(world);

  // A development start in another scene still sets up the loading screen first, which then loads
  // the asked-for scene, so every later scene change works as in a normal run.
  const std::string start = options.scene.empty() ? std::string(content::kStartScene) : options.scene;
  const bool throughLoading = start != content::kStartScene && start != content::kLoadingScene;
  if (throughLoading) game::LoadingScript::developmentStartScene = start;
  if (!world.scenes().HasScene(start) ||
      !world.scenes().LoadScene(throughLoading ? std::string(content::kLoadingScene) : start)) {
    std::cerr << "velorand: there is no scene named '" << start << "'\n";
    return 2;
  }

  if (save.store().savesLost())
    ui::Toast::Show(
        "پوشه‌ی داده‌ها فقط‌خواندنی است: پیشرفت این بازی "
        "ذخیره "
        "نمی‌شود",
        ui::ToastLength::kLong);

  Application::ResetQuit();
  auto last = std::chrono::steady_clock::now();
  while (!Application::quitRequested()) {
    if (const int signal = StopSignals::received()) {
      log::Info(std::string("Stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") +
                "; the progress is saved");
      break;
    }
    if (options.seconds && world.clock().unscaledTime >= *options.seconds - 1e-6) break;
    float delta = kHeadlessFrame;
    if (!options.headless && !options.fixedFrames) {
      auto now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    try {
      world.Tick(delta);
    } catch (const std::exception& e) {
      // Nothing should get here (callbacks, routines, listeners and builders are caught where they
      // run); if something does, the player's progress is written before the game stops.
      log::Error(std::string("The game stopped on an unexpected error: ") + e.what());
      save.store().Commit();
      return 1;
    }
    // A windowed run keeps to the frame rate the game asks for (the display's refresh may be faster).
    if (!options.headless && !options.fixedFrames && Application::targetFrameRate() > 0) {
      const auto frameEnd = last + std::chrono::duration<double>(1.0 / Application::targetFrameRate());
      std::this_thread::sleep_until(frameEnd);
    }
  }

  if (!options.screenshotPath.empty()) {
    std::string error;
    if (!window) {
      log::Warning("--screenshot needs a window; a headless run draws nothing");
    } else if (!window->SaveScreenshot(options.screenshotPath, error)) {
      log::Error(error);
    }
  }
  if (options.printScene) {
    std::cout << "scene=" << world.scenes().activeSceneName() << " objects=" << world.objectCount()
              << " frames=" << world.clock().frameCount << std::endl;
  }
  if (options.stateHash) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(StateHash(world)));
    std::cout << "state-hash=" << hex << std::endl;
  }
  world.Shutdown();
  return 0;
}

}  // namespace velorand::app
