// Frames per second of the city, with full traffic and its pedestrians, while the player's car drives
// up the street, in a 1280x720 window at each quality the settings offer, against a frame of nothing but
// the sky in the same window. The 3D scene's resolution adapts to the frame time as in the game; the
// figure says where it settled. Needs a display; without one it says so on standard error and prints no
// figure.
#include <cstdio>
#include <vector>

#include "bench_registry.h"
#include "bench_window.h"
#include "game/shell/data.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"

namespace velorand::bench {
namespace {

void CityRenderAt(int graphic) {
  prefs::PreferenceStore save;             // in memory: the bench leaves no save behind
  game::DATA::SetInt("Graphic", graphic);  // the settings' quality, applied when the city starts
  // With the busiest traffic the settings offer.
  game::DATA::SetInt("TrafficState", 1);
  game::DATA::SetInt("TrafficMuch", 25);
  game::DATA::SetInt("TrafficDis", 200);
  World world;
  if (!OpenBenchWindow(world, "city_render")) return;
  render::Graphics& graphics = world.System<render::Graphics>();

  constexpr int kWarmup = 60, kFrames = 300;
  world.scenes().LoadScene("bench-sky");
  TimeFrames(world, kWarmup);
  const double skySeconds = TimeFrames(world, kFrames);

  world.scenes().LoadScene("City_v2");
  TimeFrames(world, 150);  // the start-up cover lifts and the car is placed
  // A player drives once the welcome and hint panels are closed.
  for (const char* panel : {"PanelGame", "HintPanel"})
    if (GameObject* o = world.Find(panel)) o->SetActive(false);
  Input::State().SetKey("W", true);
  TimeFrames(world, kWarmup);
  const double citySeconds = TimeFrames(world, kFrames);
  const render::FrameStats& stats = graphics.lastFrameStats();
  const bool shadows = graphics.lastFrameShadows();
  const float scale = graphics.effectiveRenderScale();
  // The same drive on with the suns' shadows switched off, for their cost.
  std::vector<render::Light*> casting;
  for (render::Light* l : graphics.lights())
    if (l->shadows) casting.push_back(l);
  for (render::Light* l : casting)
    l->shadows = false;
  const double offSeconds = TimeFrames(world, kFrames);
  for (render::Light* l : casting)
    l->shadows = true;
  Input::State().SetKey("W", false);

  const double fps = kFrames / citySeconds, skyFps = kFrames / skySeconds;
  std::printf(
      "BENCH city_render fps=%.1f draw_calls=%d triangles=%ld quality=%d sky_only_fps=%.1f "
      "ratio_vs_sky=%.2f shadows=%s fps_shadows_off=%.1f render_scale=%.2f\n",
      fps, stats.drawCalls, stats.triangles, graphics.qualityLevel(), skyFps, fps / skyFps,
      shadows ? "on" : "off", kFrames / offSeconds, scale);
  world.Shutdown();
}

// The three qualities the settings offer (Low, Medium, High), one line each.
void CityRender() {
  for (int graphic : {0, 2, 5})
    CityRenderAt(graphic);
}

Registrar registrar("city_render", CityRender);

}  // namespace
}  // namespace velorand::bench
