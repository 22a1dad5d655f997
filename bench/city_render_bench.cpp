// Frames per second of the city at quality High with the sun's shadows, at a fixed render scale of 1.0
// in a 1280x720 window, in two views: `busy`, the start position with 25 traffic cars, 20 pedestrians
// and 5 police placed round it, and `drive`, the player's car driving laps of the streets round the
// four middle blocks. Each view also runs with the shadows switched off, for their cost. The busy
// frame is set against what its pixels alone cost: as many full-screen passes of our cheapest lit
// surface as the frame wrote pixels per screen pixel, timed in the same run. Needs a display; without
// one it says so on standard error and prints no figure.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "bench_window.h"
#include "city_bench.h"
#include "game/city/police_pursuit.h"
#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/traffic/traffic_spawner.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::bench {
namespace {

constexpr int kFrames = 180;
constexpr int kHigh = 5;          // the settings' "Graphic" value of High
constexpr int kRendererHigh = 3;  // the renderer's quality level named High

struct ViewFigures {
  double seconds = 0, secondsShadowsOff = 0;  // for kFrames frames each
  // Means over the frames timed with shadows on.
  double drawCalls = 0, triangles = 0, programSwitches = 0, flushes = 0, occluded = 0, contactShadows = 0;
};

// Times `frames` frames, adding what they drew to the sums in `figures`.
double TimeCounted(World& world, int frames, ViewFigures& figures) {
  const render::Graphics& graphics = world.System<render::Graphics>();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    world.Tick(1.0f / 60.0f);
    const render::FrameStats& s = graphics.lastFrameStats();
    figures.drawCalls += s.drawCalls;
    figures.triangles += s.triangles;
    figures.programSwitches += s.programSwitches;
    figures.flushes += s.flushes;
    figures.occluded += s.occluded;
    figures.contactShadows += s.contactShadows;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The view timed with the sun's shadows on and off by turns of a few frames, kFrames each way, so
// that a shared machine whose speed drifts weighs on both alike. The counts are the means of the
// frames with shadows.
ViewFigures TimeView(World& world) {
  constexpr int kTurn = 10;
  ViewFigures figures;
  render::Graphics& graphics = world.System<render::Graphics>();
  std::vector<render::Light*> casting;
  for (render::Light* l : graphics.lights())
    if (l->shadows) casting.push_back(l);
  auto shadows = [&](bool on) {
    for (render::Light* l : casting)
      l->shadows = on;
    world.Tick(1.0f / 60.0f);  // the switch's own frame is not timed
  };
  for (int turn = 0; turn < kFrames / kTurn; ++turn) {
    shadows(true);
    figures.seconds += TimeCounted(world, kTurn, figures);
    shadows(false);
    figures.secondsShadowsOff += TimeFrames(world, kTurn);
  }
  shadows(true);
  for (double* sum : {&figures.drawCalls, &figures.triangles, &figures.programSwitches, &figures.flushes,
                      &figures.occluded, &figures.contactShadows})
    *sum /= kFrames;
  return figures;
}

// Pixels written per screen pixel by the main view's surfaces, over a few frames.
double PixelsPerScreenPixel(World& world) {
  render::Graphics& graphics = world.System<render::Graphics>();
  graphics.SetCountSamples(true);
  world.Tick(1.0f / 60.0f);  // the first counted frame makes the query
  double samples = 0;
  constexpr int kCounted = 10;
  for (int i = 0; i < kCounted; ++i) {
    world.Tick(1.0f / 60.0f);
    samples += static_cast<double>(graphics.lastFrameStats().samplesWritten);
  }
  graphics.SetCountSamples(false);
  return samples / kCounted / (static_cast<double>(graphics.screenWidth()) * graphics.screenHeight());
}

// A scene of `passes` full-screen quads, drawn back to front so that each one writes every pixel,
// with the plainest lit surface (one colour per vertex, the sun without shadows, no lamps).
void RegisterFillScene(World& world, const std::string& name, int passes) {
  world.scenes().RegisterScene(name, [passes](World& w) {
    GameObject& eye = w.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<render::Camera>();
    camera.clearFlags = render::CameraClear::kSolidColor;
    GameObject& sun = w.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<render::Light>().type = render::LightType::kDirectional;
    auto quad = render::meshes::Quad(1, 1);
    auto material = render::Material::Colored(Color::Rgb(120, 130, 140));
    for (int k = 0; k < passes; ++k) {
      const float z = 10.0f + static_cast<float>(passes - k);
      // Wider and taller than the view at its distance (60 degrees up, 16:9 across).
      const float height = 2 * z * std::tan(31 * 3.14159265f / 180), width = height * 1.9f;
      GameObject& o = w.CreateObject("Fill");
      o.transform().SetPosition({0, 0, z});
      o.transform().SetLocalScale({width, height, 1});
      o.AddComponent<render::MeshRenderer>(quad, material).castShadows = false;
    }
  });
}

void CityRender() {
  prefs::PreferenceStore save;  // in memory: the bench leaves no save behind
  game::DATA::SetInt("Graphic", kHigh);
  UseBusiestTraffic();
  World world;
  if (!OpenBenchWindow(world, "city_render")) return;
  render::Graphics& graphics = world.System<render::Graphics>();
  graphics.SetAdaptiveResolution(false);
  graphics.SetRenderScale(1);

  world.scenes().LoadScene("City_v2");
  TimeFrames(world, 150);  // the start-up cover lifts, the car is placed, the pools fill
  // The settings' High brings the sun that casts shadows; the renderer's High level draws them (hard
  // shadows in a 1024 map, no multisampling), at full resolution.
  graphics.SetQualityLevel(kRendererHigh);
  graphics.SetAntiAliasing(graphics.quality().antiAliasing);
  graphics.SetRenderScale(1);
  for (const char* panel : {"PanelGame", "HintPanel"})
    if (GameObject* o = world.Find(panel)) o->SetActive(false);
  // Five police cars round the player's, kept from ending the scene with a fine while it stands.
  for (auto* bust : world.FindObjectsOfType<game::PoliceBust>())
    bust->SetEnabled(false);
  for (auto* police : world.FindObjectsOfType<game::SpawnPoliceAI>())
    for (int i = 0; i < game::SpawnPoliceAI::kMaxPolice; ++i) {
      police->AddPoliceToScene();
      world.Tick(1.0f / 60.0f);
    }
  TimeFrames(world, 60);
  auto live = [&] {
    int cars = 0, people = 0, police = 0;
    for (auto* s : world.FindObjectsOfType<traffic::TrafficSpawner>())
      cars += s->activeCount();
    for (auto* s : world.FindObjectsOfType<traffic::PedestrianSpawner>())
      people += s->activeCount();
    for (auto* s : world.FindObjectsOfType<game::SpawnPoliceAI>())
      police += s->livePolice();
    return std::array<int, 3>{cars, people, police};
  };
  const std::array<int, 3> busyLive = live();
  const ViewFigures busy = TimeView(world);
  const double pixels = PixelsPerScreenPixel(world);
  // The laps: the player's car driven round the four middle blocks by the package's AI driver.
  car::CarController* playerCar = car::CarSceneManager::Instance().activePlayerVehicle();
  ViewFigures drive;
  if (playerCar) {
    GameObject& player = playerCar->gameObject();
    DriveLaps(player);
    TimeFrames(world, 120);
    drive = TimeView(world);
  } else {
    std::fprintf(stderr, "city_render: no player car to drive\n");
  }
  const int quality = graphics.qualityLevel();
  const int samples = graphics.antiAliasing();

  // What the busy frame's pixels alone cost, at the same resolution and anti-aliasing: frames of one
  // and of three full-screen passes, read in between (or beyond) at the busy frame's share.
  double fillSeconds[2] = {0, 0};
  const int fillPasses[2] = {1, 3};
  for (int k = 0; k < 2; ++k) {
    const std::string scene = "bench-fill-" + std::to_string(fillPasses[k]);
    RegisterFillScene(world, scene, fillPasses[k]);
    world.scenes().LoadScene(scene);
    TimeFrames(world, 60);
    fillSeconds[k] = TimeFrames(world, kFrames);
  }
  const double perPass = (fillSeconds[1] - fillSeconds[0]) / (fillPasses[1] - fillPasses[0]);
  const double fillLimit = std::max(fillSeconds[0] + (pixels - 1) * perPass, 1e-6);

  std::printf(
      "BENCH city_render busy_fps=%.1f busy_draw_calls=%.0f busy_triangles=%.0f busy_fps_shadows_off=%.1f "
      "busy_vs_fill_limit=%.2f drive_fps=%.1f drive_draw_calls=%.0f drive_triangles=%.0f "
      "drive_fps_shadows_off=%.1f quality=%d anti_aliasing=%d render_scale=%.2f busy_cars=%d "
      "busy_pedestrians=%d busy_police=%d busy_occluded=%.0f busy_contact_shadows=%.0f "
      "busy_program_switches=%.0f busy_flushes=%.0f drive_program_switches=%.0f drive_flushes=%.0f "
      "busy_pixels_per_screen_pixel=%.2f fill_fps_1_pass=%.1f fill_fps_3_passes=%.1f\n",
      kFrames / busy.seconds, busy.drawCalls, busy.triangles, kFrames / busy.secondsShadowsOff,
      busy.seconds / fillLimit, drive.seconds > 0 ? kFrames / drive.seconds : 0.0, drive.drawCalls,
      drive.triangles, drive.secondsShadowsOff > 0 ? kFrames / drive.secondsShadowsOff : 0.0, quality,
      samples, graphics.effectiveRenderScale(), busyLive[0], busyLive[1], busyLive[2], busy.occluded,
      busy.contactShadows, busy.programSwitches, busy.flushes, drive.programSwitches, drive.flushes, pixels,
      kFrames / fillSeconds[0], kFrames / fillSeconds[1]);
  world.Shutdown();
}

Registrar registrar("city_render", CityRender);

}  // namespace
}  // namespace velorand::bench
