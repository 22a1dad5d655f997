/*
 * Drives cars with the AI controller on flat ground and judges them by where they go. A test
 * spawns a car, adds the controller, gives it waypoints or a target, then advances in 0.02 s
 * steps. The path tests track the worst gap to the waypoint loop, while the chase tests measure
 * what is left of the way to the goal. The test track run also registers the car with the scene
 * manager and checks the chase camera.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/packages/car/car_ai_controller.h"
#include "platform/packages/car/car_camera.h"
#include "platform/packages/car/car_fixture.h"
#include "platform/packages/car/car_scene_manager.h"

namespace velorand::testing {
namespace {

// Distance on the ground from p to the closed polyline through `points`.
float DistanceToLoop(Vector3 p, const std::vector<Vector3>& points) {
  // Projects p onto each side, clamps t to the side's ends and keeps the smallest gap; the modulo
  // joins the last point back to the first. For p = (3, 0, 40) and the side (0, 0, 0) to (0, 0,
  // 80), t is 3200 / 6400 = 0.5, so the gap is 3 m.
  float best = 1e9f;
  for (size_t i = 0; i < points.size(); ++i) {
    Vector3 a = points[i], b = points[(i + 1) % points.size()];
    Vector3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
    float t = std::clamp(Vector3::Dot(ap, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
    best = std::min(best, (ap - ab * t).Magnitude());
  }
  return best;
}

using CarAITest = CarTest;

TEST_F(CarAITest, FollowsASquarePathWithinALaneWidth) {
  const std::vector<Vector3> square = {{0, 0, 0}, {0, 0, 80}, {80, 0, 80}, {80, 0, 0}};
  car::CarController& car = DrivingCar({0, 0, 0});
  auto& ai = car.gameObject().AddComponent<car::CarAIController>();
  ai.waypoints = square;
  ai.targetSpeed = 60;
  ai.RefreshPath();
  float worst = 0, top = 0;
  for (int i = 0; i < 50 * 60; ++i) {
    Steps(1);
    worst = std::max(worst, DistanceToLoop(car.transform().position(), square));
    top = std::max(top, car.speed);
  }
  EXPECT_LT(worst, 3.5f);
  // The square is 320 m round. At 60 km/h a minute covers about 1000 m, roughly three laps, so
  // asking for two leaves time for pulling away and cornering.
  EXPECT_GE(ai.laps(), 2);
  EXPECT_GT(top, 45);

  // Switched off, it lets go and the car slows down.
  ai.SetEnabled(false);
  // Read before any further step, so disabling must itself clear the inputs.
  EXPECT_EQ(car.throttleInput, 0);
  EXPECT_EQ(car.steerInput, 0);
  float before = car.speed;
  Seconds(10);
  EXPECT_LT(car.speed, before - 10);
}

TEST_F(CarAITest, ChasesATargetAndStopsNearIt) {
  car::CarController& car = DrivingCar({0, 0, 0});
  GameObject& goal = world.CreateObject("goal");
  goal.transform().SetPosition({-60, 0, 40});
  auto& ai = car.gameObject().AddComponent<car::CarAIController>();
  ai.mode = car::CarAIController::Mode::kChaseTarget;
  ai.target = &goal.transform();
  ai.stopDistance = 8;
  Seconds(20);
  float distance = Vector3::Distance(car.transform().position(), goal.transform().position());
  EXPECT_LT(distance, 12);
  EXPECT_LT(car.speed, 1);
}

TEST_F(CarAITest, AChaserGoesRoundACarStandingInItsWay) {
  // The run without avoidance is the control: it proves the parked car really blocks the way,
  // without which a clean pass would show nothing.
  for (bool avoid : {false, true}) {
    car::CarController& chaser = DrivingCar({0, 0, 0});
    car::CarController& parked = DrivingCar({0.4f, 0, 45});
    parked.handbrakeInput = 1;
    GameObject& goal = world.CreateObject("goal");
    goal.transform().SetPosition({0, 0, 110});
    auto& ai = chaser.gameObject().AddComponent<car::CarAIController>();
    ai.mode = car::CarAIController::Mode::kChaseTarget;
    ai.target = &goal.transform();
    ai.avoidCars = avoid;
    Seconds(1);
    // Taken after a second of settling, so that sinking onto the springs does not count as being
    // pushed.
    const Vector3 stood = parked.transform().position();
    Seconds(20);
    const float pushed = Vector3::Distance(parked.transform().position(), stood);
    if (avoid) {
      EXPECT_LT(pushed, 0.3f) << "went round it";
      EXPECT_LT(Vector3::Distance(chaser.transform().position(), goal.transform().position()), 12);
    } else {
      EXPECT_GT(pushed, 0.3f) << "the fixture's car does stand in the way";
    }
    for (GameObject* o : {&chaser.gameObject(), &parked.gameObject(), &goal})
      world.Destroy(*o);
    Steps(1);
  }
}

// A headless drive round a closed test track: straights, a hairpin, fast sweepers and a chicane,
// driven by the AI for three laps with the chase camera following.
TEST_F(CarAITest, DrivesLapsOfTheTestTrack) {
  const std::vector<Vector3> track = {{0, 0, 0},     {0, 0, 300},   {20, 0, 340}, {60, 0, 350},
                                      {90, 0, 330},  {95, 0, 300},  {80, 0, 270}, {100, 0, 240},
                                      {140, 0, 230}, {180, 0, 200}, {190, 0, 40}, {170, 0, -20},
                                      {120, 0, -50}, {60, 0, -60},  {20, 0, -40}};
  car::CarController& car = DrivingCar({0, 0, 0});
  auto& ai = car.gameObject().AddComponent<car::CarAIController>();
  ai.waypoints = track;
  ai.targetSpeed = 120;
  ai.RefreshPath();
  // The camera is never handed the car here; this registration is the only link the test makes
  // between them.
  car::CarSceneManager::Instance().RegisterPlayerVehicle(car);
  GameObject& cameraObject = world.CreateObject("camera");
  auto& camera = cameraObject.AddComponent<car::CarCamera>();

  float distance = 0, top = 0, worst = 0, lowestUp = 1;
  Vector3 last = car.transform().position();
  int steps = 0;
  // The cap is 300 simulated seconds, so an AI that gets stuck fails the lap check instead of
  // looping for ever.
  while (ai.laps() < 3 && steps < 50 * 300) {
    Steps(1);
    ++steps;
    Vector3 now = car.transform().position();
    distance += Vector3::Distance(now, last);
    last = now;
    top = std::max(top, car.speed);
    worst = std::max(worst, DistanceToLoop(now, track));
    // The up vector's y is the cosine of the tilt: 0.9 is about 26 degrees.
    lowestUp = std::min(lowestUp, car.transform().up().y);
  }
  std::printf(
      "test track: %d laps, %.0f m in %.1f s, top speed %.1f km/h, mean %.1f km/h, off line at most %.2f m\n",
      ai.laps(), distance, steps * 0.02f, top, distance / (steps * 0.02f) * 3.6f, worst);
  EXPECT_EQ(ai.laps(), 3);
  EXPECT_GT(top, 110);
  EXPECT_LT(worst, 3.5f);
  EXPECT_GT(lowestUp, 0.9f);  // never near rolling over

  // The camera trails behind the car, looking at it.
  Vector3 toCar = car.transform().position() - camera.transform().position();
  // Both vectors have unit length, so the dot product can pass 1 only by rounding; 0.95 allows
  // about 18 degrees off the car.
  EXPECT_LT(Vector3::Dot(toCar.Normalized(), camera.transform().forward()), 1.01f);
  EXPECT_GT(Vector3::Dot(toCar.Normalized(), camera.transform().forward()), 0.95f);
  EXPECT_GT(Vector3::Dot(toCar, car.transform().forward()), 0);
  EXPECT_NEAR(toCar.Magnitude(), std::hypot(camera.distance, camera.height), 4);
}

}  // namespace
}  // namespace velorand::testing
