// Facts about the running application that game code asks for: whether it should quit, where its
// data lives, whether it runs as a development build.
#pragma once

#include <filesystem>
#include <string>

namespace velorand {

enum class RuntimePlatform { kDesktop, kAndroid };

class Application {
 public:
  // Asks the frame loop to stop after the current frame.
  static void Quit() { State().quitRequested = true; }
  static bool quitRequested() { return State().quitRequested; }
  static void ResetQuit() { State().quitRequested = false; }

  static const std::filesystem::path& persistentDataPath() { return State().dataPath; }
  static void SetPersistentDataPath(std::filesystem::path path) { State().dataPath = std::move(path); }

  // Frames per second a windowed run aims at (0: as fast as the display allows).
  static int targetFrameRate() { return State().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps < 0 ? 0 : fps; }

  static RuntimePlatform platform() { return State().platform; }
  static void SetPlatform(RuntimePlatform p) { State().platform = p; }

  // A development run (the VELORAND_DEVELOPMENT environment variable is set).
  static bool isDevelopmentBuild() { return State().development; }
  static void SetDevelopmentBuild(bool on) { State().development = on; }

 private:
  struct Values {
    bool quitRequested = false;
    std::filesystem::path dataPath;
    RuntimePlatform platform = RuntimePlatform::kDesktop;
    bool development = false;
    int targetFrameRate = 60;
  };
  static Values& State() {
    static Values values;
    return values;
  }
};

}  // namespace velorand
