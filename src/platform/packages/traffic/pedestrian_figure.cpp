// The pedestrian's figure: its bones, their look, the ragdoll parts and the walk cycle.
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/packages/traffic/traffic_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::traffic {

namespace {

namespace meshes = render::meshes;
using meshes::MergeItem;

// People beyond this are not drawn: at that distance a figure is a few pixels tall.
constexpr float kDrawDistance = 70;

Matrix4x4 At(Vector3 p) {
  return Matrix4x4::TRS(p, {}, Vector3::One());
}

// A figure's shared white material: every colour is in the vertices.
render::MaterialPtr FigureMaterial() {
  static render::MaterialPtr m = render::Material::Colored(Color::White());
  return m;
}

struct Part {
  const char* name;
  const char* parent;
  Vector3 joint;      // local position under the parent
  Vector3 box;        // the bone's collider and drawn shape
  Vector3 boxCenter;  // from the joint
};

// Proportions of a 1.75 m figure; the root is scaled for other heights.
constexpr Part kParts[] = {
    {"Hips", nullptr, {0, 0.95f, 0}, {0.34f, 0.2f, 0.2f}, {0, 0, 0}},
    {"Spine", "Hips", {0, 0.1f, 0}, {0.38f, 0.52f, 0.22f}, {0, 0.26f, 0}},
    {"Head", "Spine", {0, 0.56f, 0}, {0.2f, 0.24f, 0.22f}, {0, 0.12f, 0}},
    {"LeftArm", "Spine", {-0.24f, 0.48f, 0}, {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}},
    {"LeftForeArm", "LeftArm", {0, -0.3f, 0}, {0.09f, 0.3f, 0.09f}, {0, -0.15f, 0}},
    {"RightArm", "Spine", {0.24f, 0.48f, 0}, {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}},
    {"RightForeArm", "RightArm", {0, -0.3f, 0}, {0.09f, 0.3f, 0.09f}, {0, -0.15f, 0}},
    {"LeftUpLeg", "Hips", {-0.1f, -0.06f, 0}, {0.15f, 0.45f, 0.15f}, {0, -0.22f, 0}},
    {"LeftLeg", "LeftUpLeg", {0, -0.45f, 0}, {0.12f, 0.45f, 0.12f}, {0, -0.22f, 0}},
    {"RightUpLeg", "Hips", {0.1f, -0.06f, 0}, {0.15f, 0.45f, 0.15f}, {0, -0.22f, 0}},
    {"RightLeg", "RightUpLeg", {0, -0.45f, 0}, {0.12f, 0.45f, 0.12f}, {0, -0.22f, 0}},
};

// The drawn shapes: the torso carries the pelvis, neck and head (they do not move against it in the
// walk), an arm carries its forearm; legs bend at the knee, so thigh and shin are drawn apart.
render::MeshPtr TorsoMesh(const PedestrianLook& look) {
  static auto box = meshes::RoundedBox({1, 1, 1}, 0.12f, 1);
  static auto head = meshes::Sphere(0.12f, 10, 8);
  static auto hair = meshes::Sphere(0.125f, 10, 8);
  static auto longHair = meshes::Box({0.24f, 0.3f, 0.1f});
  std::vector<MergeItem> items;
  items.push_back({box.get(), Matrix4x4::TRS({0, -0.1f, 0}, {}, {0.34f, 0.2f, 0.2f}), look.bottom});
  items.push_back({box.get(), Matrix4x4::TRS({0, 0.26f, 0}, {}, {0.38f, 0.52f, 0.22f}), look.top});
  items.push_back({box.get(), Matrix4x4::TRS({0, 0.52f, 0}, {}, {0.09f, 0.1f, 0.09f}), look.skin});
  items.push_back({head.get(), At({0, 0.63f, 0}), look.skin});
  items.push_back({hair.get(), Matrix4x4::TRS({0, 0.67f, -0.015f}, {}, {1, 0.75f, 1}), look.hair});
  if (look.woman) {
    items.push_back({longHair.get(), At({0, 0.57f, -0.08f}), look.hair});
    // A long coat (manteau) over the hips.
    items.push_back({box.get(), Matrix4x4::TRS({0, -0.12f, 0}, {}, {0.42f, 0.34f, 0.25f}), look.top});
  }
  return meshes::Merge(items);
}

render::MeshPtr ArmMesh(const PedestrianLook& look) {
  static auto box = meshes::Box({1, 1, 1});
  std::vector<MergeItem> items;
  items.push_back({box.get(), Matrix4x4::TRS({0, -0.15f, 0}, {}, {0.1f, 0.3f, 0.1f}), look.top});
  items.push_back({box.get(), Matrix4x4::TRS({0, -0.45f, 0}, {}, {0.09f, 0.28f, 0.09f}), look.top});
  items.push_back({box.get(), Matrix4x4::TRS({0, -0.62f, 0}, {}, {0.08f, 0.08f, 0.08f}), look.skin});
  return meshes::Merge(items);
}

render::MeshPtr LegMesh(const PedestrianLook& look, bool shin) {
  static auto box = meshes::Box({1, 1, 1});
  std::vector<MergeItem> items;
  items.push_back(
      {box.get(), Matrix4x4::TRS({0, -0.22f, 0}, {}, {shin ? 0.12f : 0.15f, 0.45f, 0.15f}), look.bottom});
  if (shin)
    items.push_back({box.get(), Matrix4x4::TRS({0, -0.45f, 0.05f}, {}, {0.12f, 0.07f, 0.26f}), look.shoes});
  return meshes::Merge(items);
}

Quaternion Pitch(float degrees) {
  return Quaternion::Euler(degrees, 0, 0);
}

}  // namespace

void PedestrianFigure::Update() {
  float dt = world().clock().deltaTime;
  float target = std::clamp(speed / 1.4f, 0.0f, 1.6f);
  swing_ += (target - swing_) * std::min(1.0f, dt * 6);
  phase_ = std::fmod(phase_ + speed / std::max(0.1f, strideLength) * dt, 1.0f);
  float s = std::sin(phase_ * 2 * kPi);
  float c = std::cos(phase_ * 2 * kPi);
  float leg = 28 * swing_;
  // Legs swing in opposition; each knee bends while its foot comes forward.
  if (LeftUpLeg) LeftUpLeg->SetLocalRotation(Pitch(-s * leg));
  if (RightUpLeg) RightUpLeg->SetLocalRotation(Pitch(s * leg));
  if (LeftLeg) LeftLeg->SetLocalRotation(Pitch(std::max(0.0f, c) * leg * 1.4f));
  if (RightLeg) RightLeg->SetLocalRotation(Pitch(std::max(0.0f, -c) * leg * 1.4f));
  // Arms swing against the legs.
  if (LeftArm) LeftArm->SetLocalRotation(Quaternion::Euler(s * leg * 0.8f, 0, -4));
  if (RightArm) RightArm->SetLocalRotation(Quaternion::Euler(-s * leg * 0.8f, 0, 4));
  // The body rises a little over each stride and leans into a run.
  if (Hips) Hips->SetLocalPosition({0, 0.95f + std::fabs(c) * 0.025f * swing_, 0});
  if (Spine) Spine->SetLocalRotation(Pitch(-std::max(0.0f, swing_ - 1) * 18));
}

PedestrianLook RandomPedestrianLook() {
  static const Color skins[] = {Color::Rgb(224, 180, 140), Color::Rgb(198, 150, 110),
                                Color::Rgb(170, 120, 85), Color::Rgb(235, 200, 165)};
  static const Color hairs[] = {Color::Rgb(30, 22, 18), Color::Rgb(60, 40, 25), Color::Rgb(20, 20, 20),
                                Color::Rgb(120, 110, 100)};
  static const Color tops[] = {Color::Rgb(60, 90, 150), Color::Rgb(180, 60, 50),  Color::Rgb(230, 230, 220),
                               Color::Rgb(40, 110, 80), Color::Rgb(200, 160, 60), Color::Rgb(90, 60, 110),
                               Color::Rgb(30, 30, 35),  Color::Rgb(150, 150, 155)};
  static const Color bottoms[] = {Color::Rgb(40, 45, 70), Color::Rgb(30, 30, 30), Color::Rgb(110, 95, 75),
                                  Color::Rgb(80, 80, 85)};
  PedestrianLook look;
  look.woman = Random::Chance(kPedestrianStream, 0.5f);
  look.skin = skins[Random::RangeExclusive(kPedestrianStream, 0, 4)];
  look.hair = hairs[Random::RangeExclusive(kPedestrianStream, 0, 4)];
  look.top = tops[Random::RangeExclusive(kPedestrianStream, 0, 8)];
  if (look.woman && Random::Chance(kPedestrianStream, 0.5f))
    look.top = Color::Rgb(25, 25, 30);  // a dark manteau
  look.bottom = bottoms[Random::RangeExclusive(kPedestrianStream, 0, 4)];
  look.height = look.woman ? Random::Range(kPedestrianStream, 1.55f, 1.72f)
                           : Random::Range(kPedestrianStream, 1.65f, 1.88f);
  return look;
}

void BuildPedestrian(GameObject& root, const PedestrianLook& look) {
  World& world = root.world();
  root.tag = "Pedestrian";
  root.transform().SetLocalScale(Vector3::One() * (look.height / 1.75f));
  auto& body = root.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  // What a car running into the standing figure meets first: the legs at the bumper. The rest of the
  // person is the ragdoll that falls against the bonnet next, so together they weigh one person.
  body.SetMass(20);
  auto& own = root.AddComponent<CapsuleCollider>();
  own.radius = 0.3f;
  own.height = 1.75f;
  own.center = {0, 0.875f, 0};

  std::vector<std::pair<const char*, GameObject*>> made;
  auto find = [&](const char* name) -> GameObject* {
    for (auto& [n, o] : made)
      if (std::string_view(n) == name) return o;
    return nullptr;
  };
  for (const Part& part : kParts) {
    GameObject* parent = part.parent ? find(part.parent) : &root;
    GameObject& bone = world.CreateObject(part.name, &parent->transform());
    bone.transform().SetLocalPosition(part.joint);
    auto& box = bone.AddComponent<BoxCollider>();
    box.size = part.box;
    box.center = part.boxCenter;
    box.SetEnabled(false);
    made.emplace_back(part.name, &bone);
  }
  GameObject& hips = *find("Hips");
  auto& ragdoll = hips.AddComponent<Rigidbody>();
  ragdoll.SetMass(60);
  ragdoll.SetUseGravity(false);
  ragdoll.SetAngularDrag(2);

  auto draw = [&](const char* bone, render::MeshPtr mesh) {
    auto& r = find(bone)->AddComponent<render::MeshRenderer>(std::move(mesh), FigureMaterial());
    r.cullDistance = kDrawDistance;
    r.castShadows = false;
  };
  // The torso mesh hangs from the spine joint, so its pelvis sits where the hips are.
  draw("Spine", TorsoMesh(look));
  draw("LeftArm", ArmMesh(look));
  draw("RightArm", ArmMesh(look));
  draw("LeftUpLeg", LegMesh(look, false));
  draw("RightUpLeg", LegMesh(look, false));
  draw("LeftLeg", LegMesh(look, true));
  draw("RightLeg", LegMesh(look, true));

  auto& figure = root.AddComponent<PedestrianFigure>();
  figure.Hips = &find("Hips")->transform();
  figure.Spine = &find("Spine")->transform();
  figure.Head = &find("Head")->transform();
  figure.LeftArm = &find("LeftArm")->transform();
  figure.LeftForeArm = &find("LeftForeArm")->transform();
  figure.RightArm = &find("RightArm")->transform();
  figure.RightForeArm = &find("RightForeArm")->transform();
  figure.LeftUpLeg = &find("LeftUpLeg")->transform();
  figure.LeftLeg = &find("LeftLeg")->transform();
  figure.RightUpLeg = &find("RightUpLeg")->transform();
  figure.RightLeg = &find("RightLeg")->transform();
  figure.strideLength = 1.4f * look.height / 1.75f;
  figure.woman = look.woman;

  root.AddComponent<PedestrianAI>();
  auto& voice = root.AddComponent<audio::AudioSource>();
  voice.playOnAwake = false;
}

}  // namespace velorand::traffic
