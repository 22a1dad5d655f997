// A flat ground and a motorbike built in code as the prefab builds it, without the art: a 200 kg body
// with its frame and handlebar boxes and its tyres' capsules, the two wheel objects, the side stand and the
// controller, stepped at 50 Hz with one physics step per frame.
#pragma once

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/packages/motorbike/motorbike_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/world_fixture.h"

namespace velorand::testing {

class MotorbikeTest : public WorldTest {
 protected:
  MotorbikeTest() {
    GameObject& ground = world.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {4000, 1, 4000};
  }

  // A bike at `at` facing `headingDeg`, ridden (controller enabled) or parked on its stand.
  motorbike::MotorbikeController& Bike(Vector3 at = {}, float headingDeg = 0, bool ridden = true) {
    BuildScope scope(world);
    GameObject& o = world.CreateObject("motorbike");
    o.transform().SetPosition(at);
    o.transform().SetRotation(motorbike::BikeRotation(headingDeg, 0));
    auto& frame = o.AddComponent<BoxCollider>();
    frame.size = {0.3f, 0.45f, 1.3f};
    frame.center = {0, 0.72f, 0};
    auto& bars = o.AddComponent<BoxCollider>();
    bars.size = {0.75f, 0.08f, 0.1f};
    bars.center = {0, 1.05f, 0.55f};
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(200);
    rb.SetCenterOfMass({0, 0.5f, 0});
    GameObject& stand = world.CreateObject("SideStand", &o.transform());
    stand.transform().SetLocalPosition({-0.28f, 0.03f, -0.05f});
    // The tyres' round sides, just clear of the ground while the suspension carries the bike.
    for (float z : {0.72f, -0.72f}) {
      auto& tyre = o.AddComponent<CapsuleCollider>();
      tyre.direction = CapsuleCollider::Axis::kZ;
      tyre.radius = 0.3f;
      tyre.height = 0.64f;
      tyre.center = {0, 0.33f, z};
    }
    GameObject& front = world.CreateObject("FrontWheel", &o.transform());
    front.transform().SetLocalPosition({0, 0.32f, 0.72f});
    GameObject& rear = world.CreateObject("RearWheel", &o.transform());
    rear.transform().SetLocalPosition({0, 0.32f, -0.72f});
    auto& bike = o.AddComponent<motorbike::MotorbikeController>();
    bike.body = &rb;
    bike.frontWheel = &front.transform();
    bike.rearWheel = &rear.transform();
    bike.sideStand = &stand;
    bike.SetEnabled(ridden);
    return bike;
  }

  void Steps(int count) { Step(count, 0.02f); }
  void Seconds(float s) { Steps(static_cast<int>(std::lround(s * 50))); }

  // The lean of a bike from its transform, degrees to the right (read also while it is parked, when
  // the controller does not run).
  static float Lean(const motorbike::MotorbikeController& bike) {
    return std::asin(-Vector3::Dot(bike.transform().right(), Vector3::Up())) * kRad2Deg;
  }
  static float Heading(const motorbike::MotorbikeController& bike) {
    const Vector3 f = bike.transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }

  // Full throttle, straight, until the bike reaches `kmh`.
  void RideUpTo(motorbike::MotorbikeController& bike, float kmh) {
    for (int i = 0; i < 50 * 30 && bike.speedKmh() < kmh; ++i) {
      bike.throttleInput = 1;
      Steps(1);
    }
    bike.throttleInput = 0;
  }
};

}  // namespace velorand::testing
