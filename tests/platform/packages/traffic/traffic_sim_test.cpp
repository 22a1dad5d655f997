// Traffic over a long stretch of simulated time: cars on a small grid of streets with signals,
// give-way junctions and bends, placed and reused by the spawner.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/random.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/packages/traffic/traffic_car.h"
#include "platform/packages/traffic/traffic_registry.h"
#include "platform/packages/traffic/traffic_signal.h"
#include "platform/packages/traffic/traffic_spawner.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "support/world_fixture.h"

namespace velorand::traffic {
namespace {

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// Two cars' footprints (rectangles on the ground) overlap: no axis of either separates them.
bool Overlap(const TrafficCar& a, const TrafficCar& b, float shrink) {
  Vector3 pa = Flat(a.transform().position()), pb = Flat(b.transform().position());
  Vector3 fa = Flat(a.transform().forward()).Normalized(), fb = Flat(b.transform().forward()).Normalized();
  Vector3 ra{fa.z, 0, -fa.x}, rb{fb.z, 0, -fb.x};
  float la = a.halfLength() * shrink, wa = a.halfWidth() * shrink;
  float lb = b.halfLength() * shrink, wb = b.halfWidth() * shrink;
  for (Vector3 axis : {fa, ra, fb, rb}) {
    float d = std::fabs(Vector3::Dot(pb - pa, axis));
    float reachA = std::fabs(Vector3::Dot(fa, axis)) * la + std::fabs(Vector3::Dot(ra, axis)) * wa;
    float reachB = std::fabs(Vector3::Dot(fb, axis)) * lb + std::fabs(Vector3::Dot(rb, axis)) * wb;
    if (d > reachA + reachB) return false;
  }
  return true;
}

class TrafficSimTest : public testing::WorldTest {
 protected:
  TrafficSimTest() {
    Random::Seed(7);
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
    GridRoadLayout layout;
    layout.blocksX = layout.blocksZ = 3;
    graph = std::make_shared<RoadGraph>(layout);
    TrafficRegistry::Instance().graph = graph;
    focus = &world.CreateObject("Focus");
  }

  TrafficSpawner& Spawner(int cars) {
    static TemplateRef sedan = car::MakeCarTemplate("Sedan", car::CarDefinition{});
    auto& s = world.CreateObject("Traffic").AddComponent<TrafficSpawner>();
    s.carTemplates = {sedan};
    s.focus = &focus->transform();
    s.numberOfCars = cars;
    s.maxDistance = 1000;
    s.minSpawnDistance = 0;
    return s;
  }

  std::shared_ptr<RoadGraph> graph;
  GameObject* focus = nullptr;
};

TEST_F(TrafficSimTest, TenMinutesOfTrafficKeepToTheLanesWithoutTwoCarsOverlapping) {
  TrafficSpawner& spawner = Spawner(20);
  RunFor(5, 1.0f / 20);
  ASSERT_EQ(spawner.activeCount(), 20);
  int overlaps = 0, samples = 0, offLane = 0;
  float worstOffLane = 0;
  double travelled = 0;
  std::vector<Vector3> last;
  for (TrafficCar* c : spawner.activeCars())
    last.push_back(c->transform().position());
  for (int second = 0; second < 600; ++second) {
    RunFor(1, 1.0f / 20);
    auto cars = spawner.activeCars();
    ASSERT_EQ(cars.size(), 20u);
    for (size_t i = 0; i < cars.size(); ++i) {
      // On a lane (not mid-turn) a car keeps to the lane's line.
      if (!cars[i]->turning()) {
        ++samples;
        worstOffLane = std::max(worstOffLane, cars[i]->offPath());
        offLane += cars[i]->offPath() > 1.0f;
      }
      for (size_t k = i + 1; k < cars.size(); ++k)
        overlaps += Overlap(*cars[i], *cars[k], 0.95f);
      if (i < last.size()) {
        travelled += Vector3::Distance(Flat(last[i]), Flat(cars[i]->transform().position()));
        last[i] = cars[i]->transform().position();
      }
    }
  }
  EXPECT_EQ(overlaps, 0);
  EXPECT_LT(offLane, samples / 200) << "worst " << worstOffLane << " m off the lane";
  // The traffic flows: on average a car covers more than 3 m each second (it waits at signals).
  EXPECT_GT(travelled / (600.0 * 20), 3.0);
}

// A crowd of cars fits into a small town: a new car needs room on its own lane, not a whole road
// kept clear round it. The count asked for is held to a hundred, whatever is asked.
TEST_F(TrafficSimTest, AskedForAHundredOrMoreItKeepsAHundredOutWithoutTwoOverlapping) {
  GridRoadLayout layout;
  layout.blocksX = layout.blocksZ = 2;
  graph = std::make_shared<RoadGraph>(layout);
  TrafficRegistry::Instance().graph = graph;
  TrafficSpawner& spawner = Spawner(100000);
  RunFor(12, 1.0f / 20);
  EXPECT_EQ(spawner.activeCount(), 100);
  EXPECT_EQ(spawner.pool().size(), 100u);
  auto cars = spawner.activeCars();
  int overlaps = 0;
  for (size_t i = 0; i < cars.size(); ++i)
    for (size_t k = i + 1; k < cars.size(); ++k)
      overlaps += Overlap(*cars[i], *cars[k], 0.95f);
  EXPECT_EQ(overlaps, 0);
  spawner.numberOfCars = -3;
  RunFor(6, 1.0f / 20);
  EXPECT_EQ(spawner.activeCount(), 0);
}

// A stored distance is anyone's: not a number, below zero or huge, it is held to what makes sense.
TEST_F(TrafficSimTest, AStoredDistanceOutOfRangeIsHeldToASaneReach) {
  struct Case {
    float maxDistance;
    Vector3 focusAt;
    int atLeast, atMost;  // cars out after a while
    float within;         // m from the focus
  };
  const Case cases[] = {
      // Not a number or infinite: the default 200 m. None placed 5 km away; near the town's edge,
      // none farther off than that.
      {std::nanf(""), {5000, 0, 0}, 0, 0, 0},
      {std::numeric_limits<float>::infinity(), {300, 0, 0}, 1, 15, 200 * 1.5f},
      {1e9f, {5000, 0, 0}, 0, 0, 0},  // held to 1000 m
  };
  for (const Case& c : cases) {
    focus->transform().SetPosition(c.focusAt);
    TrafficSpawner& spawner = Spawner(15);
    spawner.maxDistance = c.maxDistance;
    RunFor(4, 1.0f / 20);
    const int out = spawner.activeCount();
    EXPECT_GE(out, c.atLeast) << c.maxDistance;
    EXPECT_LE(out, c.atMost) << c.maxDistance;
    for (TrafficCar* car : spawner.activeCars())
      EXPECT_LT(Vector3::Distance(Flat(car->transform().position()), Flat(c.focusAt)), c.within)
          << c.maxDistance;
    spawner.SetOn(false);
    world.Destroy(spawner.gameObject());
    Step(1);
  }
}

// Cars find what is ahead of them where it is now, not where it was: a fast car catching up with a
// slow one far from where both set off keeps its distance behind it, on a straight road of a map.
TEST_F(TrafficSimTest, AFastCarCatchingUpASlowOneFarDownTheRoadKeepsItsDistance) {
  graph = std::make_shared<RoadGraph>(RoadsFromSegments({{{-300, 0, 0}, {300, 0, 0}, 8}}));
  TrafficRegistry::Instance().graph = graph;
  TrafficSpawner& spawner = Spawner(2);
  RunFor(1);
  ASSERT_EQ(spawner.activeCount(), 2);
  spawner.SetEnabled(false);
  TrafficCar& slow = *spawner.activeCars()[0];
  TrafficCar& fast = *spawner.activeCars()[1];
  int lane = 0;
  while (graph->lanes()[lane].direction.x < 0.9f)
    ++lane;
  slow.cruiseSpeed = 20;
  fast.cruiseSpeed = 70;
  slow.PlaceOnLane(lane, 90);
  fast.PlaceOnLane(lane, 0);
  float closest = 1e9f, slowFrom = slow.transform().position().x;
  while (world.clock().time < 40 && slow.lane() == lane) {
    Step();
    closest = std::min(closest, Vector3::Distance(slow.transform().position(), fast.transform().position()));
  }
  EXPECT_GT(slow.transform().position().x - slowFrom, 100) << "both far from where they started";
  EXPECT_GT(closest, slow.halfLength() + fast.halfLength() + 1);
  EXPECT_LT(closest, 20) << "it caught up";
}

// A car put on a lane is found at its new place at once, within the same frame phase (a spawner
// placing a car and then asking about the room round the next).
TEST_F(TrafficSimTest, ACarPlacedOnALaneIsFoundThereAtOnce) {
  TrafficSpawner& spawner = Spawner(6);
  RunFor(3);
  ASSERT_EQ(spawner.activeCount(), 6);
  TrafficCar& car = *spawner.activeCars()[0];
  auto& registry = TrafficRegistry::Instance();
  auto foundAt = [&](Vector3 p) {
    bool found = false;
    registry.ForEachCarIn(p - Vector3{1, 0, 1}, p + Vector3{1, 0, 1},
                          [&](TrafficCar* c) { found |= c == &car; });
    return found;
  };
  ASSERT_TRUE(foundAt(car.transform().position()));
  // Two lanes at opposite corners of the town: one of them far from where the car stood.
  for (int lane : {0, static_cast<int>(graph->lanes().size()) - 1}) {
    car.PlaceOnLane(lane, 10);
    EXPECT_TRUE(foundAt(car.transform().position())) << lane;
  }
}

TEST_F(TrafficSimTest, CarsArePlacedOutOfSightAndSwitchingOffTakesThemAllBack) {
  // A camera at the centre looking north: no car may appear in front of it.
  GameObject& cam = world.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<render::Camera>().farClipPlane = 600;
  cam.transform().SetPosition({0, 2, 0});
  TrafficSpawner& spawner = Spawner(15);
  spawner.minSpawnDistance = 30;
  for (int frame = 0; frame < 120; ++frame) {
    int before = spawner.activeCount();
    std::vector<GameObject*> shown;
    for (auto& o : spawner.pool())
      if (o && o->activeSelf()) shown.push_back(o.get());
    Step();
    for (TrafficCar* c : spawner.activeCars()) {
      bool wasShown = std::find(shown.begin(), shown.end(), &c->gameObject()) != shown.end();
      if (wasShown) continue;
      Vector3 p = c->transform().position();
      EXPECT_FALSE(p.z > 5 && std::fabs(p.x) < p.z * 1.2f) << "placed in view at " << p.x << ", " << p.z;
      EXPECT_GE(Vector3::Distance(Flat(p), Vector3{}), 30);
    }
    EXPECT_LE(spawner.activeCount() - before, 1) << "at most one car placed per frame";
  }
  EXPECT_EQ(spawner.activeCount(), 15);
  const size_t pool = spawner.pool().size();
  spawner.SetOn(false);
  EXPECT_EQ(spawner.activeCount(), 0);
  Step(10);
  EXPECT_EQ(spawner.activeCount(), 0);
  // Back on, the same cars come back: the pool does not grow.
  spawner.SetOn(true);
  Step(60);
  EXPECT_EQ(spawner.activeCount(), 15);
  EXPECT_EQ(spawner.pool().size(), pool);
}

TEST_F(TrafficSimTest, BrakeTorqueSlowsACarToACrawl) {
  TrafficSpawner& spawner = Spawner(1);
  RunFor(1);
  ASSERT_EQ(spawner.activeCount(), 1);
  TrafficCar& car = *spawner.activeCars()[0];
  // Along a long straight, well before its junction.
  int lane = 0;
  while (graph->lanes()[lane].length < 60)
    ++lane;
  auto speedAfter = [&](float torque) {
    car.PlaceOnLane(lane, 0);
    car.SetEngineTorque(torque);
    RunFor(5);
    return car.controller()->speed;
  };
  float open = speedAfter(TrafficCar::kFullTorque), crawl = speedAfter(100);
  EXPECT_GT(open, 30);
  EXPECT_LT(crawl, open * 0.35f);
  EXPECT_GT(crawl, 3);
}

TEST_F(TrafficSimTest, ACarCrawlsOnTheRoadsBrakeStretchAndPullsAgainPastIt) {
  TrafficSpawner& spawner = Spawner(1);
  RunFor(1);
  ASSERT_EQ(spawner.activeCount(), 1);
  TrafficCar& car = *spawner.activeCars()[0];
  int lane = 0;
  while (graph->lanes()[lane].length < 60)
    ++lane;
  const Lane& l = graph->lanes()[lane];
  graph->AddBrakeZone(l.start + l.direction * 32.5f, {35, 0, 10}, 100);  // 15 m to 50 m along the lane
  car.PlaceOnLane(lane, 0);
  float along = 0, slowest = 1e9f, endOfZoneSpeed = 0;
  bool slowed = true;
  while (car.lane() == lane && along < 60 && world.clock().time < 60) {
    Step();
    graph->Project(lane, car.transform().position(), &along);
    // A metre's margin for the step it took since its torque was last set.
    if (along > 16 && along < 49) slowed = slowed && car.currentTorque() == 100;
    if (along > 45 && along < 50) endOfZoneSpeed = std::max(endOfZoneSpeed, car.controller()->speed);
    if (along > 52) slowest = std::min(slowest, car.currentTorque());
  }
  EXPECT_GE(along, 60) << "it drives on past the zone";
  EXPECT_TRUE(slowed);
  EXPECT_LT(endOfZoneSpeed, 20) << "km/h as it leaves the zone";
  EXPECT_EQ(slowest, TrafficCar::kFullTorque) << "full torque again once off the stretch";
  EXPECT_EQ(car.engineTorque, TrafficCar::kFullTorque) << "the zone lowers what it pulls with, not its own";
}

TEST_F(TrafficSimTest, AReusedPedestrianStrollsAgainAfterAPanic) {
  auto& people = world.CreateObject("People").AddComponent<PedestrianSpawner>();
  people.focus = &focus->transform();
  people.numberOfPedestrians = 1;
  people.maxDistance = 1000;
  people.minSpawnDistance = 0;
  RunFor(1);
  ASSERT_EQ(people.activeCount(), 1);
  PedestrianAI& walker = *people.activePedestrians()[0];
  walker.speedMultiplier = 5;
  people.SetOn(false);
  people.SetOn(true);
  RunFor(1);
  ASSERT_EQ(people.activePedestrians().size(), 1u);
  ASSERT_EQ(people.activePedestrians()[0], &walker) << "the same person, reused";
  EXPECT_EQ(walker.speedMultiplier, PedestrianAI::kStrollMultiplier);
}

// Game code may run while another world is current (a test's, a preview's): traffic keeps to the
// clock of the world it lives in.
TEST_F(TrafficSimTest, TrafficGoesByItsOwnWorldsClockWhileAnotherWorldIsCurrent) {
  static TemplateRef sedan = car::MakeCarTemplate("Sedan", car::CarDefinition{});
  int lane = 0;
  while (graph->junctions()[graph->lanes()[lane].to].control != JunctionControl::kSignals)
    ++lane;
  const Lane& l = graph->lanes()[lane];
  double green = 0, red = 0;
  while (!graph->SignalGreen(l.to, l.alongX, green))
    green += 0.5;
  while (graph->SignalGreen(l.to, l.alongX, red))
    red += 0.5;
  TrafficCar& car = world.Instantiate(*sedan).AddComponent<TrafficCar>();
  Step();
  // At the stop line, at rest: it goes on green and holds on red.
  for (auto [own, other] : {std::pair{red, green}, std::pair{green, red}}) {
    car.PlaceOnLane(lane, l.length - 0.4f);
    world.clock().time = own;
    {
      World elsewhere;
      elsewhere.clock().time = other;
      car.FixedUpdate();
    }
    EXPECT_EQ(car.controller()->throttleInput > 0, own == green) << "own clock at " << own;
  }
  // A person walks by the frame time of its own world, not the other's (none yet).
  GameObject& person = world.CreateObject("Person");
  BuildPedestrian(person, PedestrianLook{});
  Step();
  auto& walker = *person.GetComponent<PedestrianAI>();
  walker.PlaceAt(0, true);
  const Vector3 start = walker.transform().position();
  world.clock().deltaTime = 0.25f;
  {
    World elsewhere;
    for (int i = 0; i < 4; ++i)
      walker.Update();
  }
  EXPECT_GT(Vector3::Distance(walker.transform().position(), start), 1.0f);
}

TEST_F(TrafficSimTest, PedestriansKeepToThePavementsAndCrossingsAndCrossOnGreen) {
  auto& people = world.CreateObject("People").AddComponent<PedestrianSpawner>();
  people.focus = &focus->transform();
  people.numberOfPedestrians = 12;
  people.maxDistance = 1000;
  people.minSpawnDistance = 0;
  RunFor(2);
  ASSERT_EQ(people.activeCount(), 12);
  const float p = graph->pitch(), half = graph->layout().blockSize / 2;
  int crossings = 0, badCrossings = 0;
  std::vector<PedestrianAI::State> before(12, PedestrianAI::State::kWalk);
  for (int step = 0; step < 60 * 180; ++step) {
    Step();
    auto walkers = people.activePedestrians();
    for (size_t i = 0; i < walkers.size(); ++i) {
      PedestrianAI& w = *walkers[i];
      Vector3 at = w.transform().position();
      // Off its block's pavement a person is on a crossing: within a few metres of a corner's line.
      auto within = [&](float v) {
        float local = std::fmod(std::fabs(v) + p / 2, p) - p / 2;
        return std::fabs(std::fabs(local) - half) < 1.5f;
      };
      if (w.state() != PedestrianAI::State::kCross) {
        EXPECT_TRUE(within(at.x) || within(at.z)) << at.x << ", " << at.z;
      }
      if (w.state() == PedestrianAI::State::kCross && before[i] == PedestrianAI::State::kWait) {
        ++crossings;
        const PavementNode& from = graph->pavement()[w.from()];
        const Junction& j = graph->junctions()[from.junction];
        bool alongX = std::fabs(graph->pavement()[w.to()].position.x - from.position.x) > 1;
        if (j.control == JunctionControl::kSignals &&
            !graph->SignalGreen(from.junction, alongX, world.clock().time))
          ++badCrossings;
      }
      before[i] = w.state();
    }
  }
  EXPECT_GT(crossings, 5);
  EXPECT_EQ(badCrossings, 0);
}

// A player driving fast leaves people behind, who are taken back; new ones must be found ahead
// quickly enough that the number holds, in a city much bigger than the ring they are placed in.
TEST_F(TrafficSimTest, PedestriansKeepTheirNumberRoundAFocusDrivingFast) {
  GridRoadLayout layout;
  layout.blocksX = layout.blocksZ = 10;
  graph = std::make_shared<RoadGraph>(layout);
  TrafficRegistry::Instance().graph = graph;
  auto& people = world.CreateObject("People").AddComponent<PedestrianSpawner>();
  people.focus = &focus->transform();
  people.numberOfPedestrians = 20;
  people.maxDistance = 90;
  people.minSpawnDistance = 25;
  // Laps of a square of streets round the middle blocks at 20 m/s.
  const float side = 2 * graph->pitch();
  auto lapPoint = [&](float s) {
    s = std::fmod(s, 4 * side);
    float t = std::fmod(s, side);
    switch (static_cast<int>(s / side)) {
      case 0:
        return Vector3{-side / 2 + t, 0, -side / 2};
      case 1:
        return Vector3{side / 2, 0, -side / 2 + t};
      case 2:
        return Vector3{side / 2 - t, 0, side / 2};
      default:
        return Vector3{-side / 2, 0, side / 2 - t};
    }
  };
  float travelled = 0;
  int fewest = 1 << 30;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    travelled += 20.0f / 60.0f;
    focus->transform().SetPosition(lapPoint(travelled));
    Step();
    if (frame > 60 * 5) fewest = std::min(fewest, people.activeCount());
  }
  EXPECT_GE(fewest, 18);
}

TEST_F(TrafficSimTest, TrafficLightsShowGreenThenAmberForTheLastSecondsThenRed) {
  int junction = 0;
  while (graph->junctions()[junction].control != JunctionControl::kSignals)
    ++junction;
  auto& light = world.CreateObject("Light").AddComponent<TrafficSignal>();
  light.junction = junction;
  light.alongX = true;
  GameObject* lamps[3];
  for (int k = 0; k < 3; ++k)
    lamps[k] = &world.CreateObject("Lamp");
  light.Red = lamps[0];
  light.Amber = lamps[1];
  light.Green = lamps[2];
  int wrong = 0, amberFrames = 0;
  for (int frame = 0; frame < 60 * static_cast<int>(RoadGraph::kCycle); ++frame) {
    Step();
    float left = graph->GreenLeft(junction, true, world.clock().time);
    int shown = lamps[0]->activeSelf() + lamps[1]->activeSelf() + lamps[2]->activeSelf();
    bool expectGreen = left > TrafficSignal::kAmberSeconds, expectAmber = left > 0 && !expectGreen;
    wrong += shown != 1 || lamps[2]->activeSelf() != expectGreen || lamps[1]->activeSelf() != expectAmber;
    amberFrames += lamps[1]->activeSelf();
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_NEAR(amberFrames / 60.0f, TrafficSignal::kAmberSeconds, 0.1f);
}

}  // namespace
}  // namespace velorand::traffic
