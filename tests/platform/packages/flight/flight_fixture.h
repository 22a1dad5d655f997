// A flat ground and a helicopter or jetpack body built in code (a box hull on its physics body, the
// controller on top), stepped at 50 Hz with one physics step per frame.
#pragma once

#include <cmath>

#include "platform/packages/flight/helicopter_controller.h"
#include "platform/packages/flight/jetpack_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/world_fixture.h"

namespace velorand::testing {

class FlightTest : public WorldTest {
 protected:
  FlightTest() {
    GameObject& ground = world.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
  }

  // A 1400 kg helicopter standing on its skids at the origin (its origin 1.1 m up, the hull's middle).
  flight::HelicopterController& Helicopter() {
    GameObject& o = world.CreateObject("helicopter");
    o.transform().SetPosition({0, kHullHalfHeight, 0});
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(1400);
    o.AddComponent<BoxCollider>().size = {2.4f, 2 * kHullHalfHeight, 8};
    rb.ResetInertiaTensor();
    return o.AddComponent<flight::HelicopterController>();
  }

  // A 100 kg pilot with his pack standing at `x`, 0.9 m to the middle; the nozzles beside each other
  // in line with the centre of mass, as the pack's own weight puts it.
  flight::JetpackController& Jetpack(float x = 0) {
    GameObject& o = world.CreateObject("jetpack");
    o.transform().SetPosition({x, 0.9f, 0});
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(100);
    o.AddComponent<BoxCollider>().size = {0.6f, 1.8f, 0.4f};
    rb.ResetInertiaTensor();
    auto& jet = o.AddComponent<flight::JetpackController>();
    for (float side : {-1.0f, 1.0f}) {
      GameObject& nozzle = world.CreateObject(side < 0 ? "nozzleL" : "nozzleR");
      nozzle.transform().SetParent(&o.transform(), false);
      nozzle.transform().SetLocalPosition({0.15f * side, 0.1f, 0});
      (side < 0 ? jet.leftNozzle : jet.rightNozzle) = &nozzle.transform();
    }
    return jet;
  }

  void Steps(int count) { Step(count, 0.02f); }
  void Seconds(float s) { Steps(static_cast<int>(std::lround(s * 50))); }

  // Climbs with full collective until the craft's origin is at `height`, then lets go of the stick
  // and gives it a few seconds to settle into its hold.
  void ClimbTo(flight::FlightVehicle& craft, float height) {
    for (int i = 0; i < 50 * 30 && craft.transform().position().y < height; ++i) {
      craft.controls.collective = 1;
      Steps(1);
    }
    craft.controls.collective = 0;
    Seconds(8);
  }

  static constexpr float kHullHalfHeight = 1.1f;
};

}  // namespace velorand::testing
