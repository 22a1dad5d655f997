// A flat test track and the manoeuvres a car is judged by: a straight of 24 km of level asphalt
// along z, stepped at 50 Hz with one physics step per frame, all in simulated time. The tests and the
// driving benchmark measure the same way, so a figure in one means the same in the other.
#pragma once

#include <algorithm>
#include <cmath>

#include "game/city/npc_functions.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace velorand::driving_track {

constexpr float kStep = 0.02f;
constexpr float kStartZ = -11900;  // the cars start near one end and drive towards +z

inline void BuildTrack(World& world) {
  GameObject& ground = world.CreateObject("track");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {400, 1, 24000};
}

inline void Steps(World& world, int count) {
  for (int i = 0; i < count; ++i)
    world.Tick(kStep);
}

// A controllable car with its engine running, settled on its springs, at `x` on the start line.
inline car::CarController& StartCar(World& world, const car::CarDefinition& definition, float x = 0) {
  auto prefab = car::MakeCarTemplate("car", definition);
  car::CarController& c = *car::SpawnCar(*prefab, {x, 0, kStartZ}, {}, false, true, true);
  c.useFuelConsumption = false;
  Steps(world, 50);
  return c;
}

inline void Remove(World& world, car::CarController& c) {
  world.Destroy(c.gameObject());
  Steps(world, 1);
}

// Full throttle until the car reaches `kmh`; the seconds it took, or -1 if not within `limit` s.
inline float Accelerate(World& world, car::CarController& c, float kmh, float limit = 90) {
  c.throttleInput = 1;
  for (int i = 1; i <= static_cast<int>(limit / kStep); ++i) {
    Steps(world, 1);
    if (c.speed >= kmh) return static_cast<float>(i) * kStep;
  }
  return -1;
}

inline void Release(car::CarController& c) {
  c.throttleInput = c.brakeInput = c.steerInput = c.handbrakeInput = 0;
  c.boostInput = 1;
}

// Metres from 100 km/h to a standstill under full service brakes, the rest of the controls released.
inline float BrakeDistanceFrom100(World& world, const car::CarDefinition& definition) {
  car::CarController& c = StartCar(world, definition);
  if (Accelerate(world, c, 100) < 0) return -1;
  Release(c);
  c.brakeInput = 1;
  const Vector3 from = c.transform().position();
  const float v0 = c.speed;
  for (int i = 0; i < 50 * 20 && c.speed > 0.5f; ++i)
    Steps(world, 1);
  float metres = Vector3::Distance(c.transform().position(), from);
  Remove(world, c);
  // The brakes went on a step past 100 km/h: the distance as from exactly 100 (it grows with v²).
  return metres * (100 / v0) * (100 / v0);
}

// km/h lost in 5 s of coasting in gear from 100 km/h, nothing pressed.
inline float CoastLossFrom100(World& world, const car::CarDefinition& definition) {
  car::CarController& c = StartCar(world, definition);
  if (Accelerate(world, c, 100) < 0) return -1;
  Release(c);
  const float v0 = c.speed;
  Steps(world, 250);
  float lost = v0 - c.speed;
  Remove(world, c);
  return lost;
}

inline float ZeroTo100(World& world, const car::CarDefinition& definition) {
  car::CarController& c = StartCar(world, definition);
  float seconds = Accelerate(world, c, 100, 40);
  Remove(world, c);
  return seconds;
}

// The speed full throttle holds at last: once it gains less than 0.2 km/h in 5 s (or after 120 s).
inline float TopSpeed(World& world, const car::CarDefinition& definition) {
  car::CarController& c = StartCar(world, definition);
  c.throttleInput = 1;
  float top = 0, fiveSecondsAgo = -100;
  for (int second = 0; second < 120; ++second) {
    Steps(world, 50);
    top = std::max(top, c.speed);
    if (second % 5 == 4) {
      if (c.speed - fiveSecondsAgo < 0.2f) break;
      fiveSecondsAgo = c.speed;
    }
  }
  Remove(world, c);
  return top;
}

// A city pedestrian as the traffic builds it, with the city's run-over behaviour.
inline GameObject& Pedestrian(World& world, Vector3 at) {
  static TemplateRef figure = MakeTemplate("Walker", [](GameObject& root) {
    traffic::BuildPedestrian(root, traffic::PedestrianLook{});
    root.AddComponent<game::Npc_Functions>().Hips = root.transform().Find("Hips");
  });
  return world.Instantiate(*figure, at, {});
}

// The share of its speed a car coasting at 50 km/h keeps after running into a standing pedestrian:
// its speed a second after the impact against a twin that coasted beside it on an empty lane.
inline float PedestrianHitSpeedKept(World& world, const car::CarDefinition& definition) {
  car::CarController& hitting = StartCar(world, definition, 0);
  car::CarController& twin = StartCar(world, definition, 30);
  hitting.gameObject().tag = "Player";  // the city knocks people down for the player's car
  hitting.throttleInput = twin.throttleInput = 1;
  for (int i = 0; i < 50 * 30 && hitting.speed < 50; ++i)
    Steps(world, 1);
  Release(hitting);
  Release(twin);
  const float front = hitting.transform().position().z + definition.bodySize.z / 2;
  GameObject& person = Pedestrian(world, {0, 0, front + 6});
  // Until the impact, then a second more.
  for (int i = 0; i < 100 && hitting.transform().position().z + definition.bodySize.z / 2 < front + 5.7f; ++i)
    Steps(world, 1);
  Steps(world, 50);
  float kept = twin.speed > 0 ? hitting.speed / twin.speed : 0;
  world.Destroy(person);
  Remove(world, hitting);
  Remove(world, twin);
  return kept;
}

}  // namespace velorand::driving_track
