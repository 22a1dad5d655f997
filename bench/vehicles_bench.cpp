// The flying vehicles' cost per physics step: one helicopter and one jetpack from their prefabs,
// each alone in a world with a ground box, flying (climb, then hover with the stick moving) at 50 Hz
// with one physics step per frame. The figure is the frame with the craft against the same world's
// empty frame: the controller (rotor, hover hold, ground probe, attitude hold, drag), the rotors and
// sound levels in Update, and the body's share of the physics step. Target: under 60 µs each. Then the
// whole city's simulated frame with the five vehicles parked where the city puts them, against the
// same city with them taken away. Target: a ratio under 1.15.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_registry.h"
#include "city_bench.h"
#include "content/prefabs/flight_prefabs.h"
#include "content/prefabs/motorbike_prefab.h"
#include "content/prefabs/tank_prefab.h"
#include "content/scenes/scene_registry.h"
#include "game/vehicles/enter_exit.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/flight/flight_vehicle.h"
#include "platform/packages/motorbike/motorbike_controller.h"
#include "platform/packages/tank/tank_controller.h"
#include "platform/packages/tank/tank_gun_controller.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"

namespace velorand::bench {
namespace {

constexpr float kStep = 0.02f;

// Lays a wide flat ground in `world` and returns the median time of its empty frame, µs.
double GroundAndEmptyFrame(World& world) {
  GameObject& ground = world.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
  world.Tick(0);
  return MedianMicros([&] { world.Tick(kStep); }, 21, 100);
}

double CraftStepMicros(const Template& prefab, double& empty) {
  Input::State().Reset();
  World world;
  empty = GroundAndEmptyFrame(world);

  GameObject& craft = world.Instantiate(prefab, {0, 0.02f, 0}, Quaternion::Identity());
  auto* vehicle = craft.GetComponent<flight::FlightVehicle>();
  vehicle->SetEnabled(true);
  vehicle->controls.collective = 1;
  for (int i = 0; i < 50 * 10; ++i)
    world.Tick(kStep);
  // Hovering with the stick stirred, so the attitude hold and the hover hold both work.
  int frame = 0;
  return MedianMicros(
      [&] {
        const float phase = static_cast<float>(frame++ % 200) / 200.0f;
        vehicle->controls = {0, phase < 0.5f ? 0.3f : -0.3f, phase < 0.5f ? 0.2f : -0.2f, 0.1f};
        world.Tick(kStep);
      },
      21, 100);
}

// The motorbike riding a circle at about 40 km/h (steering, the shown lean, the balance hold, drive
// and drag, the wheels and parts placed in Update), against the same world's empty frame.
double MotorbikeStepMicros(double& empty) {
  Input::State().Reset();
  World world;
  empty = GroundAndEmptyFrame(world);

  GameObject& bike = content::MakeMotorbike(world, {0, 0, 0}, 0);
  auto* controller = bike.GetComponent<motorbike::MotorbikeController>();
  controller->SetEnabled(true);
  auto ride = [&] {
    controller->throttleInput = controller->speedKmh() < 40 ? 0.8f : 0.2f;
    controller->steerInput = controller->speedKmh() > 30 ? 0.5f : 0;
    world.Tick(kStep);
  };
  for (int i = 0; i < 50 * 10; ++i)
    ride();
  return MedianMicros(ride, 21, 100);
}

// The tank alone on the ground, driven round in arcs and pivots with its turret following an aim
// point that circles it: ten ray-cast springs, the track drive, the treads' meshes, the turret and
// gun, and the body's share of the physics step, against the same world's empty frame.
double TankStepMicros(double& empty) {
  Input::State().Reset();
  prefs::PreferenceStore save;  // in memory: the rotary gun reads the effects volume
  World world;
  empty = GroundAndEmptyFrame(world);

  GameObject& tank = content::MakeTank(world, {0, 0, 0}, 0);
  auto* drive = tank.GetComponent<tank::TankController>();
  auto* gun = tank.GetComponent<tank::TankGunController>();
  drive->SetEnabled(true);
  gun->SetEnabled(true);
  gun->hasAimPoint = true;
  for (int i = 0; i < 50 * 2; ++i)
    world.Tick(kStep);
  int frame = 0;
  return MedianMicros(
      [&] {
        const float phase = static_cast<float>(frame++ % 400) / 400.0f;
        drive->throttle = phase < 0.75f ? 1.0f : 0.0f;
        drive->steer = phase < 0.5f ? 0.3f : 1.0f;
        const Quaternion around = Quaternion::Euler(0, phase * 360, 0);
        gun->aimPoint = tank.transform().position() + around * Vector3{0, 0, 80};
        world.Tick(kStep);
      },
      21, 100);
}

// The living city's simulated frame (traffic, pedestrians, the player's car driving laps round the
// middle blocks, rendering off) with the five parked vehicles as the city places them, or with them
// taken away after the city is built; median µs.
double CityFrameMicros(bool withVehicles) {
  prefs::PreferenceStore save;  // in memory: the bench leaves no save behind
  UseBusiestTraffic();
  Random::Seed(1405);
  World world;
  content::RegisterScenes(world.scenes());
  Input::State().Reset();
  world.scenes().LoadScene("City_v2");
  world.Tick(1.0f / 60.0f);
  if (!withVehicles)
    for (auto* v : world.FindObjectsOfType<game::EnterExitVehicle>())
      world.Destroy(v->gameObject());
  for (int i = 0; i < 60 * 5; ++i)
    world.Tick(1.0f / 60.0f);
  car::CarController* playerCar = car::CarSceneManager::Instance().activePlayerVehicle();
  if (!playerCar) {
    std::fprintf(stderr, "vehicles: no player car\n");
    return 0;
  }
  GameObject& player = playerCar->gameObject();
  DriveLaps(player);
  for (int i = 0; i < 60 * 2; ++i)
    world.Tick(1.0f / 60.0f);
  world.SetRenderingEnabled(false);
  std::vector<double> frames;
  for (int i = 0; i < 60 * 30; ++i) {
    auto a = std::chrono::steady_clock::now();
    world.Tick(1.0f / 60.0f);
    frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
  }
  world.SetRenderingEnabled(true);
  world.Shutdown();
  std::sort(frames.begin(), frames.end());
  return frames[frames.size() / 2];
}

void Vehicles() {
  double heliEmpty = 0, jetEmpty = 0;
  const double heli = CraftStepMicros(*content::HelicopterPrefab(), heliEmpty);
  const double jet = CraftStepMicros(*content::JetpackPrefab(), jetEmpty);
  std::printf(
      "BENCH vehicles helicopter_step_us=%.1f jetpack_step_us=%.1f empty_frame_us=%.1f target_us=60\n",
      heli - heliEmpty, jet - jetEmpty, heliEmpty);
  double bikeEmpty = 0;
  const double bike = MotorbikeStepMicros(bikeEmpty);
  std::printf("BENCH vehicles motorbike_step_us=%.1f motorbike_empty_frame_us=%.1f target_us=60\n",
              bike - bikeEmpty, bikeEmpty);
  double tankEmpty = 0;
  const double tankFrame = TankStepMicros(tankEmpty);
  std::printf("BENCH vehicles tank_step_us=%.1f tank_empty_frame_us=%.1f target_us=60\n",
              tankFrame - tankEmpty, tankEmpty);
  // Without, with, without, with: each pair's ratio, the lower of the two kept, so one busy spell on
  // the machine does not decide it.
  double best = 0, withFrame = 0, withoutFrame = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const double without = CityFrameMicros(false);
    const double with = CityFrameMicros(true);
    const double ratio = without > 0 ? with / without : 0;
    if (pass == 0 || ratio < best) best = ratio, withFrame = with, withoutFrame = without;
  }
  std::printf(
      "BENCH vehicles city_sim_all_vehicles_ratio=%.3f city_frame_with_us=%.0f city_frame_without_us=%.0f "
      "target=1.15\n",
      best, withFrame, withoutFrame);
}

Registrar registrar("vehicles", Vehicles);

}  // namespace
}  // namespace velorand::bench
