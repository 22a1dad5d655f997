// A 1280x720 game window for the render benchmarks, with a sky-only scene to compare against.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/desktop_window.h"
#include "content/scenes/scene_registry.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"

namespace velorand::bench {

// Seconds of wall time for `frames` frames (each advancing the game by 1/60 s).
inline double TimeFrames(World& world, int frames) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i)
    world.Tick(1.0f / 60.0f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Registers the game's scenes and "bench-sky" and opens the window without vertical sync. False (and a
// "skipped" line on standard error naming `bench`) when there is no display.
inline bool OpenBenchWindow(World& world, const char* bench) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "%s: skipped (no display)\n", bench);
    return false;
  }
  content::RegisterScenes(world.scenes());
  world.scenes().RegisterScene("bench-sky",
                               [](World& w) { w.CreateObject("Camera").AddComponent<render::Camera>(); });
  Input::State().Reset();
  world.System<input::InputSystem>();
  auto window = std::make_unique<app::DesktopWindow>(world);
  std::string error;
  if (!window->Open(1280, 720, error, /*vsync=*/false)) {
    std::fprintf(stderr, "%s: skipped (%s)\n", bench, error.c_str());
    return false;
  }
  world.InstallSystem<app::DesktopWindow>(std::move(window));
  return true;
}

}  // namespace velorand::bench
