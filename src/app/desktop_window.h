// The desktop window and its GL context; until the renderer draws the scene it clears to the sky
// colour. Polls window events (closing the window quits) and saves the last frame as a PNG.
#pragma once

#include <string>

#include "platform/engine/world.h"

struct SDL_Window;

namespace velorand::app {

class DesktopWindow : public WorldSystem {
 public:
  explicit DesktopWindow(World&) {}
  ~DesktopWindow() override;

  // False with a reason when there is no display or no GL 3.3 context.
  bool Open(int width, int height, std::string& error);
  bool SaveScreenshot(const std::string& path, std::string& error);

  void BeginFrame(World& world) override;
  void Render(World& world) override;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace velorand::app
