/*
 * Registers two test scenes that share one builder, with a flag choosing between the helicopter
 * and the jetpack. The builder lays out the field and its helipad, places the craft on the pad,
 * and then adds a camera and an on-screen panel that both point at that craft. Control runs from
 * the panel to the craft's FlightVehicle, while GalleryChase only reads the craft's transform and
 * moves the camera after it. The vehicle and the panel are enabled last, once they have been
 * connected.
 */
#include "content/scenes/flight_gallery_scene.h"

#include <cmath>

#include "content/prefabs/flight_prefabs.h"
#include "content/scenes/scene_kit.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/packages/flight/chopper_input.h"
#include "platform/packages/flight/flight_vehicle.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;

// A plain chase view: behind and above the craft, turning with its heading, eased so a turn reads.
class GalleryChase : public Component {
 public:
  Ref<Transform> target;
  float distance = 14, height = 5;

  void LateUpdate() override {
    if (!target) return;
    // Flattening the heading keeps the camera level when the craft pitches or rolls. With the nose
    // straight up or down almost nothing is left of the vector, so world forward stands in for a
    // direction that could not be normalised.
    Vector3 back = Vector3::ProjectOnPlane(target->forward(), Vector3::Up());
    back = back.SqrMagnitude() > 1e-4f ? back.Normalized() : Vector3::Forward();
    const Vector3 wanted = target->position() - back * distance + Vector3::Up() * height;
    // At 0.02 s a frame this is 0.08, so the camera closes 8% of the gap. Frames of 0.25 s or
    // longer clamp to 1 and land on the wanted point instead of passing it.
    const float t = mathf::Clamp01(Time::deltaTime() * 4);
    // The first frame jumps straight to its place, otherwise the view would sweep in from where
    // the camera object was created.
    Vector3 at = first_ ? wanted : Vector3::Lerp(transform().position(), wanted, t);
    first_ = false;
    transform().SetPosition(at);
    transform().LookAt(target->position() + Vector3::Up() * 1.5f);
  }

 private:
  bool first_ = true;
};

void Field(World& world) {
  render::Environment look = render::Environment::Day();
  PlaceSun(world, look);

  GameObject& grass = world.CreateObject("Field");
  grass.AddComponent<render::MeshRenderer>(meshes::Grid(600, 600, 12, 12, 60),
                                           render::Material::Colored({0.36f, 0.5f, 0.27f, 1}));
  GameObject& ground = world.CreateObject("Ground");
  // Half the box's height of 1 below zero, which puts its top face at y = 0, level with the grass.
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {600, 1, 600};

  // The pad: a concrete disc with a yellow ring and the H.
  GameObject& pad = world.CreateObject("Helipad");
  // The pad, ring and bars are only drawn and have no colliders, so the craft rests on Ground.
  // Their small height steps keep the flat faces from flickering through each other.
  pad.transform().SetPosition({0, 0.01f, 0});
  pad.AddComponent<render::MeshRenderer>(meshes::Cylinder(9, 0.02f, 32),
                                         render::Material::Colored({0.55f, 0.55f, 0.53f, 1}));
  GameObject& ring = world.CreateObject("Ring", &pad.transform());
  ring.transform().SetLocalPosition({0, 0.015f, 0});
  ring.AddComponent<render::MeshRenderer>(meshes::Torus(7.6f, 0.25f, 40, 4),
                                          render::Material::Colored({0.95f, 0.78f, 0.15f, 1}));
  const Color white{0.95f, 0.95f, 0.92f, 1};
  for (float x : {-1.6f, 1.6f}) {
    GameObject& bar = world.CreateObject("HBar", &pad.transform());
    bar.transform().SetLocalPosition({x, 0.02f, 0});
    bar.AddComponent<render::MeshRenderer>(meshes::Box({0.7f, 0.02f, 5}), render::Material::Colored(white));
  }
  GameObject& cross = world.CreateObject("HCross", &pad.transform());
  cross.transform().SetLocalPosition({0, 0.02f, 0});
  cross.AddComponent<render::MeshRenderer>(meshes::Box({2.6f, 0.02f, 0.7f}),
                                           render::Material::Colored(white));
  // A few crates and a wind sock for a sense of height and drift.
  for (int i = 0; i < 6; ++i) {
    GameObject& crate = world.CreateObject("Crate");
    // Half the 1.5 edge lifts each crate onto the ground. The row runs from x = -18 to 17, with z
    // alternating between 22 and 27.
    crate.transform().SetPosition({-18.0f + i * 7.0f, 0.75f, 22.0f + (i % 2) * 5});
    crate.AddComponent<render::MeshRenderer>(meshes::Box({1.5f, 1.5f, 1.5f}),
                                             render::Material::Colored({0.6f, 0.44f, 0.25f, 1}));
    crate.AddComponent<BoxCollider>().size = {1.5f, 1.5f, 1.5f};
  }
}

void Build(World& world, bool helicopter) {
  Field(world);
  GameObject& craft = world.Instantiate(helicopter ? *HelicopterPrefab() : *JetpackPrefab(), {0, 0.02f, 0},
                                        Quaternion::Identity());
  // Both prefabs must carry a FlightVehicle, because the pointer is used unchecked below.
  auto* vehicle = craft.GetComponent<flight::FlightVehicle>();

  GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.fieldOfView = 55;
  camera.nearClipPlane = 0.2f;
  auto& chase = cameraObject.AddComponent<GalleryChase>();
  chase.target = &craft.transform();
  if (!helicopter) {
    chase.distance = 5;
    chase.height = 2;
  }

  GameObject& canvas = ui::CreateCanvas(world, "Flight Canvas");
  flight::ChopperInput& panel = flight::CreateChopperPanel(canvas);
  panel.vehicle = vehicle;
  ui::Label& hint = ui::CreateLabel(canvas, "Keys", "R و V: بالا و پایین — Z و X: چرخش — W A S D: هدایت", 30);
  ui::UiRect(hint.gameObject()).Place({1, 1}, {-30, -30}, {1100, 60});
  // Taking the controls, as the enter button will: the controller starts its engine, the panel shows.
  vehicle->SetEnabled(true);
  panel.SetEnabled(true);
}

}  // namespace

void RegisterFlightGalleryScenes(SceneManager& scenes) {
  scenes.RegisterScene("helicopter-test", [](World& world) { Build(world, true); });
  scenes.RegisterScene("jetpack-test", [](World& world) { Build(world, false); });
}

}  // namespace velorand::content
