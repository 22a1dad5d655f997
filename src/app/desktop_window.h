// The desktop window: an SDL window with an OpenGL 3.3 core context (or an OpenGL ES 3.0 one, as a
// phone has: --gles, or VELORAND_GLES=1 in the environment), drawn by the renderer's GL backend. Each frame
// it feeds SDL's events to Input (closing the window quits) and keeps the renderer's screen size in step with
// the window; after the frame it shows what was drawn.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/world.h"

struct SDL_Window;

namespace velorand::input {
class SdlInput;
}

namespace velorand::app {

class DesktopWindow : public WorldSystem {
 public:
  explicit DesktopWindow(World& world);
  ~DesktopWindow() override;

  // False with a reason when there is no display or no usable GL 3.3 (ES 3.0) context. Installs the
  // GL backend in the world's renderer.
  bool Open(int width, int height, std::string& error, bool vsync = true);
  // Asks for an OpenGL ES 3.0 context instead of desktop OpenGL at the next Open.
  void UseGles(bool gles) { gles_ = gles; }
  bool gles() const { return gles_; }
  // A PNG of the current frame.
  bool SaveScreenshot(const std::string& path, std::string& error);

  // A scripted run plays the script's input alone: the keyboard, mouse and pads are not read, and the
  // window losing focus (another window opening over it) releases none of the script's keys.
  void IgnoreDeviceInput() { deviceInput_ = false; }

  void BeginFrame(World& world) override;
  void EndFrame(World& world) override;
  void Shutdown(World& world) override;

 private:
  void SyncScreenSize();
  void Close();

  World& world_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<input::SdlInput> input_;
  bool videoStarted_ = false;
  bool deviceInput_ = true;
  int swapInterval_ = 1;  // as last given to the driver
  bool gles_ = false;
};

}  // namespace velorand::app
