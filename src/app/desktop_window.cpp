#include "app/desktop_window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "app/sanitizer_support.h"

#include "game/shell/game_info.h"
#include "platform/core/log.h"
#include "platform/device/links.h"
#include "platform/engine/application.h"
#include "platform/input/sdl_input.h"
#include "platform/render/gl/gl_backend.h"
#include "platform/render/graphics.h"

namespace velorand::app {

DesktopWindow::DesktopWindow(World& world) : world_(world) {
  const char* wanted = std::getenv("VELORAND_GLES");
  gles_ = wanted && *wanted && std::string_view(wanted) != "0";
}

DesktopWindow::~DesktopWindow() {
  Close();
}

void DesktopWindow::Close() {
  KeepLoadedLibrariesMapped();
  input_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    device::SetOpenLinksForReal(false);
  }
  videoStarted_ = false;
}

bool DesktopWindow::Open(int width, int height, std::string& error, bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return false;
  }
  videoStarted_ = true;
  // Without X11 or Wayland SDL falls back to drawing off screen, which no player can see: that is no
  // display, unless someone asked for that driver on purpose.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    error = "no display available (neither an X11 nor a Wayland display was found)";
    Close();
    return false;
  }
  // OpenGL ES 3.0 is what a phone offers; the desktop's 3.3 core profile is the same renderer with
  // another shader header.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ =
      SDL_CreateWindow(std::string(game::kGameTitle).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an ") + (gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3") + " context (" +
            SDL_GetError() + ")";
    Close();
    return false;
  }
  swapInterval_ = vsync ? 1 : 0;
  SDL_GL_SetSwapInterval(swapInterval_);
  auto backend = render::MakeGlBackend(error);
  if (!backend) {
    error = "the OpenGL renderer cannot start: " + error;
    Close();
    return false;
  }
  render::Graphics& graphics = world_.System<render::Graphics>();
  graphics.SetBackend(std::move(backend));
  graphics.SetVSyncCount(swapInterval_);
  input_ = std::make_unique<input::SdlInput>();
  SyncScreenSize();
  device::SetOpenLinksForReal(true);  // a desktop is there to open them
  return true;
}

void DesktopWindow::SyncScreenSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  world_.System<render::Graphics>().SetScreenSize(w, h);
}

void DesktopWindow::BeginFrame(World&) {
  if (!window_) return;
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  float pixelScale = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) Application::Quit();
    if (deviceInput_) input_->Handle(event, ww, wh, pixelScale);
  }
  SyncScreenSize();
  // Vertical sync is the game's setting: follow it when it changes.
  const int wanted = world_.System<render::Graphics>().vSyncCount();
  if (wanted != swapInterval_) {
    swapInterval_ = wanted;
    SDL_GL_SetSwapInterval(wanted);
  }
}

void DesktopWindow::EndFrame(World&) {
  // Shown only now, after the end-of-frame routines: a capture taken there reads the finished frame.
  if (window_) SDL_GL_SwapWindow(window_);
}

void DesktopWindow::Shutdown(World&) {
  // The GL backend goes first, while its context still exists.
  if (auto* g = world_.FindSystem<render::Graphics>()) g->ReleaseBackend();
  Close();
}

bool DesktopWindow::SaveScreenshot(const std::string& path, std::string& error) {
  return world_.System<render::Graphics>().SaveScreenshot(path, error);
}

}  // namespace velorand::app
