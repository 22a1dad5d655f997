/*
 * Builds the two flying machines, each as a template made on the first request and returned again
 * to later callers. Both builders add colliders first, then the Rigidbody with its mass and
 * balance point, then the flight controller, which is handed the addresses of the body, moving
 * parts and sounds of that same object. Part makes the child objects and LoopSource the audio, and
 * shape data from the mesh builders places hubs and nozzles, so model and physics agree.
 */
#include "content/prefabs/flight_prefabs.h"

#include "content/art/flight_meshes.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/flight/helicopter_controller.h"
#include "platform/packages/flight/jetpack_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MeshRenderer;

// `at` is in the parent's frame. A null mesh gives a bare transform with no renderer, which is how
// the nozzles and flame emitters are made.
GameObject& Part(GameObject& parent, const char* name, const render::MeshPtr& mesh, Vector3 at) {
  GameObject& o = parent.world().CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition(at);
  if (mesh) o.AddComponent<MeshRenderer>(mesh, Material::Colored(Color::White()));
  return o;
}

// The source stays silent until something plays it. Each call adds another AudioSource, so call it
// once per sound.
audio::AudioSource& LoopSource(GameObject& o) {
  auto& s = o.AddComponent<audio::AudioSource>();
  s.playOnAwake = false;
  s.loop = true;
  s.spatial = true;
  s.minDistance = 8;
  s.maxDistance = 400;
  return s;
}

}  // namespace

TemplateRef HelicopterPrefab() {
  static const TemplateRef t = MakeTemplate("Helicopter", [](GameObject& root) {
    const HelicopterShape& shape = HelicopterMesh();
    root.AddComponent<MeshRenderer>(shape.body, Material::Colored(Color::White()));
    auto& hull = root.AddComponent<BoxCollider>();
    hull.size = shape.hullSize;
    hull.center = shape.hullCenter;
    // The skids: a flat box under the cabin so it stands level on the pad.
    auto& skids = root.AddComponent<BoxCollider>();
    // 0.14 m tall and centred at 0.07, the box spans y = 0 to 0.14, so its underside is level with
    // the root's origin.
    skids.size = {2.0f, 0.14f, 3.6f};
    skids.center = {0, 0.07f, 0.3f};
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(1400);
    body.SetCenterOfMass({0, 1.4f, 0.2f});  // under the mast, low in the cabin
    // Comes after both colliders, the mass and the centre of mass, because the inertia depends on
    // all of them.
    body.ResetInertiaTensor();

    GameObject& mainRotor = Part(root, "MainRotor", shape.mainRotor, shape.mainHub);
    GameObject& tailRotor = Part(root, "TailRotor", shape.tailRotor, shape.tailHub);
    auto& heli = root.AddComponent<flight::HelicopterController>();
    heli.body = &body;
    heli.mainRotor = &mainRotor.transform();
    heli.tailRotor = &tailRotor.transform();
    // Height of the rotor hub above the centre of mass, not above the ground: a hub at y = 3.0
    // gives 3.0 - 1.4 = 1.6. The centre of mass must already be set here.
    heli.settings.hubHeight = shape.mainHub.y - body.centerOfMass().y;
    heli.turbineSound = &LoopSource(root);
    heli.rotorSound = &LoopSource(mainRotor);
    heli.SetEnabled(false);
  });
  return t;
}

TemplateRef JetpackPrefab() {
  static const TemplateRef t = MakeTemplate("Jetpack", [](GameObject& root) {
    const JetpackShape& shape = JetpackMesh();
    // Its z is 0, so a nozzle's z in the pack's frame is also its z in the root's frame. The
    // centre of mass below relies on that.
    const Vector3 back{0, 1.3f, 0};  // the pack between the shoulder blades
    Part(root, "Pack", shape.body, back);
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    // Half the 1.8 m height, which puts the capsule's lowest point at the origin.
    capsule.center = {0, 0.9f, 0};
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(100);
    // The pack's weight moves the balance point back to the nozzles' line, so their push adds no
    // pitching of its own.
    body.SetCenterOfMass({0, 1.0f, shape.leftNozzle.z});
    body.ResetInertiaTensor();

    auto& jet = root.AddComponent<flight::JetpackController>();
    jet.body = &body;
    for (bool left : {true, false}) {
      // Nozzles hang from the root rather than from "Pack", hence the added `back` offset.
      GameObject& nozzle = Part(root, left ? "NozzleLeft" : "NozzleRight", nullptr,
                                back + (left ? shape.leftNozzle : shape.rightNozzle));
      // The flame blows along the emitter's up: turn it to face down out of the nozzle.
      GameObject& flame = Part(nozzle, left ? "RocketFireLeft" : "RocketFireRight", nullptr, {});
      flame.transform().SetLocalEulerAngles({180, 0, 0});
      auto& fire = flame.AddComponent<render::ParticleSystem>();
      // Replaces the whole settings block, so the changes below must follow it.
      fire.settings = render::ParticleSettings::Fire();
      fire.settings.playOnAwake = false;
      fire.settings.speedMin = 4;
      fire.settings.speedMax = 7;
      fire.settings.sizeStart = 0.22f;
      fire.settings.sizeEnd = 0.05f;
      fire.settings.lifetimeMin = 0.12f;
      fire.settings.lifetimeMax = 0.25f;
      fire.settings.coneAngle = 6;
      fire.settings.gravity = 0;
      fire.settings.shapeRadius = 0.03f;
      (left ? jet.leftNozzle : jet.rightNozzle) = &nozzle.transform();
      (left ? jet.leftFlame : jet.rightFlame) = &fire;
    }
    jet.roarSound = &LoopSource(root);
    jet.SetEnabled(false);
  });
  return t;
}

}  // namespace velorand::content
