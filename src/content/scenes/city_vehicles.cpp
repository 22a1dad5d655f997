#include "content/scenes/city_vehicles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/scenery_meshes.h"
#include "content/prefabs/airplane_prefab.h"
#include "content/prefabs/flight_prefabs.h"
#include "content/prefabs/motorbike_prefab.h"
#include "content/prefabs/tank_prefab.h"
#include "content/scenes/city_airstrip.h"
#include "content/scenes/scene_kit.h"
#include "game/character/character_layers.h"
#include "game/character/rig_helpers.h"
#include "game/character/third_person_controller.h"
#include "game/media/mobile_screen.h"
#include "game/media/req_from_mobile.h"
#include "game/settings/frame_rate.h"
#include "game/vehicles/chopper_camera.h"
#include "game/vehicles/enter_exit_buttons.h"
#include "game/vehicles/enter_exit_members.h"
#include "game/vehicles/pilot_controller.h"
#include "game/vehicles/pilot_input.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/flight/chopper_input.h"
#include "platform/packages/flight/helicopter_controller.h"
#include "platform/packages/flight/jetpack_controller.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/packages/motorbike/motorbike_controller.h"
#include "platform/packages/motorbike/motorbike_input.h"
#include "platform/packages/motorbike/rider_animation.h"
#include "platform/packages/tank/tank_controller.h"
#include "platform/packages/tank/tank_gun_controller.h"
#include "platform/packages/tank/tank_input.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;
using render::Material;
using render::MeshRenderer;

// The scene is still being built: a name search sees only live objects, so look through them all.
GameObject* Named(World& world, const std::string& name) {
  for (auto& o : world.objects())
    if (o->name == name && !o->dying()) return o.get();
  return nullptr;
}

template <class T>
T* FirstOf(World& world) {
  for (auto& o : world.objects())
    if (auto* c = o->GetComponent<T>()) return c;
  return nullptr;
}

// A named child of the vehicle: the prefab's own when it has one, else made here at `local`.
Transform& Child(GameObject& root, const char* name, Vector3 local, Vector3 euler = {}) {
  if (Transform* t = root.transform().Find(name)) return *t;
  GameObject& o = root.world().CreateObject(name, &root.transform());
  o.transform().SetLocalPosition(local);
  o.transform().SetLocalEulerAngles(euler);
  return o.transform();
}

// Everything the vehicles share: the character and its interface, the vehicles' own canvas, the
// chase camera, the shared helicopter/tank buttons and the key that presses the buttons.
struct RideKit {
  Ref<GameObject> player, blob;
  Ref<car::CharacterUiCanvas> canvas;
  Ref<GameObject> carUi, carCamera, tpsUi, tpsCamera;
  Ref<GameObject> vehicleCanvas, chaseCamera;
  Ref<game::ChopperCamera> chase;
  Ref<flight::ChopperInput> flightPanel;
  Ref<game::EnterChoperButton> sharedEnter;
  Ref<game::VehicleEnterExitKey> key;
};

// Holds the kit for the slots that wire a vehicle after the first two.
class RideKitHolder : public Component {
 public:
  RideKit kit;
};

// Where the enter buttons show on the on-foot screen: below the middle, clear of the parachute's
// open button, which shows there while falling (a character dropping beside the helicopter it just
// jumped from is in its zone, and a press meant for the parachute would put it back in).
constexpr Vector2 kEnterButtonAt{0, -300};

ui::Button& RideButton(GameObject& parent, const char* name, const char* text, Vector2 anchor, Vector2 at) {
  ui::Button& b = PlacedButton(parent, name, text, anchor, at, {300, 100});
  return b;
}

template <class Button>
Button& AddButton(GameObject& o, bool enter) {
  auto& b = o.AddComponent<Button>();
  b.Enter = enter;
  return b;
}

void BuildChaseCamera(World& world, RideKit& kit) {
  GameObject& rig = world.CreateObject("Choper_Camera");
  GameObject& pivot = world.CreateObject("Pivot", &rig.transform());
  GameObject& camObject = world.CreateObject("ChoperCam", &pivot.transform());
  camObject.tag = "MainCamera";
  auto& cam = camObject.AddComponent<render::Camera>();
  cam.farClipPlane = 700;
  cam.nearClipPlane = 0.2f;
  camObject.AddComponent<game::TpsCameraViewSetting>();
  auto& chase = rig.AddComponent<game::ChopperCamera>();
  chase.thisCam = &cam;
  chase.pivot = &pivot.transform();
  chase.useOrbitInTPSCameraMode = true;
  chase.useFixedCameraMode = chase.useCinematicCameraMode = true;
  // The seated character's layer and the minimap's never hide the vehicle.
  chase.occlusionLayerMask = game::kGroundMask & ~(1u << minimap::kMinimapLayer);
  kit.chaseCamera = &rig;
  kit.chase = &chase;

  // The fixed view stands by the route; the cinematic one watches from a pivot high on a corner.
  GameObject& fixed = world.CreateObject("VehicleFixedCamera");
  fixed.AddComponent<game::FixedCamera>();
  GameObject& cinematic = world.CreateObject("VehicleCinematicCamera");
  cinematic.transform().SetPosition({60, 45, 60});
  GameObject& cinematicPivot = world.CreateObject("Pivot", &cinematic.transform());
  cinematic.AddComponent<game::CinematicCamera>().pivot = &cinematicPivot.transform();
  rig.SetActive(false);
}

RideKit& Kit(World& world) {
  if (GameObject* o = Named(world, "CityVehicles"))
    if (auto* holder = o->GetComponent<RideKitHolder>()) return holder->kit;
  RideKit& kit = world.CreateObject("CityVehicles").AddComponent<RideKitHolder>().kit;

  if (auto* walker = FirstOf<game::ThirdPersonController>(world)) {
    kit.player = &walker->gameObject();
    if (auto* blob = walker->gameObject().GetComponent<game::PlayerBlobShadow>()) kit.blob = blob->BlobShadow;
  }
  if (auto* canvas = FirstOf<car::CharacterUiCanvas>(world)) {
    kit.canvas = canvas;
    if (!canvas->carUi.empty()) kit.carUi = canvas->carUi.front();
    kit.carCamera = canvas->carCamera;
    if (!canvas->onFootUi.empty()) kit.tpsUi = canvas->onFootUi.front();
    kit.tpsCamera = canvas->onFootCamera;
  }

  GameObject& screen = ui::CreateCanvas(world, "VehicleUI", 1);
  kit.vehicleCanvas = &screen;
  BuildChaseCamera(world, kit);

  // The helicopter and the tank share one enter button: it enters the one last walked up to.
  GameObject& onFoot = kit.tpsUi ? *kit.tpsUi : screen;
  ui::Button& enter = RideButton(onFoot, "ChoperEnterButton", "سوار شو", {0.5f, 0.5f}, kEnterButtonAt);
  kit.sharedEnter = &AddButton<game::EnterChoperButton>(enter.gameObject(), true);
  enter.gameObject().SetActive(false);

  kit.key = &world.CreateObject("VehicleEnterExitKey").AddComponent<game::VehicleEnterExitKey>();
  kit.key->buttons = {&enter.gameObject()};
  return kit;
}

// An exit button on a vehicle's screen, pressed by the key too.
template <class Button>
Button& ExitButton(RideKit& kit, GameObject& panel, const char* name, const char* text) {
  ui::Button& exit = RideButton(panel, name, text, {1, 1}, {-30, -140});
  kit.key->buttons.emplace_back(&exit.gameObject());
  return AddButton<Button>(exit.gameObject(), false);
}

// An enter button on the on-foot screen, hidden until the character walks up.
template <class Button>
Button& EnterButton(RideKit& kit, const char* name, const char* text) {
  ui::Button& enter = RideButton(*kit.tpsUi, name, text, {0.5f, 0.5f}, kEnterButtonAt);
  enter.gameObject().SetActive(false);
  kit.key->buttons.emplace_back(&enter.gameObject());
  return AddButton<Button>(enter.gameObject(), true);
}

// A vehicle's own screen: the drag area that orbits the chase camera under everything else, a hint
// with the keys, the camera-mode button, and (for the shared exit) the exit button moved in.
GameObject& VehiclePanel(RideKit& kit, const char* name, const char* keys) {
  GameObject& panel = ui::CreateUiObject(*kit.vehicleCanvas, name);
  ui::UiRect(panel).Stretch();
  // Clear of the city's buttons along the top and the phone's at the upper left, which stay usable.
  GameObject& drag = ui::CreateUiObject(panel, "DragArea");
  ui::UiRect(drag).Stretch(240, 0, 0, 130);
  drag.AddComponent<ui::Image>(Color{0, 0, 0, 0});
  drag.AddComponent<game::HelicopterDragUi>().ChoperCam = kit.chase;
  PlacedLabel(panel, "Keys", keys, 26, {0.5f, 0}, {0, 40}, {1000, 50});
  PlacedButton(panel, "ChangeCameraButton", "دوربین", {1, 1}, {-30, -260}, {300, 100}, [c = kit.chase] {
    if (c) c->ChangeCamera();
  });
  panel.SetActive(false);
  return panel;
}

flight::ChopperInput& FlightPanel(RideKit& kit) {
  if (!kit.flightPanel) kit.flightPanel = &flight::CreateChopperPanel(*kit.vehicleCanvas);
  return *kit.flightPanel;
}

// The trigger round the vehicle that shows its enter button; on the layer ray casts skip, so cameras
// and aims pass through it.
void ApproachZone(GameObject& root, game::EnterExitVehicle& member, Vector3 center, Vector3 size) {
  Transform& t = Child(root, "EnterZone", {});
  GameObject& zone = t.gameObject();
  zone.layer = kIgnoreRaycastLayer;
  if (!zone.GetComponent<Collider>()) {
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = center;
    box.size = size;
  }
  zone.AddComponent<game::VehicleApproachZone>().vehicle = &member;
}

template <class Member>
void Common(RideKit& kit, Member& m, GameObject& root) {
  m.CharacterDisplay = kit.canvas;
  m.Player = kit.player;
  m.CarUi = kit.carUi;
  m.CarCamera = kit.carCamera;
  m.Tps_UI = kit.tpsUi;
  m.Tps_Camera = kit.tpsCamera;
  m.GetOutPos = Child(root, "GetOutPos", {-2.5f, 0, 0});
}

void Helipad(World& world, Vector3 at) {
  GameObject& pad = world.CreateObject("Helipad");
  pad.transform().SetPosition(at);
  pad.AddComponent<MeshRenderer>(meshes::Cylinder(10, 0.2f, 40),
                                 Material::Colored(Color::Rgb(140, 140, 136)));
  auto& deck = pad.AddComponent<BoxCollider>();
  deck.size = {19, 0.2f, 19};
  deck.center = {0, 0.1f, 0};
  GameObject& ring = world.CreateObject("Ring", &pad.transform());
  ring.transform().SetLocalPosition({0, 0.22f, 0});
  ring.AddComponent<MeshRenderer>(meshes::Torus(8.4f, 0.3f, 40, 4),
                                  Material::Colored(Color::Rgb(245, 200, 40)));
  const Color white{0.95f, 0.95f, 0.92f, 1};
  for (float x : {-1.8f, 1.8f}) {
    GameObject& bar = world.CreateObject("HBar", &pad.transform());
    bar.transform().SetLocalPosition({x, 0.22f, 0});
    bar.AddComponent<MeshRenderer>(meshes::Box({0.8f, 0.02f, 5.6f}), Material::Colored(white));
  }
  GameObject& cross = world.CreateObject("HCross", &pad.transform());
  cross.transform().SetLocalPosition({0, 0.22f, 0});
  cross.AddComponent<MeshRenderer>(meshes::Box({2.8f, 0.02f, 0.8f}), Material::Colored(white));
  // A tall mast with an orange wind sock and a beacon on the street side of the pad: it shows past the
  // gate from down the street.
  GameObject& mast = world.CreateObject("WindSockMast", &pad.transform());
  mast.transform().SetLocalPosition({-10.5f, 0, 8});
  GameObject& pole = world.CreateObject("Pole", &mast.transform());
  pole.transform().SetLocalPosition({0, 5, 0});
  pole.AddComponent<MeshRenderer>(meshes::Box({0.25f, 10, 0.25f}),
                                  Material::Colored(Color::Rgb(230, 60, 40)));
  mast.AddComponent<BoxCollider>().size = {0.3f, 10, 0.3f};
  mast.GetComponent<BoxCollider>()->center = {0, 5, 0};
  GameObject& sock = world.CreateObject("Sock", &mast.transform());
  sock.transform().SetLocalPosition({0, 9.4f, -1.2f});
  sock.transform().SetLocalEulerAngles({95, 0, 0});
  sock.AddComponent<MeshRenderer>(meshes::Cone(0.45f, 2.4f, 12), Material::Colored(Color::Rgb(250, 110, 20)));
  GameObject& beacon = world.CreateObject("Beacon", &mast.transform());
  beacon.transform().SetLocalPosition({0, 10.2f, 0});
  beacon.AddComponent<MeshRenderer>(meshes::Sphere(0.6f), Material::Colored(Color::Rgb(255, 210, 40)));
}

GameObject& PlaceHelicopter(World& world, RideKit& kit, Vector3 at, float heading) {
  GameObject& heli = world.Instantiate(*HelicopterPrefab(), at, Quaternion::Euler(0, heading, 0));
  auto* controller = heli.GetComponent<flight::HelicopterController>();
  auto& m = heli.AddComponent<game::EnterExitChoper>();
  Common(kit, m, heli);
  m.GetOutPos = Child(heli, "GetOutPos", {-2.4f, 0, 1.2f});
  m.ChopperInput = &FlightPanel(kit);
  m.Controller = controller;
  m.Choper_Ui =
      &VehiclePanel(kit, "Choper_Ui", "R و V: بالا و پایین — Z و X: چرخش — W A S D: هدایت — C: دوربین");
  m.Choper_Camera = kit.chaseCamera;
  m.ChoperEnterButton = &kit.sharedEnter->gameObject();
  auto& exit = ExitButton<game::EnterChoperButton>(kit, *m.Choper_Ui, "ChoperExitButton", "پیاده شو");
  exit.Controller = &m;
  m.ChoperExitButton = &exit.gameObject();
  // The pilot's seat on the right of the cabin, the cyclic between the knees, the pedals ahead.
  m.SPINE = Child(heli, "SPINE", {0.45f, 0.95f, 1.0f});
  m.RH = Child(heli, "RH", {0.5f, 1.25f, 1.5f}, {-60, 0, 0});
  m.LH = Child(heli, "LH", {0.1f, 1.2f, 1.35f}, {-60, 0, 0});
  m.RF = Child(heli, "RF", {0.6f, 0.45f, 1.95f});
  m.LF = Child(heli, "LF", {0.3f, 0.45f, 1.95f});
  m.DistanceCamera = 14;
  m.HeightCamera = 5;
  m.BlobShadowPlayer = kit.blob;
  ApproachZone(heli, m, {0, 1.5f, -1.0f}, {8, 4, 13});
  kit.sharedEnter->Controller = &m;
  minimap::AddMarker(heli, minimap::MarkerIcon::kPlace, Color::Rgb(250, 200, 40), 12);
  return heli;
}

// The jetpack's stand: two posts and a cradle that hold the pack at its wearer's back height.
void JetpackStand(World& world, GameObject& jet, game::EnterExitJectpack& m) {
  GameObject& holder = world.CreateObject("Holder", &jet.transform());
  auto steel = Material::Colored(Color::Rgb(70, 74, 80));
  for (float x : {-0.32f, 0.32f}) {
    GameObject& post = world.CreateObject("Post", &holder.transform());
    post.transform().SetLocalPosition({x, 0.62f, -0.5f});
    post.AddComponent<MeshRenderer>(meshes::Box({0.07f, 1.24f, 0.07f}), steel);
  }
  GameObject& cradle = world.CreateObject("Cradle", &holder.transform());
  cradle.transform().SetLocalPosition({0, 1.2f, -0.45f});
  cradle.AddComponent<MeshRenderer>(meshes::Box({0.8f, 0.06f, 0.2f}), steel);
  GameObject& base = world.CreateObject("Base", &holder.transform());
  base.transform().SetLocalPosition({0, 0.03f, -0.3f});
  base.AddComponent<MeshRenderer>(meshes::Box({0.9f, 0.06f, 0.7f}), steel);
  m.Holder = &holder;
}

GameObject& PlaceJetpack(World& world, RideKit& kit, Vector3 at, float heading) {
  GameObject& jet = world.Instantiate(*JetpackPrefab(), at, Quaternion::Euler(0, heading, 0));
  auto* controller = jet.GetComponent<flight::JetpackController>();
  auto& m = jet.AddComponent<game::EnterExitJectpack>();
  Common(kit, m, jet);
  m.GetOutPos = Child(jet, "GetOutPos", {0, 0, 1.2f});
  m.ChopperInput = &FlightPanel(kit);
  m.Controller = controller;
  m.Jetpack_Ui =
      &VehiclePanel(kit, "Jetpack_Ui", "R و V: بالا و پایین — Z و X: چرخش — W A S D: هدایت — C: دوربین");
  m.Choper_Camera = kit.chaseCamera;
  auto& enter = EnterButton<game::EnterJetpackButton>(kit, "JetpackEnterButton", "پوشیدن جت‌پک");
  auto& exit = ExitButton<game::EnterJetpackButton>(kit, *m.Jetpack_Ui, "JetpackExitButton",
                                                    "درآوردن جت‌پک");
  enter.Controller = exit.Controller = &m;
  m.JetpackEnterButton = &enter.gameObject();
  m.JetpackExitButton = &exit.gameObject();
  // The wearer stands where the pack's body stands: hips at their height, hands on the grips.
  m.SPINE = Child(jet, "SPINE", {0, 0.96f, 0});
  m.RH = Child(jet, "RH", {0.3f, 0.92f, 0.2f}, {-80, 0, 0});
  m.LH = Child(jet, "LH", {-0.3f, 0.92f, 0.2f}, {-80, 0, 0});
  m.RF = Child(jet, "RF", {0.13f, 0.06f, 0.02f});
  m.LF = Child(jet, "LF", {-0.13f, 0.06f, 0.02f});
  m.DistanceCamera = 5;
  m.HeightCamera = 2;
  if (Transform* f = jet.transform().Find("NozzleLeft/RocketFireLeft"))
    m.RocketFireLeft = f->gameObject().GetComponent<render::ParticleSystem>();
  if (Transform* f = jet.transform().Find("NozzleRight/RocketFireRight"))
    m.RocketFireRight = f->gameObject().GetComponent<render::ParticleSystem>();
  JetpackStand(world, jet, m);
  jet.AddComponent<game::StandUprightWhenParked>().controller = Ref<Component>(controller);
  ApproachZone(jet, m, {0, 1, 0}, {6, 2.4f, 6});
  minimap::AddMarker(jet, minimap::MarkerIcon::kPlace, Color::Rgb(80, 200, 255), 8);
  return jet;
}

// The tank's yard: a concrete apron behind a wire fence on steel posts, open on the side towards the
// city under a sign over the gate. The fence is solid; the gate is wide enough for the tank.
void TankYard(World& world, const TankYardPlan& plan) {
  GameObject& yard = world.CreateObject("TankYard");
  yard.transform().SetPosition(plan.centre);
  const float hx = plan.size.x / 2, hz = plan.size.z / 2, gate = plan.gateWidth / 2, height = 2.2f;
  std::vector<meshes::MergeItem> parts;
  auto box = meshes::Box(Vector3::One());
  auto put = [&](Vector3 at, Vector3 size, Color c) {
    parts.push_back({box.get(), Matrix4x4::TRS(at, Quaternion::Identity(), size), c});
  };
  put({0, 0.02f, 0}, {plan.size.x, 0.04f, plan.size.z}, Color::Rgb(150, 150, 144));
  put({0, 0.025f, -hz - 4}, {plan.gateWidth, 0.04f, 8}, Color::Rgb(120, 120, 116));  // the way in
  const Color steel = Color::Rgb(96, 104, 92), wire = Color::Rgb(150, 160, 150);
  // One run of fence from `a` to `b` (a straight line along x or z): posts every 4 m, a top and a
  // middle rail and the wire between, with a collider along it.
  auto fence = [&](Vector3 a, Vector3 b) {
    const Vector3 d = b - a;
    const float length = d.Magnitude();
    const bool alongX = std::fabs(d.x) > std::fabs(d.z);
    const int posts = std::max(1, static_cast<int>(std::ceil(length / 4)));
    for (int k = 0; k <= posts; ++k)
      put(a + d * (static_cast<float>(k) / posts) + Vector3{0, height / 2, 0}, {0.14f, height, 0.14f}, steel);
    const Vector3 mid = (a + b) * 0.5f;
    const Vector3 rail = alongX ? Vector3{length, 0.08f, 0.08f} : Vector3{0.08f, 0.08f, length};
    put(mid + Vector3{0, height - 0.05f, 0}, rail, steel);
    put(mid + Vector3{0, height / 2, 0}, rail, steel);
    put(mid + Vector3{0, height / 2 + 0.05f, 0},
        alongX ? Vector3{length, height - 0.3f, 0.02f} : Vector3{0.02f, height - 0.3f, length}, wire);
    auto& c = yard.AddComponent<BoxCollider>();
    c.center = mid + Vector3{0, height / 2, 0};
    c.size = alongX ? Vector3{length, height, 0.3f} : Vector3{0.3f, height, length};
  };
  fence({-hx, 0, hz}, {hx, 0, hz});
  fence({-hx, 0, -hz}, {-hx, 0, hz});
  fence({hx, 0, -hz}, {hx, 0, hz});
  fence({-hx, 0, -hz}, {-gate, 0, -hz});
  fence({gate, 0, -hz}, {hx, 0, -hz});
  // The gate's two tall posts and the beam over them that carries the sign.
  const Color olive = Color::Rgb(84, 96, 60);
  for (float x : {-gate - 0.3f, gate + 0.3f}) {
    put({x, 2.5f, -hz}, {0.5f, 5, 0.5f}, olive);
    auto& c = yard.AddComponent<BoxCollider>();
    c.center = {x, 2.5f, -hz};
    c.size = {0.5f, 5, 0.5f};
  }
  put({0, 5.1f, -hz}, {plan.gateWidth + 1.6f, 0.4f, 0.4f}, olive);
  put({0, 4.1f, -hz - 0.05f}, {7.4f, 1.7f, 0.12f}, Color::Rgb(60, 66, 44));
  // Sandbags either side of the gate and a row of oil drums by the back fence.
  for (float s : {-1.0f, 1.0f})
    for (int k = 0; k < 3; ++k)
      put({s * (gate + 1.6f + k * 1.1f), 0.35f, -hz - 0.9f}, {1.0f, 0.7f, 0.6f}, Color::Rgb(170, 150, 100));
  auto drum = meshes::Cylinder(0.3f, 0.9f, 12);
  for (int k = 0; k < 5; ++k)
    parts.push_back({drum.get(), Matrix4x4::TRS({-hx + 2 + k * 0.7f, 0.45f, hz - 1}, {}, Vector3::One()),
                     k % 2 ? Color::Rgb(40, 90, 60) : Color::Rgb(170, 60, 40)});
  GameObject& model = world.CreateObject("TankYardFence", &yard.transform());
  auto& r = model.AddComponent<MeshRenderer>(meshes::Merge(parts), Material::Colored(Color::White()));
  r.isStatic = true;

  // The sign's face towards the street, its words on the board.
  static const render::TexturePtr sheet =
      art::BillboardSheet({{"محوطهٔ تانک", Color::Rgb(60, 66, 44), Color::Rgb(250, 230, 150)}});
  auto words = std::make_shared<Material>();
  words->SetTexture("_MainTex", sheet);
  GameObject& sign = world.CreateObject("TankYardSign", &yard.transform());
  sign.transform().SetLocalPosition({0, 4.1f, -hz - 0.13f});
  sign.AddComponent<MeshRenderer>(art::BillboardFace(7, 1.5f, 0, 1), words).castShadows = false;
}

// Tells the log how each ride went (the tours read it): how high the vehicle rose above where it
// was entered, how far it went, and how high above that it was left.
class RideLog : public Component {
 public:
  // At the end, where each vehicle stood last (the tours read it; the vehicles may be gone first).
  void OnDestroy() override {
    for (const std::string& line : last_)
      log::Info(line);
  }
  void Watch(game::EnterExitVehicle& v) {
    watched_.emplace_back(&v);
    v.onEntered.AddListener(*this, [this](game::EnterExitVehicle& m) {
      Ride& r = rides_.emplace_back();
      r.vehicle = &m;
      r.start = m.transform().position();
    });
    v.onExited.AddListener(*this, [this](game::EnterExitVehicle& m) {
      for (auto it = rides_.begin(); it != rides_.end(); ++it)
        if (it->vehicle.get() == &m) {
          Vector3 at = m.transform().position();
          Vector3 flat = at - it->start;
          flat.y = 0;
          log::Info(std::string("Ride: ") + m.row().vehicle + " rose " +
                    std::to_string(std::lround(it->highest)) + " m, went " +
                    std::to_string(std::lround(flat.Magnitude())) + " m, left at " +
                    std::to_string(std::lround(at.y - it->start.y)) + " m");
          rides_.erase(it);
          return;
        }
    });
  }
  void Update() override {
    for (Ride& r : rides_)
      if (r.vehicle) r.highest = std::max(r.highest, r.vehicle->transform().position().y - r.start.y);
    last_.resize(watched_.size());
    for (size_t i = 0; i < watched_.size(); ++i)
      if (auto* v = watched_[i].get()) {
        Vector3 at = v->transform().position();
        last_[i] = std::string("Vehicle ") + v->row().vehicle + " at " + std::to_string(std::lround(at.x)) +
                   "," + std::to_string(std::lround(at.y)) + "," + std::to_string(std::lround(at.z)) +
                   (v->occupied() ? " occupied" : " empty");
      }
  }

 private:
  struct Ride {
    Ref<game::EnterExitVehicle> vehicle;
    Vector3 start;
    float highest = 0;
  };
  std::vector<Ride> rides_;
  std::vector<Ref<game::EnterExitVehicle>> watched_;
  std::vector<std::string> last_;
};

// The phone brings the vehicles the city has.
void WirePhone(World& world, const CityVehicles& v) {
  if (auto* req = FirstOf<game::ReqFromMobile>(world)) {
    req->Helicopter = v.helicopter;
    req->Jetpack = v.jetpack;
    req->Motobike = v.motorbike;
    req->Tank = v.tank;
  }
}

GameObject& PlaceMotorbike(World& world, RideKit& kit, Vector3 at, float heading) {
  GameObject& bike = MakeMotorbike(world, at, heading);
  auto* controller = bike.GetComponent<motorbike::MotorbikeController>();
  auto& rider = kit.player->AddComponent<motorbike::RiderAnimation>();
  rider.animator = kit.player->GetComponent<anim::Animator>();
  rider.SetEnabled(false);
  motorbike::MotorbikeInput& panel = motorbike::CreateMotorbikePanel(*kit.vehicleCanvas);
  WireMotorbike(world, bike, controller, &rider, &panel.gameObject());
  return bike;
}

GameObject& PlaceTank(World& world, RideKit& kit, Vector3 at, float heading) {
  GameObject& tank = MakeTank(world, at, heading);
  TankCockpit cockpit = MakeTankCockpit(world, tank, *kit.vehicleCanvas);
  cockpit.camera->tag = "MainCamera";
  auto* gun = tank.GetComponent<tank::TankGunController>();
  WireTank(world, tank, gun, tank.GetComponent<tank::TankController>(), cockpit.camera,
           &cockpit.panel->gameObject());
  // The tours read the shots from the log.
  if (gun) {
    gun->onFired.AddListener(*gun, [g = Ref<tank::TankGunController>(gun)](Vector3 from) {
      log::Info("Tank fired shell " + std::to_string(g ? g->shotsFired() : 0) + " from " +
                std::to_string(std::lround(from.x)) + "," + std::to_string(std::lround(from.z)));
    });
    gun->onShellExploded.AddListener(*gun, [](Vector3 where) {
      log::Info("Tank shell burst at " + std::to_string(std::lround(where.x)) + "," +
                std::to_string(std::lround(where.y)) + "," + std::to_string(std::lround(where.z)));
    });
  }
  return tank;
}

GameObject& PlaceAirplane(World& world, RideKit& kit, Vector3 at, float heading) {
  GameObject& plane = MakeAirplane(world, at, heading);
  auto* pilot = plane.GetComponent<game::PilotController>();
  game::PilotInput& panel = MakePilotUi(*kit.vehicleCanvas);
  if (pilot) pilot->Accselaration = panel.throttleSlider;
  auto& m = WireAirplane(world, plane, pilot, &panel.gameObject());
  // Leaving the seat closes the throttle and puts its lever down.
  m.StopThrottle = [p = Ref<game::PilotController>(pilot), slider = panel.throttleSlider] {
    if (p) p->throttle = 0;
    if (slider) slider->SetValueWithoutNotify(0);
  };
  return plane;
}

}  // namespace

bool TankYardPlan::Covers(Vector3 point, float margin) const {
  return std::fabs(point.x - centre.x) <= size.x / 2 + margin &&
         std::fabs(point.z - centre.z) <= size.z / 2 + margin;
}

TankYardPlan CityTankYard(const CityPlaces& places) {
  TankYardPlan plan;
  // On the open ground past the north edge of the city, west of the street out to the ring road (its
  // barriers stand 8 m either side of it), the gate facing the city's edge street 25 m away.
  plan.centre = {-52, 0, places.extent + 48};
  return plan;
}

CityVehiclePlaces VehiclePlacesFor(const CityPlaces& places) {
  CityVehiclePlaces p;
  const Vector3 s = places.playerSpawn;
  // The pad on the open ground just outside the north gate, east of the street the player faces at
  // the start (up that street and through the gate), clear of the gate posts and the barriers.
  p.helipad = {21, 0.02f, places.extent + 22};
  // On the east pavement (the starting street runs along x = 0, kerb to kerb 14 m), near the kerb and
  // a dozen metres ahead of where the car stands.
  p.jetpack = {8.0f, 0.17f, s.z + 13};
  // The motorbike on the same pavement a few metres behind the jetpack, along the kerb and facing up
  // the street, clear of the jetpack's stand and of the walkers' line down the pavement's middle.
  p.motorbike = {7.8f, 0.17f, s.z + 4};
  // The tank in the middle of its yard, facing out of the gate.
  p.tank = CityTankYard(places).centre + Vector3{0, 0.05f, 2};
  return p;
}

CityVehicles BuildCityVehicles(World& world, const CityPlaces& places) {
  RideKit& kit = Kit(world);
  CityVehicles v;
  if (!kit.player || !kit.canvas || !kit.tpsUi) {
    log::Warning("City vehicles: no walking character or interface switcher; the vehicles stay out");
    return v;
  }
  const CityVehiclePlaces at = VehiclePlacesFor(places);
  Helipad(world, at.helipad);
  v.helicopter = &PlaceHelicopter(world, kit, at.helipad + Vector3{0, 0.22f, 0}, at.helicopterHeading);
  v.jetpack = &PlaceJetpack(world, kit, at.jetpack, at.jetpackHeading);

  v.motorbike = &PlaceMotorbike(world, kit, at.motorbike, at.motorbikeHeading);
  TankYard(world, CityTankYard(places));
  v.tank = &PlaceTank(world, kit, at.tank, at.tankHeading);
  const AirstripPlaces strip = BuildAirstrip(world, CityAirstrip(places));
  v.airplane = &PlaceAirplane(world, kit, strip.planeSpot, strip.planeHeadingDeg);
  WirePhone(world, v);
  auto& rides = world.CreateObject("RideLog").AddComponent<RideLog>();
  for (const Ref<GameObject>& o : {v.helicopter, v.jetpack, v.motorbike, v.tank, v.airplane})
    if (auto* m = o ? o->GetComponent<game::EnterExitVehicle>() : nullptr) {
      rides.Watch(*m);
      // The car's get-in and customise buttons have nothing to do while another vehicle is ridden
      // (tuning the car from a helicopter's seat would hand the interface to the car's panel).
      for (const char* name : {"GetInOutButton", "CustomizeButton"})
        if (GameObject* carButton = Named(world, name)) {
          Ref<GameObject> b(carButton);
          m->onEntered.AddListener(*carButton, [b](game::EnterExitVehicle&) {
            if (b) b->SetActive(false);
          });
          m->onExited.AddListener(*carButton, [b](game::EnterExitVehicle&) {
            if (b) b->SetActive(true);
          });
        }
      // Getting in puts the phone away.
      if (auto* phone = FirstOf<game::MobileScreen>(world))
        m->onEntered.AddListener(*phone, [p = Ref<game::MobileScreen>(phone)](game::EnterExitVehicle&) {
          if (p) p->EqueMobileFromMotobike();
        });
      // Back on foot, the walking camera starts behind the character rather than easing in from
      // wherever it was left.
      if (auto* rig = kit.tpsCamera ? kit.tpsCamera->GetComponent<tps::CameraRig>() : nullptr)
        m->onExited.AddListener(*rig, [r = Ref<tps::CameraRig>(rig)](game::EnterExitVehicle&) {
          if (r) r->SnapBehind();
        });
    }
  return v;
}

game::EnterExitMotorbike& WireMotorbike(World& world, GameObject& bike, Ref<Component> controller,
                                        Ref<Component> riderAnimation, Ref<GameObject> panel) {
  RideKit& kit = Kit(world);
  auto& m = bike.AddComponent<game::EnterExitMotorbike>();
  Common(kit, m, bike);
  m.MotorbikeController = controller;
  m.RiderAnimation = riderAnimation;
  GameObject& screen = VehiclePanel(kit, "Motorbike_Ui", "W و S: گاز و ترمز — A و D: فرمان — C: دوربین");
  if (panel) panel->transform().SetParent(&screen.transform(), false);
  m.Motorbike_Ui = &screen;
  m.Choper_Camera = kit.chaseCamera;
  auto& enter = EnterButton<game::EnterMotobikeButton>(kit, "MotorbikeEnterButton", "سوار موتور شو");
  auto& exit = ExitButton<game::EnterMotobikeButton>(kit, screen, "MotorbikeExitButton", "پیاده شو");
  enter.Controller = exit.Controller = &m;
  m.MotorbikeEnterButton = &enter.gameObject();
  m.MotorbikeExitButton = &exit.gameObject();
  m.PlayerSitPos = Child(bike, "PlayerSitPos", {0, 0.9f, -0.2f});
  m.RH = Child(bike, "RH", {0.3f, 1.1f, 0.5f});
  m.LH = Child(bike, "LH", {-0.3f, 1.1f, 0.5f});
  m.RF = Child(bike, "RF", {0.2f, 0.35f, 0.1f});
  m.LF = Child(bike, "LF", {-0.2f, 0.35f, 0.1f});
  m.BlobShadowPlayer = kit.blob;
  if (auto* ik = kit.player->GetComponent<game::PlayerInDriveIK>())
    m.ThirdPersonAnimatorController = ik->ThirdPersonAnimatorController;
  m.DrivingAnimator = motorbike::RidingAnimatorController();
  // Seated, the rider hangs from the seat, which leans and pitches with the bike's model (the bike's
  // body itself stays upright), puts away whatever the hands held and takes the grips and pegs.
  m.PoseRider = [bikeController = controller](const game::EnterExitParts& p) {
    if (!p.player) return;
    if (p.sitPos) {
      Transform& t = p.player->transform();
      t.SetParent(p.sitPos.get(), false);
      t.SetLocalPosition({});
      t.SetLocalRotation(Quaternion::Identity());
    }
    if (auto* walker = p.player->GetComponent<game::ThirdPersonController>(); walker && walker->WeaponInUse)
      walker->SetNullWeapon();
    if (auto* pose = dynamic_cast<motorbike::RiderAnimation*>(p.riderPose.get())) {
      pose->rightHand = p.rh;
      pose->leftHand = p.lh;
      pose->rightFoot = p.rf;
      pose->leftFoot = p.lf;
      pose->bike = dynamic_cast<motorbike::MotorbikeController*>(bikeController.get());
    }
  };
  // The bike's own panel rides with it: pointed at the bike on entry, let go of on leaving.
  if (auto* input = panel ? panel->GetComponent<motorbike::MotorbikeInput>() : nullptr) {
    Ref<motorbike::MotorbikeInput> in(input);
    Ref<motorbike::MotorbikeController> ridden(
        dynamic_cast<motorbike::MotorbikeController*>(controller.get()));
    m.onEntered.AddListener(*input, [in, ridden](game::EnterExitVehicle&) {
      if (!in) return;
      in->bike = ridden;
      in->SetEnabled(true);
    });
    m.onExited.AddListener(*input, [in](game::EnterExitVehicle&) {
      if (in) in->SetEnabled(false);
    });
  }
  ApproachZone(bike, m, {0, 1, 0}, {4, 2.4f, 5});
  minimap::AddMarker(bike, minimap::MarkerIcon::kPlace, Color::Rgb(230, 80, 200), 7);
  return m;
}

game::EnterExitTank& WireTank(World& world, GameObject& tank, Ref<Component> gunController,
                              Ref<Component> tankController, Ref<GameObject> tankCamera,
                              Ref<GameObject> panel) {
  RideKit& kit = Kit(world);
  auto& m = tank.AddComponent<game::EnterExitTank>();
  Common(kit, m, tank);
  tank.AddComponent<game::TankResetMarker>();
  m.TankGunController = gunController;
  m.TankController = tankController;
  if (auto* drive = dynamic_cast<tank::TankController*>(tankController.get()))
    m.TankSpeedKmh = [d = Ref<tank::TankController>(drive)] { return d ? d->speedKmh() : 0.0f; };
  // The tank's own panel is its screen (it acts only while shown); without one, an empty screen.
  GameObject* screen = panel.get();
  if (!screen) {
    screen = &ui::CreateUiObject(*kit.vehicleCanvas, "Tank_Ui");
    ui::UiRect(*screen).Stretch();
  }
  screen->SetActive(false);
  m.Tank_Ui = screen;
  m.Tank_Camera = tankCamera;
  // The helicopter's enter button serves the tank too; the tank's exit button is of the same kind.
  m.TankEnterButton = &kit.sharedEnter->gameObject();
  kit.sharedEnter->EnterTank = &m;
  auto& exit = ExitButton<game::EnterChoperButton>(kit, *screen, "TankExitButton", "پیاده شو");
  exit.WhatVhicle = "tank";
  exit.EnterTank = &m;
  m.TankExitButton = &exit.gameObject();
  // Seated out of sight in the hull (the character is switched off inside).
  m.SPINE = Child(tank, "SPINE", {0, 1.2f, 0});
  m.RH = Child(tank, "RH", {0.3f, 1.4f, 0.4f}), m.LH = Child(tank, "LH", {-0.3f, 1.4f, 0.4f});
  m.RF = Child(tank, "RF", {0.15f, 0.6f, 0.8f}), m.LF = Child(tank, "LF", {-0.15f, 0.6f, 0.8f});
  ApproachZone(tank, m, {0, 1.5f, 0}, {9, 4, 12});
  minimap::AddMarker(tank, minimap::MarkerIcon::kPlace, Color::Rgb(90, 140, 60), 10);
  return m;
}

game::EnterExitPilot& WireAirplane(World& world, GameObject& plane, Ref<Component> pilotController,
                                   Ref<GameObject> panel) {
  RideKit& kit = Kit(world);
  auto& m = plane.AddComponent<game::EnterExitPilot>();
  Common(kit, m, plane);
  m.PilotController = pilotController;
  GameObject& screen =
      VehiclePanel(kit, "PilotScreen", "R و V: گاز — A و D: چرخش — W و S: دماغه — C: دوربین");
  // The airplane's own panel (hidden as it is made) shows and hides with the screen round it. Its
  // throttle lever stands tall at the right, so the camera button moves beside the exit button.
  if (panel) {
    panel->transform().SetParent(&screen.transform(), false);
    panel->SetActive(true);
    if (Transform* camera = screen.transform().Find("ChangeCameraButton"))
      ui::UiRect(camera->gameObject()).Place({1, 1}, {-350, -140}, {300, 100});
  }
  m.Pilot_Ui = &screen;
  m.Choper_Camera = kit.chaseCamera;
  auto& enter = EnterButton<game::EnterPilotButton>(kit, "PilotEnterButton", "سوار هواپیما شو");
  auto& exit = ExitButton<game::EnterPilotButton>(kit, screen, "PilotExitButton", "پیاده شو");
  enter.Controller = exit.Controller = &m;
  m.PilotEnterButton = &enter.gameObject();
  m.PilotExitButton = &exit.gameObject();
  m.DistanceCamera = 16;
  m.HeightCamera = 5;
  m.BlobShadowPlayer = kit.blob;
  ApproachZone(plane, m, {0, 1.5f, 0}, {14, 4, 14});
  minimap::AddMarker(plane, minimap::MarkerIcon::kPlace, Color::Rgb(240, 240, 240), 12);
  return m;
}

}  // namespace velorand::content
