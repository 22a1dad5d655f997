// Resident memory of the game in a 1280x720 window while the player's car drives laps through the
// city's traffic: up the main street, along the cross streets and back down the next street east, on
// the right, so that traffic cars and pedestrians are placed ahead and taken back behind all the way.
// The first minute (start-up, pools filling, shader variants compiled) is left out of the growth,
// which is the slope of the samples taken every 10 s after it (rss_start_mb is the one at a minute).
// Ten minutes of game time by default; VELORAND_BENCH_DRIVE_MINUTES (2 or more) shortens or lengthens
// the run for a quick check (a run under about five minutes still sees new looks of the traffic for
// the first time, and its figures show that step), VELORAND_BENCH_DRIVE_HEADLESS=1 drives the same
// laps with no window.
// Needs a display; without one it says so on standard error and prints no figure.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "bench_window.h"
#include "city_bench.h"
#include "content/scenes/scene_registry.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_ai_controller.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_player_input.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"

namespace velorand::bench {
namespace {

// The process's resident set in MB, from /proc (0 where there is none).
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

// What the allocator has handed out and not been given back, in MB: against the resident set it tells
// memory in use from memory the allocator keeps for reuse.
double HeapInUseMb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// What the allocator holds from the system, handed out or kept free for reuse, in MB.
double HeapHeldMb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.arena + m.hblkhd) / (1024.0 * 1024.0);
}

// Least-squares slope of y over x.
double Slope(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  if (n < 2) return 0;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  const double d = n * sxx - sx * sx;
  return d != 0 ? (n * sxy - sx * sy) / d : 0;
}

double Minutes() {
  const char* env = std::getenv("VELORAND_BENCH_DRIVE_MINUTES");
  const double m = env ? std::strtod(env, nullptr) : 10;
  return m >= 2 ? m : 10;
}

void CityDriveMemory() {
  prefs::PreferenceStore save;  // in memory: the bench leaves no save behind
  UseBusiestTraffic();
  Random::Seed(1405);
  World world;
  // VELORAND_BENCH_DRIVE_HEADLESS=1: the same drive with no window, for the drawing side's share.
  const bool headless = std::getenv("VELORAND_BENCH_DRIVE_HEADLESS") != nullptr;
  if (headless) {
    content::RegisterScenes(world.scenes());
    Input::State().Reset();
  } else if (!OpenBenchWindow(world, "city_drive_memory")) {
    return;
  }
  render::Graphics& graphics = world.System<render::Graphics>();
  world.scenes().LoadScene("City_v2");
  TimeFrames(world, 150);  // the start-up cover lifts and the car is placed
  for (const char* panel : {"PanelGame", "HintPanel"})
    if (GameObject* o = world.Find(panel)) o->SetActive(false);
  car::CarController* car = car::CarSceneManager::Instance().activePlayerVehicle();
  if (!car) {
    std::fprintf(stderr, "city_drive_memory: no player car\n");
    return;
  }
  GameObject& player = car->gameObject();
  if (auto* keys = player.GetComponent<car::CarPlayerInput>()) keys->SetEnabled(false);
  // Laps round the four blocks east of the main street (x = 0) between the streets at z = -180 and
  // z = 180, keeping to the right-hand lanes: north up the main street, east, south down the street at
  // x = 90, west back to it. The streets are 90 m apart.
  const float lane = 3.5f, east = 90, north = 180, south = -180;
  auto& driver = player.AddComponent<car::CarAIController>();
  driver.waypoints = {{lane, 0, south + lane},
                      {lane, 0, north - lane},
                      {east - lane, 0, north - lane},
                      {east - lane, 0, south + lane}};
  driver.targetSpeed = 45;  // under the speed cameras' limit: no police to box the car in

  constexpr int kFps = 60;
  const int totalFrames = static_cast<int>(Minutes() * 60 * kFps);
  const int sampleEvery = 10 * kFps;
  std::vector<double> times, rss, heap;
  double speedSum = 0, stuckSeconds = 0, still = 0;
  int recoveries = 0;
  for (int frame = 1; frame <= totalFrames; ++frame) {
    world.Tick(1.0f / kFps);
    const float kmh = car->speed;
    speedSum += kmh;
    if (kmh < 3) {
      still += 1.0 / kFps;
      stuckSeconds += 1.0 / kFps;
    } else {
      still = 0;
    }
    // Waiting at a light or behind a car is part of the drive; a car held up for long (wedged against
    // a car or a post in a corner) is put back on its lane at the waypoint it was heading for.
    if (still > 15) {
      const std::vector<Vector3>& path = driver.path();
      if (!path.empty()) {
        const size_t next = static_cast<size_t>(driver.currentWaypoint()) % path.size();
        const Vector3 to = path[next], after = path[(next + 1) % path.size()];
        player.transform().SetPositionAndRotation({to.x, 0.6f, to.z},
                                                  Quaternion::LookRotation((after - to).Normalized()));
        if (Rigidbody* body = car->rigidbody()) {
          body->SetVelocity({});
          body->SetAngularVelocity({});
        }
        ++recoveries;
      }
      still = 0;
    }
    if (frame % sampleEvery != 0) continue;
    const double minute = static_cast<double>(frame) / (60 * kFps);
    const double mb = ResidentMb();
    if (minute >= 1 - 1e-9) {
      times.push_back(minute);
      rss.push_back(mb);
      heap.push_back(HeapInUseMb());
    }
    // The course of the run, for a look at where memory goes: what the allocator has handed out and
    // holds, and what the renderer keeps on the GPU.
    const render::FrameStats& stats = graphics.lastFrameStats();
    const Vector3 at = player.transform().position();
    std::fprintf(stderr,
                 "city_drive_memory: %5.2f min rss=%.1f MB heap=%.1f/%.1f MB gpu=%d meshes (%ld made), "
                 "%d textures, %.1f MB, %d programs; scale=%.2f; %.0f km/h at (%.0f, %.0f)\n",
                 minute, mb, HeapInUseMb(), HeapHeldMb(), stats.gpuMeshes, stats.gpuMeshesMade,
                 stats.gpuTextures, stats.gpuBytes / 1048576.0, stats.shaderPrograms,
                 graphics.effectiveRenderScale(), kmh, at.x, at.z);
  }
  // The same slope over the second half of the run: the first time a kind of look comes into view
  // (a sticker, a plate on a traffic car) the driver compiles and keeps shader variants for it, a step
  // in the first minutes that ends once the laps have shown every look; growth that goes on shows in
  // both figures.
  std::vector<double> laterTimes, laterRss;
  for (size_t i = 0; i < times.size(); ++i)
    if (times[i] >= Minutes() / 2 - 1e-9) {
      laterTimes.push_back(times[i]);
      laterRss.push_back(rss[i]);
    }
  const render::FrameStats& stats = graphics.lastFrameStats();
  std::printf(
      "BENCH city_drive_memory rss_start_mb=%.1f rss_end_mb=%.1f rss_max_mb=%.1f growth_mb_per_min=%.2f "
      "second_half_growth_mb_per_min=%.2f heap_growth_mb_per_min=%.2f gpu_mb=%.1f minutes=%.1f "
      "mean_speed_kmh=%.1f stuck_s=%.0f recoveries=%d laps=%d\n",
      rss.empty() ? 0 : rss.front(), rss.empty() ? 0 : rss.back(),
      rss.empty() ? 0 : *std::max_element(rss.begin(), rss.end()), Slope(times, rss),
      Slope(laterTimes, laterRss), Slope(times, heap), stats.gpuBytes / 1048576.0, Minutes(),
      speedSum / std::max(1, totalFrames), stuckSeconds, recoveries, driver.laps());
  world.Shutdown();
}

Registrar registrar("city_drive_memory", CityDriveMemory);

}  // namespace
}  // namespace velorand::bench
