/*
 * Sets up a yard for trying the motorbike and registers three ways of looking at it. Build lays
 * out the yard, bike, camera, on-screen controls and character, then hands them to a YardRider,
 * which joins them in Start; its fields must therefore be filled before that runs. From then on
 * seated_ decides what YardRider reacts to: a crash while riding, the enter key while off the
 * bike. BikeChase only reads the bike's transform and never affects the ride.
 */
#include "content/scenes/motorbike_gallery_scene.h"

#include "content/prefabs/character_animators.h"
#include "content/prefabs/character_prefab.h"
#include "content/prefabs/motorbike_prefab.h"
#include "content/scenes/scene_kit.h"
#include "game/character/rig_helpers.h"
#include "game/character/third_person_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/motorbike/motorbike_controller.h"
#include "platform/packages/motorbike/motorbike_input.h"
#include "platform/packages/motorbike/rider_animation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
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
using motorbike::MotorbikeController;

// A chase view low behind the bike, turning with its heading, eased so a turn reads.
class BikeChase : public Component {
 public:
  Ref<Transform> target;
  float distance = 5.5f, height = 2.0f;

  // Flattens the heading to the ground before stepping back from the target, so pitch and lean
  // don't swing the camera. With the target at the origin facing +Z and the default distances, the
  // wanted place is (0, 2, -5.5).
  void LateUpdate() override {
    if (!target) return;
    Vector3 back = Vector3::ProjectOnPlane(target->forward(), Vector3::Up());
    // A target pointing almost straight up or down leaves next to no flat heading to normalize, so
    // world forward takes its place. The limit is on the squared length, so it means a length of
    // 0.01.
    back = back.SqrMagnitude() > 1e-4f ? back.Normalized() : Vector3::Forward();
    const Vector3 wanted = target->position() - back * distance + Vector3::Up() * height;
    // The share of the remaining gap closed this frame: 0.16 for a frame of 0.02 s. From 0.125 s
    // on it stays at 1, so a long frame can't carry the camera past its goal.
    const float t = mathf::Clamp01(Time::deltaTime() * 8);
    // The first pass jumps straight to the wanted place; easing there too would show the camera
    // sliding in from where it was created.
    transform().SetPosition(first_ ? wanted : Vector3::Lerp(transform().position(), wanted, t));
    first_ = false;
    transform().LookAt(target->position() + Vector3::Up() * 0.9f);
  }

 private:
  bool first_ = true;
};

// Seats the walking character on the bike and puts it down beside it: what the game's enter and exit
// sequence does, cut down to what the yard needs. A crash throws the rider off; the enter key (or
// the pad's) puts them back on, which stands the bike up again.
class YardRider : public Component {
 public:
  PlayerCharacter rider;
  Ref<MotorbikeController> bike;
  Ref<motorbike::MotorbikeInput> panel;
  Ref<motorbike::RiderAnimation> pose;

  void Start() override {
    if (bike)
      bike->onCrash.AddListener(*this, [this] {
        // Further crash events after the rider is off are ignored, so GetOff doesn't put the
        // figure down a second time.
        if (seated_) GetOff();
      });
    GetOn();
  }
  void Update() override {
    if (!seated_ && Input::GetButtonDown("EnterExit")) GetOn();
  }

 private:
  // Gives null without a bike. GetOn and GetOff test the seat and the exit point before using
  // them, while the hand and foot points are handed to the pose untested.
  Transform* Named(const char* name) const { return bike ? bike->transform().Find(name) : nullptr; }

  // Every part of the character is optional and checked first. With false, the walking parts stop
  // acting on the figure, so it keeps the place that the seat or GetOff gives it.
  void SwitchOnFoot(bool onFoot) {
    if (rider.controller) rider.controller->SetEnabled(onFoot);
    if (rider.capsule) rider.capsule->SetEnabled(onFoot);
    if (rider.audio) rider.audio->SetEnabled(onFoot);
    if (rider.probe) rider.probe->SetEnabled(onFoot);
    // A kinematic body isn't moved by gravity or contacts, which would otherwise pull the figure
    // away from the seat.
    if (auto* body = rider.root ? rider.root->GetComponent<Rigidbody>() : nullptr)
      body->SetKinematic(!onFoot);
    if (rider.blob) onFoot ? rider.blob->Enableblob() : rider.blob->Disableblob();
  }

  // Does nothing without a bike, figure or pose, and seated_ then stays false. Walking is switched
  // off before the figure is attached, so that the controller and capsule don't work against the
  // seat.
  void GetOn() {
    if (!bike || !rider.root || !pose) return;
    SwitchOnFoot(false);
    Transform& figure = rider.root->transform();
    if (Transform* seat = Named("PlayerSitPos")) {
      figure.SetParent(seat, false);
      // With the local position and rotation cleared, the figure sits exactly on the seat point
      // and moves and leans with the bike.
      figure.SetLocalPosition({});
      figure.SetLocalRotation(Quaternion::Identity());
    }
    // The pose gets its four targets before it is enabled, so it doesn't start without them.
    pose->rightHand = Named("RH");
    pose->leftHand = Named("LH");
    pose->rightFoot = Named("RF");
    pose->leftFoot = Named("LF");
    pose->SetEnabled(true);
    if (rider.animator) rider.animator->SetController(motorbike::RidingAnimatorController());
    bike->SetEnabled(true);
    if (panel) {
      panel->bike = bike;
      panel->SetEnabled(true);
    }
    seated_ = true;
  }

  // Undoes GetOn in a different order: the input goes first, then the pose and the bike, and only
  // then is the figure moved. seated_ is cleared at the very start, so a crash event raised on the
  // way is ignored. The bike is switched off even if there is no figure to put down.
  void GetOff() {
    seated_ = false;
    if (panel) panel->SetEnabled(false);
    if (pose) pose->SetEnabled(false);
    if (bike) bike->SetEnabled(false);
    if (!rider.root) return;
    Transform& figure = rider.root->transform();
    // Detached before being placed, so the bike no longer carries the figure along.
    figure.SetParent(nullptr, true);
    if (Transform* out = Named("GetOutPos")) {
      // The bike may be lying or tilted after a crash, so only the exit point's x and z and the
      // flat heading are used. An exit point at (0.8, 0.6, 88) puts the feet at (0.8, 0, 88),
      // level with the top of the ground.
      const Vector3 f = Vector3::ProjectOnPlane(bike->transform().forward(), Vector3::Up());
      figure.SetPositionAndRotation(
          {out->position().x, 0, out->position().z},
          Quaternion::LookRotation(f.SqrMagnitude() > 1e-4f ? f : Vector3::Forward()));
    }
    if (rider.animator) rider.animator->SetController(ThirdPersonAnimatorController());
    // Standing beside the bike, not walking off: the yard has no on-foot camera or controls.
    SwitchOnFoot(false);
  }

  // Lets the crash listener act only while true and the enter key only while false, so the two
  // can't both apply.
  bool seated_ = false;
};

void Yard(World& world) {
  render::Environment look = render::Environment::Day();
  PlaceSun(world, look);

  GameObject& paving = world.CreateObject("Yard");
  paving.AddComponent<render::MeshRenderer>(meshes::Grid(400, 400, 20, 20, 80),
                                            render::Material::Colored({0.42f, 0.43f, 0.45f, 1}));
  // The paving is only drawn; this box is what carries the bike. It is 1 high and centred at -0.5,
  // so its top lies at 0, level with the paving.
  GameObject& ground = world.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {400, 1, 400};

  // Lane lines down the yard to the wall, and cones on both sides for a sense of speed and lean.
  for (int i = 0; i < 14; ++i) {
    GameObject& line = world.CreateObject("Lane");
    // Centres run from z = 6 to 84, with 3 units of line and 3 of gap. The small lift keeps the
    // lines from flickering against the paving.
    line.transform().SetPosition({0, 0.01f, 6.0f + i * 6.0f});
    line.AddComponent<render::MeshRenderer>(meshes::Box({0.15f, 0.01f, 3}),
                                            render::Material::Colored({0.95f, 0.85f, 0.2f, 1}));
  }
  for (int i = 0; i < 10; ++i)
    for (float x : {-6.0f, 6.0f}) {
      // Cones get no collider, so the bike rides through them.
      GameObject& cone = world.CreateObject("Cone");
      cone.transform().SetPosition({x, 0.35f, 8.0f + i * 8.0f});
      cone.AddComponent<render::MeshRenderer>(meshes::Cone(0.22f, 0.7f, 12),
                                              render::Material::Colored({0.95f, 0.42f, 0.1f, 1}));
    }
  // The wall at the end of the yard, brick red with a concrete cap.
  GameObject& wall = world.CreateObject("Wall");
  // Half the height of 2.5 puts the foot of the wall on the ground. The collider has the size of
  // the mesh, so the bike hits the wall where it is seen, at z = 89.7.
  wall.transform().SetPosition({0, 1.25f, 90});
  wall.AddComponent<render::MeshRenderer>(meshes::Box({30, 2.5f, 0.6f}),
                                          render::Material::Colored({0.62f, 0.28f, 0.2f, 1}));
  wall.AddComponent<BoxCollider>().size = {30, 2.5f, 0.6f};
  GameObject& cap = world.CreateObject("WallCap", &wall.transform());
  // Relative to the wall's centre, whose top is at 1.25; the cap reaches from 1.24 to 1.36,
  // overlapping slightly so that no gap shows.
  cap.transform().SetLocalPosition({0, 1.3f, 0});
  cap.AddComponent<render::MeshRenderer>(meshes::Box({30.4f, 0.12f, 0.8f}),
                                         render::Material::Colored({0.7f, 0.7f, 0.68f, 1}));
}

render::Camera& ChaseCamera(World& world, Transform& target, float distance, float height) {
  GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.fieldOfView = 55;
  camera.nearClipPlane = 0.1f;
  auto& chase = cameraObject.AddComponent<BikeChase>();
  chase.target = &target;
  chase.distance = distance;
  chase.height = height;
  return camera;
}

void Build(World& world, bool sideView) {
  Yard(world);
  GameObject& bikeObject = MakeMotorbike(world, {0, 0, 0}, 0);
  auto* bike = bikeObject.GetComponent<MotorbikeController>();
  render::Camera& camera = ChaseCamera(world, bikeObject.transform(), 4.5f, 1.7f);
  if (sideView) {
    // Beside the rider at rest, to see the seat, hands and feet.
    camera.gameObject().GetComponent<BikeChase>()->SetEnabled(false);
    // The chase has to be off by now, since its LateUpdate would overwrite this fixed place.
    camera.fieldOfView = 40;
    camera.transform().SetPosition({3.2f, 1.4f, 0.9f});
    camera.transform().LookAt({0, 0.9f, 0});
  }

  GameObject& canvas = ui::CreateCanvas(world, "Motorbike Canvas");
  motorbike::MotorbikeInput& panel = motorbike::CreateMotorbikePanel(canvas);
  // The text lists the keys: W and S for throttle and brake, A and D for steering, Space for the
  // rear brake, F for getting on.
  ui::Label& hint =
      ui::CreateLabel(canvas, "Keys", "W و S: گاز و ترمز — A و D: فرمان — Space: ترمز عقب — F: سوار شدن", 30);
  ui::UiRect(hint.gameObject()).Place({1, 1}, {-30, -30}, {1100, 60});

  PlayerCharacter character = BuildPlayerCharacter(world, {-1.5f, 0, 0}, Quaternion::Identity());
  auto& pose = character.root->AddComponent<motorbike::RiderAnimation>();
  pose.animator = character.animator;
  // Stays off until GetOn has supplied the hand and foot points.
  pose.SetEnabled(false);

  GameObject& riding = world.CreateObject("YardRider");
  auto& rider = riding.AddComponent<YardRider>();
  rider.rider = character;
  rider.bike = bike;
  rider.panel = &panel;
  rider.pose = &pose;
}

// Has no character or YardRider, and a camera without BikeChase, because nothing here is ridden.
void BuildParked(World& world) {
  Yard(world);
  GameObject& bike = MakeMotorbike(world, {0, 0, 0}, 0);
  GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.fieldOfView = 40;
  camera.nearClipPlane = 0.1f;
  cameraObject.transform().SetPosition({-2.6f, 1.3f, 1.9f});
  cameraObject.transform().LookAt(bike.transform().position() + Vector3{0, 0.55f, 0});
}

}  // namespace

void RegisterMotorbikeGalleryScenes(SceneManager& scenes) {
  scenes.RegisterScene("motorbike-test", [](World& world) { Build(world, false); });
  scenes.RegisterScene("motorbike-test/rider", [](World& world) { Build(world, true); });
  scenes.RegisterScene("motorbike-test/parked", BuildParked);
}

}  // namespace velorand::content
