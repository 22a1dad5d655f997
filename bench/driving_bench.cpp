// How the catalogue's cars drive on a flat test track, in simulated time: for the starter car, a mid
// car and the fastest, the distance full brakes take from 100 km/h, the speed five seconds of
// coasting lose from 100 km/h, the time from a standstill to 100 km/h, the top speed full throttle
// reaches (against the garage's figure) and the share of 50 km/h kept after running into a
// pedestrian.
#include <cstdio>

#include "bench_registry.h"
#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/car_prefab.h"
#include "platform/core/log.h"
#include "platform/packages/car/driving_track.h"

namespace velorand::bench {
namespace {

void Run() {
  log::SetConsole(false);
  struct Pick {
    const char* role;
    int number;
  };
  auto garage = content::GarageCatalogue();
  int fastest = 0;
  for (int i = 0; i < static_cast<int>(garage.size()); ++i)
    if (garage[i].topSpeed > garage[fastest].topSpeed) fastest = i;
  for (Pick pick : {Pick{"starter", 0}, Pick{"mid", 15}, Pick{"fastest", fastest}}) {
    const content::CarModel& model = garage[pick.number];
    car::CarDefinition definition = content::CarDefinitionOf(model);
    World world;
    driving_track::BuildTrack(world);
    float brake = driving_track::BrakeDistanceFrom100(world, definition);
    float coast = driving_track::CoastLossFrom100(world, definition);
    float zeroTo100 = driving_track::ZeroTo100(world, definition);
    float top = driving_track::TopSpeed(world, definition);
    float kept = driving_track::PedestrianHitSpeedKept(world, definition);
    std::printf(
        "BENCH driving model=%s car=%d brake_100_0_m=%.1f coast_100_5s_kmh_lost=%.1f zero_to_100_s=%.2f "
        "top_speed_kmh=%.1f catalogue_top_speed_kmh=%.0f pedestrian_hit_speed_kept=%.3f\n",
        pick.role, pick.number, brake, coast, zeroTo100, top, model.topSpeed, kept);
  }
  log::SetConsole(true);
}

Registrar registrar("driving", Run);

}  // namespace
}  // namespace velorand::bench
