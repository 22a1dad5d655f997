// Frames per second of the city while the player's car drives up the street, in a 1280x720 window,
// against a frame of nothing but the sky in the same window. Needs a display; without one it says so
// on standard error and prints no figure.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/desktop_window.h"
#include "bench_registry.h"
#include "content/scenes/scene_registry.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"

namespace velorand::bench {
namespace {

double TimeFrames(World& world, int frames) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i)
    world.Tick(1.0f / 60.0f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void CityRender() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "city_render: skipped (no display)\n");
    return;
  }
  prefs::PreferenceStore save;  // in memory: the bench leaves no save behind
  World world;
  content::RegisterScenes(world.scenes());
  world.scenes().RegisterScene("bench-sky",
                               [](World& w) { w.CreateObject("Camera").AddComponent<render::Camera>(); });
  Input::State().Reset();
  world.System<input::InputSystem>();
  auto window = std::make_unique<app::DesktopWindow>(world);
  std::string error;
  if (!window->Open(1280, 720, error, /*vsync=*/false)) {
    std::fprintf(stderr, "city_render: skipped (%s)\n", error.c_str());
    return;
  }
  world.InstallSystem<app::DesktopWindow>(std::move(window));
  render::Graphics& graphics = world.System<render::Graphics>();

  constexpr int kWarmup = 60, kFrames = 300;
  world.scenes().LoadScene("bench-sky");
  TimeFrames(world, kWarmup);
  const double skySeconds = TimeFrames(world, kFrames);

  world.scenes().LoadScene("City_v2");
  TimeFrames(world, 150);  // the start-up cover lifts and the car is placed
  Input::State().SetKey("W", true);
  TimeFrames(world, kWarmup);
  const double citySeconds = TimeFrames(world, kFrames);
  const render::FrameStats& stats = graphics.lastFrameStats();
  Input::State().SetKey("W", false);

  const double fps = kFrames / citySeconds, skyFps = kFrames / skySeconds;
  std::printf(
      "BENCH city_render fps=%.1f draw_calls=%d triangles=%ld quality=%d sky_only_fps=%.1f "
      "ratio_vs_sky=%.2f\n",
      fps, stats.drawCalls, stats.triangles, graphics.qualityLevel(), skyFps, fps / skyFps);
  world.Shutdown();
}

Registrar registrar("city_render", CityRender);

}  // namespace
}  // namespace velorand::bench
