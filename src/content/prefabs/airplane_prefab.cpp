#include "content/prefabs/airplane_prefab.h"

#include "content/art/airplane_meshes.h"
#include "game/vehicles/pilot_controller.h"
#include "game/vehicles/pilot_input.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/packages/tps/joystick.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MeshRenderer;

GameObject& Child(GameObject& parent, const char* name, Vector3 at) {
  GameObject& o = parent.world().CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition(at);
  return o;
}

const TemplateRef& AirplaneTemplate() {
  static const TemplateRef t = MakeTemplate("Airplane", [](GameObject& root) {
    const AirplaneShape& shape = AirplaneMesh();
    root.AddComponent<MeshRenderer>(shape.body, Material::Colored(Color::White()));
    for (auto [size, centre] :
         {std::pair{shape.fuselageSize, shape.fuselageCenter}, std::pair{shape.wingSize, shape.wingCenter},
          std::pair{shape.tailSize, shape.tailCenter}}) {
      auto& box = root.AddComponent<BoxCollider>();
      box.size = size;
      box.center = centre;
    }
    // Wheels that roll: almost no grip along or across, so the engine's push alone runs the plane
    // down the strip and the rudder turns it while taxiing.
    for (auto [at, radius] : {std::pair{shape.mainWheelLeft, shape.mainWheelRadius},
                              std::pair{shape.mainWheelRight, shape.mainWheelRadius},
                              std::pair{shape.noseWheel, shape.noseWheelRadius}}) {
      auto& wheel = root.AddComponent<SphereCollider>();
      wheel.radius = radius;
      wheel.center = at;
      wheel.friction = 0.05f;
    }
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(kAirplaneMass);
    body.SetDrag(0.35f);
    body.SetAngularDrag(2.5f);
    // Between the main wheels and the nose wheel, nearer the mains, at the wing's height.
    body.SetCenterOfMass({0, 1.2f, 0.75f});
    body.ResetInertiaTensor();
    body.SetCollisionDetectionMode(CollisionDetectionMode::kContinuous);

    auto& engine = root.AddComponent<audio::AudioSource>();
    engine.playOnAwake = false;
    engine.loop = true;
    engine.spatial = true;
    engine.minDistance = 10;
    engine.maxDistance = 500;

    GameObject& propeller = Child(root, "Rotor1", shape.propellerHub);
    propeller.AddComponent<MeshRenderer>(shape.propeller, Material::Colored(Color::White()));
    auto flameMaterial = Material::Colored(Color::White(), "Particles/Additive");
    GameObject* flames[2];
    for (int i = 0; i < 2; ++i) {
      GameObject& flame =
          Child(root, i == 0 ? "Borner1" : "Borner2", i == 0 ? shape.exhaustLeft : shape.exhaustRight);
      // The flame mesh points along its +y: turn it back and a little down, out of the stub.
      flame.transform().SetLocalEulerAngles({-115, 0, 0});
      flame.AddComponent<MeshRenderer>(shape.flame, flameMaterial).castShadows = false;
      flame.SetActive(false);
      flames[i] = &flame;
    }

    auto& pilot = root.AddComponent<game::PilotController>();
    pilot.rb = &body;
    pilot.EngineSound = &engine;
    pilot.HeightEffective = kAirplaneCeiling;
    // Full stick, once the body's angular drag balances it: about 50°/s of roll with 15°/s of turn
    // from the rudder, and 30°/s of pitch.
    pilot.Roll_Force = 14000;
    pilot.Pitch_Force = 5000;
    pilot.Yaw_Force = 6000;
    pilot.Rotor1 = &propeller;
    pilot.Borner1 = flames[0];
    pilot.Borner2 = flames[1];
    pilot.RotateFanDirection = game::FanRotate::Z;
    pilot.SetEnabled(false);

    // What the enter and exit sequence finds by name.
    GameObject& zone = Child(root, "EnterZone", {0, 1.5f, 0});
    zone.layer = kIgnoreRaycastLayer;
    auto& trigger = zone.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {shape.wingspan + 6, 3, shape.length + 6};  // 3 m past the wingtips, nose and tail
    Child(root, "GetOutPos", {-2.2f, 0, -1.2f});
    Child(root, "PlayerSitPos", shape.seat);
    const Vector3 seat = shape.seat;
    Child(root, "RH", seat + Vector3{0.18f, 0.35f, 0.55f});
    Child(root, "LH", seat + Vector3{-0.18f, 0.35f, 0.55f});
    Child(root, "SPINE", seat + Vector3{0, 0.45f, -0.1f});
    Child(root, "RF", seat + Vector3{0.15f, -0.15f, 1.0f});
    Child(root, "LF", seat + Vector3{-0.15f, -0.15f, 1.0f});
  });
  return t;
}

}  // namespace

GameObject& MakeAirplane(World& world, const Vector3& position, float headingDeg) {
  return world.Instantiate(*AirplaneTemplate(), position, Quaternion::Euler(0, headingDeg, 0));
}

game::PilotInput& MakePilotUi(GameObject& canvas) {
  GameObject& root = ui::CreateUiObject(canvas, "Pilot_Ui");
  ui::UiRect(root).Stretch();
  auto& input = root.AddComponent<game::PilotInput>();

  // The throttle lever under the right thumb: up is more.
  ui::Slider& throttle = ui::CreateSlider(root, "Accselaration", 0, 1, 0, ui::SliderDirection::kBottomToTop);
  ui::UiRect(throttle.gameObject()).Place({1, 0}, {-120, 330}, {90, 460});
  ui::Label& label = ui::CreateLabel(root, "ThrottleLabel", "گاز", 34);
  ui::UiRect(label.gameObject()).Place({1, 0}, {-120, 600}, {200, 60});
  label.alignment = ui::TextAnchor::kMiddleCenter;
  input.throttleSlider = &throttle;

  // The stick under the left thumb: left and right roll (the rudder follows), up and down pitch.
  input.stick = &tps::CreateJoystick(root, "PilotStick", {0, 0}, {230, 230});

  root.SetActive(false);
  return input;
}

}  // namespace velorand::content
