// How the cars drive against road-test figures, on the flat test track, in simulated time: brakes,
// coasting, acceleration, top speed, grip at the limit, the handbrake and what hitting things costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/car_prefab.h"
#include "platform/packages/car/car_fixture.h"
#include "platform/packages/car/deformable_mesh.h"
#include "platform/packages/car/driving_track.h"
#include "platform/packages/car/skidmark_renderer.h"
#include "platform/packages/car/skidmarks.h"

namespace velorand::testing {
namespace {

namespace track = driving_track;

class CarHandlingTest : public WorldTest {
 protected:
  CarHandlingTest() { track::BuildTrack(world); }
  void Steps(int n) { track::Steps(world, n); }

  // Degrees the car has turned from its start (heading along +z), signed, right positive.
  static float Heading(const car::CarController& c) {
    Vector3 f = c.transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }
  static float YawRate(const car::CarController& c) {
    return Vector3::Dot(c.rigidbody()->angularVelocity(), Vector3::Up()) * kRad2Deg;
  }
};

TEST_F(CarHandlingTest, CatalogueCarsMeetTheirFigures) {
  auto garage = content::GarageCatalogue();
  int fastest = 0;
  for (int i = 0; i < static_cast<int>(garage.size()); ++i)
    if (garage[i].topSpeed > garage[fastest].topSpeed) fastest = i;
  // The starter car, a mid car, the fastest.
  for (int number : {0, 15, fastest}) {
    const content::CarModel& model = garage[number];
    SCOPED_TRACE(number);
    const car::CarDefinition def = content::CarDefinitionOf(model);
    // From 100 km/h the brakes stop it about where its deceleration says (v² / 2a), never locking.
    float ideal = (100 / 3.6f) * (100 / 3.6f) / (2 * model.handling.brakeG * 9.81f);
    float brake = track::BrakeDistanceFrom100(world, def);
    EXPECT_NEAR(brake, ideal, ideal * 0.1f);
    if (number == 0) {
      EXPECT_GE(brake, 38);
      EXPECT_LE(brake, 48);
    }
    float coast = track::CoastLossFrom100(world, def);
    EXPECT_GE(coast, 10);
    EXPECT_LE(coast, 20);
    EXPECT_NEAR(track::ZeroTo100(world, def), model.handling.zeroTo100, model.handling.zeroTo100 * 0.1f);
    float top = track::TopSpeed(world, def);
    EXPECT_GE(top, model.topSpeed * 0.95f);
    EXPECT_LE(top, model.topSpeed * 1.01f);
    EXPECT_GE(track::PedestrianHitSpeedKept(world, def), 0.85f);
  }
}

TEST_F(CarHandlingTest, FullBrakesKeepTheWheelsRollingAndTheCarSteering) {
  // More pedal than the tyres can take, from 100 km/h. With anti-lock no wheel locks, the car stops
  // shortest and turns where it is steered; without it the wheels lock, it slides on almost straight
  // and stops further.
  car::CarDefinition def;
  def.brakeTorque *= 1.6f;
  struct Run {
    bool locked = false;
    float metres = 0, turned = 0;
  };
  auto brake = [&](bool antiLock, float steer) {
    car::CarController& car = track::StartCar(world, def);
    car.antiLock = antiLock;
    Run run;
    if (track::Accelerate(world, car, 100) < 0) return run;
    track::Release(car);
    car.brakeInput = 1;
    car.steerInput = steer;
    Vector3 from = car.transform().position();
    for (int i = 0; i < 50 * 15 && car.speed > 1; ++i) {
      Steps(1);
      for (car::CarWheel* w : {car.FrontLeftWheel.get(), car.FrontRightWheel.get(), car.RearLeftWheel.get(),
                               car.RearRightWheel.get()})
        run.locked = run.locked || w->locked();
    }
    run.metres = Vector3::Distance(from, car.transform().position());
    run.turned = std::fabs(Heading(car));
    track::Remove(world, car);
    return run;
  };
  Run antiLock = brake(true, 0), locking = brake(false, 0);
  EXPECT_FALSE(antiLock.locked);
  EXPECT_TRUE(locking.locked);
  EXPECT_LT(antiLock.metres, locking.metres * 0.9f);
  Run antiLockSteered = brake(true, 0.3f), lockingSteered = brake(false, 0.3f);
  EXPECT_FALSE(antiLockSteered.locked);
  EXPECT_GT(antiLockSteered.turned, 20);
  EXPECT_LT(lockingSteered.turned, antiLockSteered.turned / 3);
}

TEST_F(CarHandlingTest, PushedTooHardInABendTheCarRunsWide) {
  // A bend at 70 km/h, a little throttle on, with more and more steering: the sideways pull grows to
  // the front tyres' peak, then falls as they are turned past it, while the rear keeps its grip and
  // the tail stays in line (understeer, not a spin).
  struct Turn {
    float steer, lateralG = 0, rearSkid = 0, slip = 0;
  };
  Turn turns[] = {{0.2f}, {0.35f}, {0.5f}, {0.7f}, {1.0f}};
  for (Turn& t : turns) {
    car::CarController& car = track::StartCar(world, {});
    ASSERT_GT(track::Accelerate(world, car, 70), 0);
    track::Release(car);
    car.throttleInput = 0.35f;
    car.steerInput = t.steer;
    Steps(75);
    t.lateralG = car.speed / 3.6f * std::fabs(YawRate(car)) * kDeg2Rad / 9.81f;
    t.rearSkid = car.RearLeftWheel->skid();
    t.slip = std::fabs(car.SlipAngle());
    track::Remove(world, car);
  }
  float most = 0;
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.steer);
    most = std::max(most, t.lateralG);
    EXPECT_LT(t.rearSkid, 0.1f);
    EXPECT_LT(t.slip, 5);
  }
  EXPECT_GT(turns[1].lateralG, turns[0].lateralG);
  EXPECT_LT(turns[4].lateralG, 0.85f * most) << "full lock turns less than the tyres' peak";
}

TEST_F(CarHandlingTest, TheHandbrakeSlidesTheCarRoundInARoadAndCounterSteerCatchesIt) {
  // At 50 km/h with full steering the handbrake locks the rear, which slides out: the heading passes
  // 60 degrees before the car has moved 15 m (a road's width) sideways, and sooner than steering
  // alone turns it. Then, off the handbrake, steering against the slide stops the rotation and the car
  // drives on; steering on into it spins it round.
  struct Turn {
    float sideways = 1e9f;  // m moved across the road when the heading passed 60 degrees
    float mostHeading = 0, endSpeed = 0;
  };
  auto turn = [&](bool handbrake, float steerAfter) {
    car::CarController& car = track::StartCar(world, {});
    Turn t;
    if (track::Accelerate(world, car, 50) < 0) return t;
    track::Release(car);
    const Vector3 from = car.transform().position();
    const size_t marks = car::Skidmarks::Instance().sections().size();
    car.steerInput = 1;
    car.handbrakeInput = handbrake ? 1 : 0;
    for (int i = 0; i < 150 && Heading(car) < 60; ++i)
      Steps(1);
    if (Heading(car) >= 60) t.sideways = car.transform().position().x - from.x;
    if (handbrake) {
      EXPECT_TRUE(car.RearLeftWheel->locked());
      EXPECT_GT(car.RearLeftWheel->skid(), 0.5f);
      EXPECT_GT(car::Skidmarks::Instance().sections().size(), marks + 5) << "skid marks behind the slide";
      Steps(1);
      EXPECT_GT(car::SkidmarkRenderer::In(world).mesh().triangleCount(), 10u) << "and drawn";
    }
    car.handbrakeInput = 0;
    car.steerInput = steerAfter;
    for (int i = 0; i < 60; ++i) {
      Steps(1);
      t.mostHeading = std::max(t.mostHeading, Heading(car));
    }
    t.endSpeed = car.speed;
    EXPECT_FALSE(car.RearLeftWheel->locked());
    track::Remove(world, car);
    return t;
  };
  Turn steered = turn(false, 1), caught = turn(true, -1), onInto = turn(true, 1);
  EXPECT_LT(caught.sideways, 15);
  EXPECT_LT(caught.sideways, steered.sideways);
  EXPECT_GT(caught.endSpeed, 3 * onInto.endSpeed) << "caught, it drives on; spun, it scrubs its speed away";
  EXPECT_LT(caught.mostHeading, onInto.mostHeading - 10);
}

// Turns its collider into a trigger when first hit, as the city does with a person it knocks down.
struct KnockedDown : Component {
  void OnCollisionEnter(const Collision&) override {
    Collider* own = gameObject().GetComponent<Collider>();
    own->isTrigger = true;
    own->Refresh();
  }
};

TEST_F(CarHandlingTest, WhatTheCarHitsTakesItsMomentumAsItsMassSays) {
  // Coasting at 50 km/h into something standing in its lane: the share of its speed the car keeps
  // just after, against a twin on an empty lane, and whether it is dented.
  struct Case {
    const char* what;
    float mass;  // 0: static
    bool kinematic;
    Vector3 size;
    float keptAtLeast, keptAtMost;
    bool dented;
  };
  const Case cases[] = {
      {"a person, walked about on a kinematic body", 70, true, {0.6f, 1.7f, 0.6f}, 0.9f, 1.0f, false},
      {"a bin", 25, false, {0.6f, 1.0f, 0.6f}, 0.93f, 1.0f, false},
      {"a car's worth", 1350, false, {1.8f, 1.3f, 4.4f}, 0.3f, 0.7f, true},
      {"a wall", 0, false, {6, 2, 0.5f}, 0.0f, 0.15f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    car::CarController& hitting = track::StartCar(world, {}, 0);
    car::CarController& twin = track::StartCar(world, {}, 30);
    auto& mesh = hitting.gameObject().AddComponent<car::DeformableMesh>();
    mesh.SetVertices({{0, 0.8f, 2.2f}, {0.5f, 0.8f, 2.2f}, {-0.5f, 0.8f, 2.2f}});
    hitting.throttleInput = twin.throttleInput = 1;
    for (int i = 0; i < 50 * 30 && hitting.speed < 50; ++i)
      Steps(1);
    track::Release(hitting);
    track::Release(twin);
    // 3 m ahead of the bumper: met in about a fifth of a second.
    GameObject& thing = world.CreateObject("thing");
    thing.transform().SetPosition({0, 0.02f, hitting.transform().position().z + 2.2f + 3 + c.size.z / 2});
    auto& box = thing.AddComponent<BoxCollider>();
    box.size = c.size;
    box.center = {0, c.size.y / 2, 0};
    if (c.mass > 0) {
      auto& body = thing.AddComponent<Rigidbody>();
      body.SetMass(c.mass);
      body.SetKinematic(c.kinematic);
    }
    if (c.kinematic) thing.AddComponent<KnockedDown>();
    Steps(25);
    float kept = hitting.speed / twin.speed;
    EXPECT_GE(kept, c.keptAtLeast);
    EXPECT_LE(kept, c.keptAtMost);
    EXPECT_EQ(mesh.deformed(), c.dented);
    world.Destroy(thing);
    track::Remove(world, hitting);
    track::Remove(world, twin);
  }
}

}  // namespace
}  // namespace velorand::testing
