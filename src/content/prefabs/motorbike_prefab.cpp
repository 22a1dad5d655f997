/*
 * Assembles a motorbike directly in the world and returns its root. Colliders and Rigidbody sit on
 * the root, while the visible model hangs under a "Lean" child, so tilting that pivot moves the
 * model without moving the colliders. Wheels, steering head and stand are children of the pivot,
 * and the controller receives them together with a list pairing each named rider point with an
 * anchor on the model. The controller is wired last, once everything it refers to exists.
 */
#include "content/prefabs/motorbike_prefab.h"

#include <vector>

#include "content/art/motorbike_meshes.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/motorbike/motorbike_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MeshRenderer;

// `at` is in the parent's frame. Without a mesh the object is a plain pivot or marker.
GameObject& Part(GameObject& parent, const char* name, Vector3 at, const render::MeshPtr& mesh = nullptr) {
  GameObject& o = parent.world().CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition(at);
  if (mesh) o.AddComponent<MeshRenderer>(mesh, Material::Colored(Color::White()));
  return o;
}

}  // namespace

GameObject& MakeMotorbike(World& world, const Vector3& position, float headingDeg) {
  BuildScope scope(world);
  const MotorbikeShape& shape = MotorbikeMesh();
  GameObject& root = world.CreateObject("Motorbike");
  root.transform().SetPositionAndRotation(position, motorbike::BikeRotation(headingDeg, 0));

  // The frame and tank, the bars (so a fallen bike lies on them) and the tyres' round sides, just
  // clear of the ground while the suspension carries the bike.
  auto& frame = root.AddComponent<BoxCollider>();
  // Spans y = 0.495 to 0.945, well above the ground, so an upright bike does not rest on it.
  frame.size = {0.3f, 0.45f, 1.3f};
  frame.center = {0, 0.72f, 0};
  auto& bars = root.AddComponent<BoxCollider>();
  bars.size = {0.75f, 0.08f, 0.1f};
  bars.center = {0, 1.08f, 0.5f};
  for (const Vector3& wheel : {shape.frontWheel, shape.rearWheel}) {
    auto& tyre = root.AddComponent<CapsuleCollider>();
    tyre.direction = CapsuleCollider::Axis::kZ;
    // With a wheel radius of 0.30 the capsule's radius is 0.28, and its centre is raised by 0.01,
    // so its underside is 0.03 m above the tyre's. The full 0.60 length along z still covers the
    // wheel from front to back.
    tyre.radius = shape.wheelRadius - 0.02f;
    tyre.height = 2 * shape.wheelRadius;
    tyre.center = wheel + Vector3{0, 0.01f, 0};
  }
  auto& body = root.AddComponent<Rigidbody>();
  body.SetMass(200);
  body.SetCenterOfMass({0, 0.5f, 0});  // low, in the engine
  // Mass, centre of mass and colliders are all in place by now, and the inertia depends on them.
  body.ResetInertiaTensor();

  // The pivot is at the root's origin, at ground level, so the model tilts about the line where
  // the tyres touch the road.
  GameObject& lean = Part(root, "Lean", {});
  Part(lean, "Body", {}, shape.body);
  GameObject& front = Part(lean, "FrontWheel", shape.frontWheel, shape.wheel);
  GameObject& rear = Part(lean, "RearWheel", shape.rearWheel, shape.wheel);
  GameObject& steering = Part(lean, "SteeringHead", shape.steeringHead, shape.steering);
  const Quaternion rake = shape.steeringRotation;
  steering.transform().SetLocalRotation(rake);
  // Where the rider's seat and limbs go, on the leaning and steering parts; the named objects that
  // follow them hang straight from the root so they are found there.
  // Hands round the grips, fingers forward and down over the bars, whatever the fork's rake.
  const Quaternion grip = Quaternion::Inverse(rake) * Quaternion::Euler(-80, 0, 0);
  GameObject& rightGrip = Part(steering, "RightGrip", shape.rightGrip);
  GameObject& leftGrip = Part(steering, "LeftGrip", shape.leftGrip);
  // The steering head is already turned by the rake, and the inverse in `grip` cancels it. With
  // the bars straight, the hands end up at -80 degrees about x relative to the lean pivot.
  rightGrip.transform().SetLocalRotation(grip);
  leftGrip.transform().SetLocalRotation(grip);
  // The anchors are references to transforms owned by their objects, so they remain good after
  // this local array is gone.
  const struct {
    const char* name;
    Transform& anchor;
  } mounts[] = {
      {"RH", rightGrip.transform()},
      {"LH", leftGrip.transform()},
      {"RF", Part(lean, "RightPeg", shape.rightPeg).transform()},
      {"LF", Part(lean, "LeftPeg", shape.leftPeg).transform()},
      {"PlayerSitPos", Part(lean, "Seat", shape.seat).transform()},
      {"SPINE", Part(lean, "Back", shape.seat + Vector3{0, 0.45f, 0}).transform()},
  };
  std::vector<motorbike::MotorbikeController::Mount> follow;
  for (const auto& m : mounts) {
    // Created at the root's origin. Its real place comes from the anchor it is paired with on the
    // next line.
    GameObject& named = Part(root, m.name, {});
    follow.push_back({&named.transform(), &m.anchor});
  }
  GameObject& stand = Part(lean, "SideStand", shape.standPivot, shape.sideStand);

  // A child of its own, so that the trigger's layer leaves the root's solid colliders on theirs.
  // With its centre 0.8 m up, the 3 m sphere reaches about 2.9 m out at ground level.
  GameObject& zone = Part(root, "EnterZone", {0, 0.8f, 0});
  auto& sphere = zone.AddComponent<SphereCollider>();
  sphere.radius = 3;
  sphere.isTrigger = true;
  zone.layer = kIgnoreRaycastLayer;
  Part(root, "GetOutPos", {-1.1f, 0, -0.1f});

  auto& engine = root.AddComponent<audio::AudioSource>();
  engine.playOnAwake = false;
  engine.loop = true;
  engine.spatial = true;
  engine.minDistance = 4;
  engine.maxDistance = 150;

  auto& bike = root.AddComponent<motorbike::MotorbikeController>();
  // The same radius that sized the tyre colliders, so the controller and the colliders agree on
  // the wheel.
  bike.settings.wheelRadius = shape.wheelRadius;
  bike.body = &body;
  bike.frontWheel = &front.transform();
  bike.rearWheel = &rear.transform();
  bike.steeringHead = &steering.transform();
  bike.leanPivot = &lean.transform();
  bike.sideStand = &stand;
  bike.mounts = follow;
  bike.engineSound = &engine;
  bike.SetEnabled(false);
  return root;
}

}  // namespace velorand::content
