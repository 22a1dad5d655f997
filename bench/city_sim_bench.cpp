// One headless frame of the living city with full traffic, the pedestrians, five police cars and the
// player driving through them, against the physics step alone of the same world in the same run. The frame
// counted is the simulation: the world ticks with its render phase off, so no draw lists are built (they
// belong to the render benchmark) and their memory traffic does not slow the simulation's. Also the worst
// frame while cars and people are placed and taken back, and the whole headless frame with its draw lists
// measured afterwards on the same world.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_registry.h"
#include "city_bench.h"
#include "content/scenes/scene_registry.h"
#include "game/city/police_pursuit.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/traffic/traffic_spawner.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/graphics.h"

namespace velorand::bench {
namespace {

double Micros(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct CityFigures {
  double frameMedian = 0, physicsMedian = 0, worstSpawnFrame = 0;
  int traffic = 0, pedestrians = 0, fewestTraffic = 0;
};

// `cars` and `people` above the settings' choices are given to the spawners straight, as a denser
// city would; 0 keeps what the settings give.
CityFigures RunCity(int cars, int people) {
  prefs::PreferenceStore save;  // in memory: the bench leaves no save behind
  UseBusiestTraffic();
  Random::Seed(1405);
  World world;
  content::RegisterScenes(world.scenes());
  Input::State().Reset();
  world.scenes().LoadScene("City_v2");
  for (int i = 0; i < 60; ++i)
    world.Tick(1.0f / 60.0f);
  if (cars > 0)
    for (auto* s : world.FindObjectsOfType<traffic::TrafficSpawner>())
      s->numberOfCars = cars;
  if (people > 0)
    for (auto* s : world.FindObjectsOfType<traffic::PedestrianSpawner>())
      s->numberOfPedestrians = people;
  for (int i = 0; i < 60 * 5; ++i)  // the start-up cover lifts, the pools fill
    world.Tick(1.0f / 60.0f);
  // The player drives laps round the middle blocks.
  car::CarController* playerCar = car::CarSceneManager::Instance().activePlayerVehicle();
  GameObject* player = playerCar ? &playerCar->gameObject() : nullptr;
  if (!player) {
    std::fprintf(stderr, "city_sim: no player car\n");
    return {};
  }
  DriveLaps(*player);
  for (int i = 0; i < 60 * 2; ++i)
    world.Tick(1.0f / 60.0f);
  // Five police cars join the chase.
  for (auto* police : world.FindObjectsOfType<game::SpawnPoliceAI>())
    for (int i = 0; i < game::SpawnPoliceAI::kMaxPolice; ++i) {
      police->AddPoliceToScene();
      world.Tick(1.0f / 60.0f);
    }
  for (int i = 0; i < 60 * 2; ++i)
    world.Tick(1.0f / 60.0f);

  // The spawners and the police caller stay for the whole run: found once, so that no walk over every
  // object runs between the timed frames.
  const auto carSpawners = world.FindObjectsOfType<traffic::TrafficSpawner>();
  const auto peopleSpawners = world.FindObjectsOfType<traffic::PedestrianSpawner>();
  const auto policeCallers = world.FindObjectsOfType<game::SpawnPoliceAI>();
  // How many times a spawner made, placed or took back a car or a person so far.
  auto spawnerChanges = [&] {
    long n = 0;
    for (auto* s : carSpawners)
      n += s->changes();
    for (auto* s : peopleSpawners)
      n += s->changes();
    return n;
  };
  auto livePedestrians = [&] {
    int n = 0;
    for (auto* s : peopleSpawners)
      n += s->activeCount();
    return n;
  };
  // Police that lost the player are sent again between the timed frames, one car a frame, as calls
  // for help come one at a time.
  auto resendPolice = [&] {
    for (auto* police : policeCallers)
      if (police->livePolice() < game::SpawnPoliceAI::kMaxPolice &&
          police->SpawnCount < game::SpawnPoliceAI::kMaxPolice)
        police->AddPoliceToScene();
  };

  // Frames while the player drives laps: traffic and people are placed ahead and taken back behind
  // all the while. The physics step alone is timed in short runs between them, on the world as it
  // stands, so that both figures see the same machine load however it changes during the run.
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  std::vector<double> spawnFrames, frames, steps;
  int fewestPedestrians = 1 << 30, fewestTraffic = 1 << 30;
  auto liveTraffic = [&] {
    int n = 0;
    for (auto* s : carSpawners)
      n += s->activeCount();
    return n;
  };
  world.SetRenderingEnabled(false);
  constexpr int kBlocks = 30, kFramesPerBlock = 60, kStepsPerBlock = 10;
  for (int block = 0; block < kBlocks; ++block) {
    for (int i = 0; i < kFramesPerBlock; ++i) {
      resendPolice();
      const long changesBefore = spawnerChanges();
      auto a = std::chrono::steady_clock::now();
      world.Tick(1.0f / 60.0f);
      frames.push_back(Micros(a, std::chrono::steady_clock::now()));
      if (spawnerChanges() != changesBefore) spawnFrames.push_back(frames.back());
      fewestPedestrians = std::min(fewestPedestrians, livePedestrians());
      fewestTraffic = std::min(fewestTraffic, liveTraffic());
    }
    for (int i = 0; i < kStepsPerBlock; ++i) {
      auto a = std::chrono::steady_clock::now();
      physics.PhysicsStep(world, world.clock().fixedDeltaTime);
      steps.push_back(Micros(a, std::chrono::steady_clock::now()));
    }
  }
  world.SetRenderingEnabled(true);

  int traffic = 0, police = 0;
  for (auto* s : policeCallers)
    police += s->livePolice();
  for (auto* s : carSpawners)
    traffic += s->activeCount();
  const int pedestrians = livePedestrians();

  // The whole headless frame, draw lists included, for comparison with the render benchmark; and that
  // frame less the time the draw lists take to build again on the same state right after it, which
  // also charges the simulation for the memory the draw lists pushed out of the caches.
  render::Graphics& graphics = world.System<render::Graphics>();
  render::Frame drawLists;
  std::vector<double> ticks, lessDraw;
  for (int i = 0; i < 60 * 5; ++i) {
    resendPolice();
    auto a = std::chrono::steady_clock::now();
    world.Tick(1.0f / 60.0f);
    auto b = std::chrono::steady_clock::now();
    graphics.BuildFrame(drawLists);
    auto c = std::chrono::steady_clock::now();
    ticks.push_back(Micros(a, b));
    lessDraw.push_back(std::max(0.0, Micros(a, b) - Micros(b, c)));
  }

  double frame = Median(frames), step = Median(steps);
  // worst_frame is the worst frame in which a spawner changed something; frame_max the worst of all
  // (the police giving up, a police car joining, ...).
  double worst = spawnFrames.empty() ? 0 : *std::max_element(spawnFrames.begin(), spawnFrames.end());
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted[sorted.size() * 99 / 100];
  CityFigures figures{frame, step, worst, traffic, pedestrians, fewestTraffic};
  if (cars == 0)
    std::printf(
        "BENCH city_sim frame_median=%.0fus physics_median=%.0fus ratio=%.2f traffic=%d pedestrians=%d "
        "police=%d worst_frame=%.0fus worst_ratio=%.2f spawn_frames=%zu frame_p99=%.0fus "
        "frame_max=%.0fus pedestrians_min=%d headless_frame_median=%.0fus headless_less_draw_median=%.0fus\n",
        frame, step, step > 0 ? frame / step : 0.0, traffic, pedestrians, police, worst,
        frame > 0 ? worst / frame : 0.0, spawnFrames.size(), p99, sorted.back(), fewestPedestrians,
        Median(ticks), Median(lessDraw));
  world.Shutdown();
  return figures;
}

void CitySim() {
  const CityFigures usual = RunCity(0, 0);
  // A crowded city, in the same process, so that its ratio to the usual one holds however busy the
  // machine is: `spawned` is how many of the cars asked for are out at the end, `spawned_min` the
  // fewest while the player drove.
  constexpr int kCars = 80, kPeople = 50;
  const CityFigures busy = RunCity(kCars, kPeople);
  std::printf(
      "BENCH city_sim cars=%d pedestrians=%d frame_median=%.0fus vs_25_20=%.2f physics_median=%.0fus "
      "worst_frame=%.0fus spawned=%d spawned_min=%d pedestrians_live=%d\n",
      kCars, kPeople, busy.frameMedian, usual.frameMedian > 0 ? busy.frameMedian / usual.frameMedian : 0.0,
      busy.physicsMedian, busy.worstSpawnFrame, busy.traffic, busy.fewestTraffic, busy.pedestrians);
}

Registrar registrar("city_sim", CitySim);

}  // namespace
}  // namespace velorand::bench
