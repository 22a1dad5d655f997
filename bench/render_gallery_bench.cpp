// Frames per second of the interface gallery (its 3D scene, particles, shadows and every widget) in a
// 1280x720 window, against a frame of nothing but the sky in the same window. Needs a display; without
// one it says so on standard error and prints no figure.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/desktop_window.h"
#include "bench_registry.h"
#include "content/scenes/scene_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"

namespace velorand::bench {
namespace {

// Seconds of wall time for `frames` frames (each advancing the game by 1/60 s).
double TimeFrames(World& world, int frames) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i)
    world.Tick(1.0f / 60.0f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RenderGallery() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "render_gallery: skipped (no display)\n");
    return;
  }
  World world;
  content::RegisterScenes(world.scenes());
  world.scenes().RegisterScene("bench-sky",
                               [](World& w) { w.CreateObject("Camera").AddComponent<render::Camera>(); });
  Input::State().Reset();
  world.System<input::InputSystem>();
  auto window = std::make_unique<app::DesktopWindow>(world);
  std::string error;
  if (!window->Open(1280, 720, error, /*vsync=*/false)) {
    std::fprintf(stderr, "render_gallery: skipped (%s)\n", error.c_str());
    return;
  }
  world.InstallSystem<app::DesktopWindow>(std::move(window));
  render::Graphics& graphics = world.System<render::Graphics>();

  constexpr int kWarmup = 30, kFrames = 240;
  world.scenes().LoadScene("bench-sky");
  TimeFrames(world, kWarmup);
  double skySeconds = TimeFrames(world, kFrames);

  world.scenes().LoadScene("ui-gallery");
  TimeFrames(world, kWarmup);  // uploads, text, the first particles
  double gallerySeconds = TimeFrames(world, kFrames);
  const render::FrameStats& stats = graphics.lastFrameStats();

  double fps = kFrames / gallerySeconds, skyFps = kFrames / skySeconds;
  std::printf(
      "BENCH render_gallery fps=%.1f draw_calls=%d triangles=%ld quality=%d sky_only_fps=%.1f "
      "ratio_vs_sky=%.2f\n",
      fps, stats.drawCalls, stats.triangles, graphics.qualityLevel(), skyFps, fps / skyFps);
  world.Shutdown();
}

Registrar registrar("render_gallery", RenderGallery);

}  // namespace
}  // namespace velorand::bench
