// The city by day and at night with full traffic, five police cars chasing the player and the
// player's head lights on, in a 1280x720 window at Medium: frames per second, and how many draws loop
// over lamps. By day only the lamps a player switched on light anything (the police flashers only
// glow); at night the head lights, the traffic's beams and the street lamps do, each draw taking at
// most the quality's few nearest. Needs a display; without one it says so and prints no figure.
#include <algorithm>
#include <cstdio>

#include "bench_registry.h"
#include "bench_window.h"
#include "city_bench.h"
#include "game/city/police_pursuit.h"
#include "game/shell/data.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/graphics.h"

namespace velorand::bench {
namespace {

void CityAt(bool night) {
  prefs::PreferenceStore save;       // in memory: the bench leaves no save behind
  game::DATA::SetInt("Graphic", 2);  // Medium: four lamps a draw
  game::DATA::SetBool("IsNight", night);
  UseBusiestTraffic();
  World world;
  const char* name = night ? "city_night" : "city_day";
  if (!OpenBenchWindow(world, name)) return;
  render::Graphics& graphics = world.System<render::Graphics>();
  world.scenes().LoadScene("City_v2");
  TimeFrames(world, 150);  // the start-up cover lifts and the car is placed
  for (const char* panel : {"PanelGame", "HintPanel"})
    if (GameObject* o = world.Find(panel)) o->SetActive(false);
  if (car::CarController* car = car::CarSceneManager::Instance().activePlayerVehicle())
    car->SetHeadLights(true);
  for (auto* police : world.FindObjectsOfType<game::SpawnPoliceAI>())
    for (int i = 0; i < game::SpawnPoliceAI::kMaxPolice; ++i) {
      police->AddPoliceToScene();
      TimeFrames(world, 1);
    }
  Input::State().SetKey("W", true);
  constexpr int kFrames = 300;
  TimeFrames(world, 60);
  int lampDraws = 0, mostLampDraws = 0;
  double seconds = 0;
  for (int i = 0; i < kFrames; ++i) {
    seconds += TimeFrames(world, 1);
    const int n = graphics.lastFrameStats().lampLitDraws;
    lampDraws += n;
    mostLampDraws = std::max(mostLampDraws, n);
  }
  Input::State().SetKey("W", false);
  const render::FrameStats& stats = graphics.lastFrameStats();
  std::printf(
      "BENCH %s fps=%.1f draw_calls=%d triangles=%ld lamp_lit_draws=%.1f most_lamp_lit_draws=%d "
      "render_scale=%.2f\n",
      name, kFrames / seconds, stats.drawCalls, stats.triangles, static_cast<double>(lampDraws) / kFrames,
      mostLampDraws, graphics.effectiveRenderScale());
  world.Shutdown();
}

void CityNight() {
  CityAt(false);
  CityAt(true);
}

Registrar registrar("city_night", CityNight);

}  // namespace
}  // namespace velorand::bench
