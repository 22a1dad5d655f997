// A world with the physics layer and helpers to put boxes and balls into it, stepped at 50 Hz.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/world_fixture.h"

namespace velorand::testing {

class PhysicsTest : public WorldTest {
 protected:
  PhysicsWorld& physics() { return world.System<PhysicsWorld>(); }

  // Runs physics steps of 0.02 s (one per frame).
  void Steps(int count) { Step(count, 0.02f); }

  BoxCollider& StaticBox(Vector3 position, Vector3 size, int layer = 0, std::string name = "box") {
    GameObject& o = world.CreateObject(std::move(name));
    o.layer = layer;
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  BoxCollider& Ground() { return StaticBox({0, -0.5f, 0}, {200, 1, 200}, 0, "ground"); }

  Rigidbody& DynamicBox(Vector3 position, Vector3 size = {1, 1, 1}, float mass = 1) {
    GameObject& o = world.CreateObject("body");
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().size = size;
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    return rb;
  }
};

}  // namespace velorand::testing
