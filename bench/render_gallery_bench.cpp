// Frames per second of the interface gallery (its 3D scene, particles, shadows and every widget) in a
// 1280x720 window, against a frame of nothing but the sky in the same window. Needs a display; without
// one it says so on standard error and prints no figure.
#include <cstdio>

#include "bench_registry.h"
#include "bench_window.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"

namespace velorand::bench {
namespace {

void RenderGallery() {
  World world;
  if (!OpenBenchWindow(world, "render_gallery")) return;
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
