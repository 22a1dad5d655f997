/*
 * Builds a test scene from the city's own airstrip builder and airplane maker, so what is flown
 * here is what those functions produce elsewhere. Build lays the field first, then the strip,
 * because the plane is placed at the spot and heading the strip returns. The panel's slider is
 * then handed to the plane's pilot controller, and only after that is the controller enabled. From
 * there PlaneChase moves the camera each frame from the plane's transform.
 */
#include "content/scenes/airplane_gallery_scene.h"

#include "content/prefabs/airplane_prefab.h"
#include "content/scenes/city_airstrip.h"
#include "content/scenes/scene_kit.h"
#include "game/vehicles/pilot_controller.h"
#include "game/vehicles/pilot_input.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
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

// Behind and above the plane along its heading, eased, leaning a little with the plane's bank so a
// turn reads on screen.
class PlaneChase : public Component {
 public:
  Ref<Transform> target;
  float distance = 18, height = 5;

  void LateUpdate() override {
    if (!target) return;
    // Flattening the heading drops the pitch, so a climb or dive doesn't swing the camera under or
    // over the plane. Pointing straight up or down leaves almost no horizontal part to normalize,
    // hence the fallback to world forward.
    Vector3 back = Vector3::ProjectOnPlane(target->forward(), Vector3::Up());
    back = back.SqrMagnitude() > 1e-4f ? back.Normalized() : Vector3::Forward();
    const Vector3 wanted = target->position() - back * distance + Vector3::Up() * height;
    // At 60 frames a second this covers about 8% of the gap per frame; a frame longer than 0.2 s
    // clamps to 1 and lands on the wanted spot instead of passing it.
    const float t = mathf::Clamp01(Time::deltaTime() * 5);
    transform().SetPosition(first_ ? wanted : Vector3::Lerp(transform().position(), wanted, t));
    first_ = false;
    // Measured after the move, so the aim matches where the camera now stands.
    const Vector3 look = target->position() + Vector3::Up() * 1.5f - transform().position();
    // Even with the plane upside down the blend keeps 0.65 - 0.35 = 0.3 of world up, so it never
    // shrinks to zero.
    const Vector3 up = Vector3::Lerp(Vector3::Up(), target->up(), 0.35f).Normalized();
    transform().SetRotation(Quaternion::LookRotation(look, up));
  }

 private:
  bool first_ = true;
};

void Build(World& world) {
  render::Environment look = render::Environment::Day();
  PlaceSun(world, look);

  GameObject& grass = world.CreateObject("Field");
  grass.AddComponent<render::MeshRenderer>(meshes::Grid(2400, 2400, 24, 24, 200),
                                           render::Material::Colored({0.38f, 0.52f, 0.28f, 1}));
  GameObject& ground = world.CreateObject("Ground");
  // The box is 1 m thick, so its top lies at -0.02, under the runway deck's top at 0.03: on the
  // strip the deck carries the wheels.
  ground.transform().SetPosition({0, -0.52f, 0});
  ground.AddComponent<BoxCollider>().size = {2400, 1, 2400};

  AirstripPlan plan;
  plan.centre = {0, 0, 0};
  plan.headingDeg = 0;
  const AirstripPlaces strip = BuildAirstrip(world, plan);
  GameObject& plane = MakeAirplane(world, strip.planeSpot, strip.planeHeadingDeg);
  auto* pilot = plane.GetComponent<game::PilotController>();

  GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.fieldOfView = 55;
  camera.nearClipPlane = 0.3f;
  camera.farClipPlane = 2500;
  cameraObject.AddComponent<PlaneChase>().target = &plane.transform();

  GameObject& canvas = ui::CreateCanvas(world, "Pilot Canvas");
  game::PilotInput& panel = MakePilotUi(canvas);
  pilot->Accselaration = panel.throttleSlider;
  ui::Label& hint =
      ui::CreateLabel(canvas, "Keys", "R و V: گاز — A و D: چرخش — W و S: دماغه پایین و بالا", 30);
  ui::UiRect(hint.gameObject()).Place({1, 1}, {-30, -30}, {1200, 60});
  // Taking the seat, as the enter button will: the panel shows and the controller starts the engine.
  panel.gameObject().SetActive(true);
  pilot->SetEnabled(true);
}

}  // namespace

void RegisterAirplaneGalleryScene(SceneManager& scenes) {
  scenes.RegisterScene("airplane-test", Build);
}

}  // namespace velorand::content
