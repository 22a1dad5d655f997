// A flat ground and a 16 t tank built in code: a hull box and two track capsules on its body, the tracked
// controller (its default road-wheel mounts), and a turret and gun on pivots with the gun controller.
// Stepped at 50 Hz with one physics step per frame.
#pragma once

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/packages/tank/tank_controller.h"
#include "platform/packages/tank/tank_gun_controller.h"
#include "platform/packages/tank/tank_shell.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/world_fixture.h"

namespace velorand::testing {

class TankTest : public WorldTest {
 protected:
  TankTest() {
    GameObject& ground = world.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
  }

  struct Tank {
    tank::TankController* drive;
    tank::TankGunController* gun;
    Rigidbody* body;
    Transform& root() const { return drive->transform(); }
  };

  // The tank at `at` on the ground, both controllers enabled, settled on its springs.
  Tank MakeTank(Vector3 at = {}, float headingDeg = 0) {
    GameObject& o = world.CreateObject("tank");
    o.transform().SetPositionAndRotation(at, Quaternion::Euler(0, headingDeg, 0));
    auto& hull = o.AddComponent<BoxCollider>();
    hull.size = {3.4f, 0.95f, 6.6f};
    hull.center = {0, 1.0f, 0};
    for (float side : {-1.0f, 1.0f}) {
      auto& track = o.AddComponent<CapsuleCollider>();
      track.direction = CapsuleCollider::Axis::kZ;
      track.radius = 0.35f;
      track.height = 6.4f;
      track.center = {side * 1.4f, 0.4f, 0};
      track.friction = 1.2f;
    }
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(16000);
    rb.SetCenterOfMass({0, 0.75f, 0});
    rb.ResetInertiaTensor();
    auto& drive = o.AddComponent<tank::TankController>();
    GameObject& turret = world.CreateObject("turret", &o.transform());
    turret.transform().SetLocalPosition({0, 1.45f, -0.25f});
    GameObject& gun = world.CreateObject("gun", &turret.transform());
    gun.transform().SetLocalPosition({0, 0.4f, 1.5f});
    GameObject& muzzle = world.CreateObject("muzzle", &gun.transform());
    muzzle.transform().SetLocalPosition({0, 0, 4.8f});
    auto& cannon = o.AddComponent<tank::TankGunController>();
    cannon.turret = &turret.transform();
    cannon.gun = &gun.transform();
    cannon.muzzle = &muzzle.transform();
    Seconds(1);
    return {&drive, &cannon, &rb};
  }

  // A template of a bare shell, its blast radius `radius`.
  static TemplateRef ShellTemplate(float radius = 6) {
    return MakeTemplate(
        "shell", [radius](GameObject& root) { root.AddComponent<tank::TankShell>().blastRadius = radius; });
  }

  void Steps(int count) { Step(count, 0.02f); }
  void Seconds(float s) { Steps(static_cast<int>(std::lround(s * 50))); }

  // Heading of a transform about the vertical axis, degrees clockwise from +z.
  static float Heading(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }
  static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

}  // namespace velorand::testing
