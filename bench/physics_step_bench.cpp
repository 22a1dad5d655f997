// One physics step of a city-sized scene through our layer, against the same scene stepped in Bullet
// directly: 30 driving cars (ray-cast vehicles on a boxed chassis), 200 static boxes, 50 dynamic
// boxes and the ground, at 50 Hz. Our step is timed from the start of the FixedUpdate phase (the car
// controllers: engine, gearbox, brakes, steering, fuel, wheel states) to the end of the physics
// world's step (transforms in, Bullet, transforms out, contact callbacks), inside headless frames of
// one step each; the whole frame (with Update and LateUpdate, which place the wheels) is given too.
// Raw Bullet sets the same engine force and steering on each vehicle and steps.
//
// Two baselines: Bullet as it comes (its stock vehicle ray caster), and Bullet with the wheel ray test
// our layer uses (exact against boxes, never the car's own chassis). The stock ray caster is much
// slower here, so the second line is the one that shows what the layer itself costs.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_registry.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/physics/bullet_bridge.h"  // RayBox: the wheel ray test of our layer
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::bench {
namespace {

constexpr float kStep = 0.02f;
constexpr float kCarTopSpeed = 40;  // km/h: the cars circle in their own patch of the map
constexpr float kSteer = 0.5f;

struct Box {
  Vector3 position, size;
};

struct Layout {
  Box ground{{150, -0.5f, 250}, {1000, 1, 1000}};
  std::vector<Box> statics, dynamics;
  std::vector<Vector3> cars;
  Layout() {
    for (int a = 0; a < 5; ++a)
      for (int b = 0; b < 40; ++b)
        statics.push_back({{30.0f + 60 * a, 1, 10.0f + 12 * b}, {2, 2, 2}});
    for (int a = 0; a < 5; ++a)
      for (int b = 0; b < 10; ++b)
        dynamics.push_back({{45.0f + 60 * a, 0.5f, 5.0f + 50 * b}, {1, 1, 1}});
    for (int a = 0; a < 6; ++a)
      for (int b = 0; b < 5; ++b)
        cars.push_back({60.0f * a, 0, 60.0f * b});
  }
};

// ----------------------------------------------------------------------------------------- ours

using Clock = std::chrono::steady_clock;

// Marks the start of the FixedUpdate phase: it sits on the world's first object, so it runs first.
struct StepStart : Component {
  Clock::time_point* at = nullptr;
  void FixedUpdate() override { *at = Clock::now(); }
};
// Marks the end of the physics step: installed after the physics world, so it runs after it.
struct StepEnd : WorldSystem {
  explicit StepEnd(World&) {}
  Clock::time_point* start = nullptr;
  std::vector<double>* samples = nullptr;
  void PhysicsStep(World&, float) override {
    if (samples) samples->push_back(std::chrono::duration<double, std::micro>(Clock::now() - *start).count());
  }
};

struct Ours {
  World world;
  std::vector<car::CarController*> cars;
  Clock::time_point stepStart;
  std::vector<double> steps;

  explicit Ours(const Layout& layout) {
    world.CreateObject("step start").AddComponent<StepStart>().at = &stepStart;
    auto addBox = [&](const Box& b, bool dynamic) {
      GameObject& o = world.CreateObject("box");
      o.transform().SetPosition(b.position);
      o.AddComponent<BoxCollider>().size = b.size;
      if (dynamic) o.AddComponent<Rigidbody>().SetMass(20);
    };
    addBox(layout.ground, false);
    for (const Box& b : layout.statics)
      addBox(b, false);
    for (const Box& b : layout.dynamics)
      addBox(b, true);
    car::CarDefinition def;
    def.maxspeed = kCarTopSpeed;
    auto prefab = car::MakeCarTemplate("car", def);
    for (Vector3 p : layout.cars) {
      car::CarController* c = car::SpawnCar(*prefab, p, {}, false, true, true);
      c->useFuelConsumption = false;
      c->throttleInput = 1;
      c->steerInput = kSteer;
      cars.push_back(c);
    }
    world.System<StepEnd>().start = &stepStart;
  }
  void Step() { world.Tick(kStep); }
  void Record(bool on) { world.System<StepEnd>().samples = on ? &steps : nullptr; }
};

// ------------------------------------------------------------------------------------------ raw

// Wheel rays as our layer casts them: boxes tested exactly, the chassis itself skipped.
struct ExactRaycaster : btVehicleRaycaster {
  btDiscreteDynamicsWorld* world = nullptr;
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const btCollisionObject* self = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (object == self) return false;
      if (const btBoxShape* box = physics_detail::SingleBox(*object)) {
        btScalar fraction;
        btVector3 normal;
        if (physics_detail::RayBox(object->getWorldTransform(), box->getHalfExtentsWithMargin(),
                                   m_rayFromWorld, m_rayToWorld, fraction, normal) &&
            fraction < m_closestHitFraction) {
          auto* me = const_cast<Callback*>(this);
          me->m_closestHitFraction = fraction;
          me->m_collisionObject = object;
          me->m_hitNormalWorld = normal;
          me->m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, fraction);
        }
        return false;
      }
      return true;
    }
  };
  const btCollisionObject* chassis = nullptr;
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Callback cb(from, to);
    cb.self = chassis;
    world->rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }
};

struct Raw {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  btDefaultVehicleRaycaster raycaster{&dynamics};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  std::vector<std::unique_ptr<ExactRaycaster>> exactRaycasters;
  car::CarDefinition def;

  btRigidBody* AddBody(btCollisionShape* shape, float mass, const btTransform& pose) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    dynamics.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }

  Raw(const Layout& layout, bool exactRays) {
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.setForceUpdateAllAabbs(false);  // as our layer runs it
    auto addBox = [&](const Box& b, float mass) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
      AddBody(shapes.back().get(), mass,
              btTransform(btQuaternion::getIdentity(), btVector3(b.position.x, b.position.y, b.position.z)));
    };
    addBox(layout.ground, 0);
    for (const Box& b : layout.statics)
      addBox(b, 0);
    for (const Box& b : layout.dynamics)
      addBox(b, 20);

    def.maxspeed = kCarTopSpeed;
    btVector3 com(def.centerOfMass.x, def.centerOfMass.y, def.centerOfMass.z);
    auto* chassis = new btCompoundShape();
    shapes.emplace_back(chassis);
    auto* hull = new btBoxShape(btVector3(def.bodySize.x, def.bodySize.y, def.bodySize.z) * 0.5f);
    shapes.emplace_back(hull);
    chassis->addChildShape(btTransform(btQuaternion::getIdentity(),
                                       btVector3(def.bodyCenter.x, def.bodyCenter.y, def.bodyCenter.z) - com),
                           hull);
    for (Vector3 p : layout.cars) {
      btRigidBody* body = AddBody(chassis, def.mass,
                                  btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z) + com));
      body->setActivationState(DISABLE_DEACTIVATION);
      btRaycastVehicle::btVehicleTuning tuning;
      btVehicleRaycaster* rays = &raycaster;
      if (exactRays) {
        exactRaycasters.push_back(std::make_unique<ExactRaycaster>());
        exactRaycasters.back()->world = &dynamics;
        exactRaycasters.back()->chassis = body;
        rays = exactRaycasters.back().get();
      }
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body, rays);
      vehicle->setCoordinateSystem(0, 1, 2);
      float d = def.suspensionDistance, k = 0.25f * 9.81f / (d * 0.5f), crit = 2 * std::sqrt(k * 0.25f);
      tuning.m_suspensionStiffness = k;
      tuning.m_suspensionCompression = 0.35f * crit;
      tuning.m_suspensionDamping = 0.5f * crit;
      tuning.m_maxSuspensionTravelCm = d * 100;
      tuning.m_frictionSlip = def.frontGrip;
      tuning.m_maxSuspensionForce = 2 * 0.25f * def.mass * 9.81f * 4;
      for (int w = 0; w < 4; ++w) {
        float x = (w % 2 ? 0.5f : -0.5f) * (w < 2 ? def.frontTrack : def.rearTrack);
        float z = w < 2 ? def.frontAxle : def.rearAxle;
        vehicle->addWheel(btVector3(x, def.wheelMountHeight, z) - com, btVector3(0, -1, 0),
                          btVector3(-1, 0, 0), d, def.wheelRadius, tuning, w < 2);
      }
      dynamics.addAction(vehicle.get());
      vehicles.push_back(std::move(vehicle));
    }
  }
  ~Raw() {
    for (auto& v : vehicles)
      dynamics.removeAction(v.get());
    for (auto& b : bodies)
      dynamics.removeRigidBody(b.get());
  }

  void Step() {
    for (auto& v : vehicles) {
      float kmh = v->getCurrentSpeedKmHour();
      float force = kmh < kCarTopSpeed ? 4000.0f : 0.0f;
      for (int w = 0; w < 4; ++w) {
        v->applyEngineForce(w >= 2 ? force : 0, w);
        v->setBrake(w >= 2 || force > 0 ? 0 : 1, w);
      }
      float steer = kSteer * (def.maxSteerAngle + (def.highSpeedSteerAngle - def.maxSteerAngle) * kmh / 120) *
                    SIMD_RADS_PER_DEG;
      v->setSteeringValue(steer, 0);
      v->setSteeringValue(steer, 1);
    }
    dynamics.stepSimulation(kStep, 0, kStep);
  }
};

// ----------------------------------------------------------------------------------------- run

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

template <class W>
void Time(W& w, int steps, std::vector<double>& out) {
  for (int i = 0; i < steps; ++i) {
    auto start = std::chrono::steady_clock::now();
    w.Step();
    out.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
}

void PhysicsStep() {
  Layout layout;
  Ours ours(layout);
  Raw stock(layout, false);
  Raw exact(layout, true);
  // Three seconds to settle: the cars onto their springs and up to speed, the loose boxes to sleep.
  for (int i = 0; i < 150; ++i) {
    ours.Step();
    stock.Step();
    exact.Step();
  }
  std::vector<double> frameTimes, stockTimes, exactTimes;
  // Interleaved in short runs, so all three see the same machine load.
  for (int round = 0; round < 40; ++round) {
    ours.Record(true);
    Time(ours, 25, frameTimes);
    ours.Record(false);
    Time(stock, 25, stockTimes);
    Time(exact, 25, exactTimes);
  }
  double o = Median(ours.steps), f = Median(frameTimes), r = Median(stockTimes), e = Median(exactTimes);
  std::printf("BENCH physics_step ours_median=%.1fus raw_median=%.1fus overhead_ratio=%.3f\n", o, r, o / r);
  std::printf(
      "BENCH physics_step_same_rays ours_median=%.1fus raw_median=%.1fus overhead_ratio=%.3f "
      "ours_frame_median=%.1fus frame_ratio=%.3f\n",
      o, e, o / e, f, f / e);
}

Registrar registrar("physics_step", PhysicsStep);

}  // namespace
}  // namespace velorand::bench
