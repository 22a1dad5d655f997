// The pedestrian's figure: the humanoid's bones, their ragdoll parts, a plain look and the walk cycle.
#include <algorithm>
#include <cmath>

#include "platform/animation/humanoid.h"
#include "platform/animation/pose.h"
#include "platform/animation/procedural_clips.h"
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
using anim::HumanBone;
using meshes::MergeItem;

// People beyond this are not drawn: at that distance a figure is a few pixels tall.
constexpr float kDrawDistance = 70;

// The gaits' reference speeds (m/s) for a 1.75 m person: the walk clip is fully in by the first,
// the run clip starts at the second and is fully in by the third.
constexpr float kWalkFrom = 1.0f, kRunFrom = 1.8f, kRunAt = 3.0f;
// A run cycle covers this much more ground than a walk cycle.
constexpr float kRunStride = 1.55f;

// A figure's shared white material: every colour is in the vertices.
render::MaterialPtr FigureMaterial() {
  static render::MaterialPtr m = render::Material::Colored(Color::White());
  return m;
}

struct Clips {
  anim::ClipPtr idle = anim::clips::Idle(), walk = anim::clips::Walk(), run = anim::clips::Run();
};
const Clips& Gaits() {
  static const Clips c;
  return c;
}

// The ragdoll's parts: a box per bone, in the bone's frame.
struct BonePart {
  HumanBone bone;
  Vector3 size, center;
};

std::vector<BonePart> RagdollParts(const anim::HumanoidProportions& p) {
  const float trunk = p.chest + p.upperChest;
  return {
      {HumanBone::kHips, {0.32f, 0.2f, 0.2f}, {0, 0, 0}},
      {HumanBone::kSpine, {0.34f, trunk + 0.08f, 0.21f}, {0, trunk / 2 + 0.02f, 0}},
      {HumanBone::kHead, {0.19f, 0.23f, 0.21f}, {0, 0.1f, 0.01f}},
      {HumanBone::kLeftUpperArm, {0.1f, p.upperArm, 0.1f}, {0, -p.upperArm / 2, 0}},
      {HumanBone::kRightUpperArm, {0.1f, p.upperArm, 0.1f}, {0, -p.upperArm / 2, 0}},
      {HumanBone::kLeftLowerArm, {0.09f, p.lowerArm + 0.1f, 0.09f}, {0, -(p.lowerArm + 0.1f) / 2, 0}},
      {HumanBone::kRightLowerArm, {0.09f, p.lowerArm + 0.1f, 0.09f}, {0, -(p.lowerArm + 0.1f) / 2, 0}},
      {HumanBone::kLeftUpperLeg, {0.15f, p.upperLeg, 0.15f}, {0, -p.upperLeg / 2, 0}},
      {HumanBone::kRightUpperLeg, {0.15f, p.upperLeg, 0.15f}, {0, -p.upperLeg / 2, 0}},
      {HumanBone::kLeftLowerLeg, {0.12f, p.lowerLeg, 0.12f}, {0, -p.lowerLeg / 2, 0}},
      {HumanBone::kRightLowerLeg, {0.12f, p.lowerLeg, 0.12f}, {0, -p.lowerLeg / 2, 0}},
  };
}

// The look without the game's art: a block per bone in the look's colours.
void DressPlain(anim::Skeleton& skeleton, const PedestrianLook& look) {
  static auto box = meshes::Box({1, 1, 1});
  static auto head = meshes::Sphere(0.1f, 10, 8);
  const anim::HumanoidProportions& p = skeleton.proportions;
  auto draw = [&](HumanBone bone, std::vector<MergeItem> items) {
    Transform* t = skeleton.bone(bone);
    if (!t) return;
    GameObject& o = t->gameObject().world().CreateObject(std::string(anim::BoneName(bone)) + "Mesh", t);
    auto& r = o.AddComponent<render::MeshRenderer>(meshes::Merge(items), FigureMaterial());
    r.cullDistance = kDrawDistance;
    r.castShadows = false;
  };
  const float trunk = p.chest + p.upperChest;
  const float neck = trunk + p.neck + 0.07f;
  draw(HumanBone::kSpine,
       {{box.get(), Matrix4x4::TRS({0, -p.spine, 0}, {}, {0.3f, 0.18f, 0.19f}), look.bottom},
        {box.get(), Matrix4x4::TRS({0, trunk / 2 + 0.03f, 0}, {}, {0.34f, trunk + 0.1f, 0.2f}), look.top},
        {head.get(), Matrix4x4::TRS({0, neck + 0.1f, 0}, {}, Vector3::One()), look.skin},
        {box.get(), Matrix4x4::TRS({0, neck + 0.17f, -0.01f}, {}, {0.19f, 0.07f, 0.2f}), look.hair}});
  for (bool left : {true, false}) {
    draw(left ? HumanBone::kLeftUpperArm : HumanBone::kRightUpperArm,
         {{box.get(), Matrix4x4::TRS({0, -p.upperArm / 2, 0}, {}, {0.09f, p.upperArm + 0.03f, 0.09f}),
           look.top}});
    draw(left ? HumanBone::kLeftLowerArm : HumanBone::kRightLowerArm,
         {{box.get(), Matrix4x4::TRS({0, -p.lowerArm / 2, 0}, {}, {0.08f, p.lowerArm, 0.08f}), look.top},
          {box.get(), Matrix4x4::TRS({0, -p.lowerArm - 0.05f, 0}, {}, {0.05f, 0.1f, 0.07f}), look.skin}});
    draw(left ? HumanBone::kLeftUpperLeg : HumanBone::kRightUpperLeg,
         {{box.get(), Matrix4x4::TRS({0, -p.upperLeg / 2, 0}, {}, {0.13f, p.upperLeg + 0.04f, 0.13f}),
           look.bottom}});
    draw(left ? HumanBone::kLeftLowerLeg : HumanBone::kRightLowerLeg,
         {{box.get(), Matrix4x4::TRS({0, -p.lowerLeg / 2, 0}, {}, {0.1f, p.lowerLeg, 0.1f}), look.bottom},
          {box.get(), Matrix4x4::TRS({0, -p.lowerLeg - 0.01f, 0.05f}, {}, {0.095f, 0.07f, 0.23f}),
           look.shoes}});
  }
}

}  // namespace

void PedestrianFigure::Update() {
  anim::Skeleton* sk = skeleton.get();
  if (!sk) return;
  const float dt = world().clock().deltaTime;
  const float k = std::max(0.1f, strideLength / 1.4f);  // the person's size against a 1.75 m one
  pace_ += (speed - pace_) * std::min(1.0f, dt * 6);
  const float walk = std::clamp(pace_ / (kWalkFrom * k), 0.0f, 1.0f);
  const float run = std::clamp((pace_ - kRunFrom * k) / ((kRunAt - kRunFrom) * k), 0.0f, 1.0f);
  const float stride = std::max(0.1f, strideLength * (1 + (kRunStride - 1) * run));
  phase_ = std::fmod(phase_ + pace_ / stride * dt, 1.0f);
  const Clips& c = Gaits();
  idle_ = std::fmod(idle_ + dt, c.idle->length);

  anim::Pose pose, gait;
  c.idle->sample(idle_, pose);
  if (walk > 0) {
    c.walk->sample(phase_ * c.walk->length, gait);
    anim::BlendPose(pose, gait, walk, anim::FullBody());
  }
  if (run > 0) {
    gait = {};
    c.run->sample(phase_ * c.run->length, gait);
    anim::BlendPose(pose, gait, run, anim::FullBody());
  }
  for (int i = 0; i < anim::kBoneCount; ++i)
    if (Transform* b = sk->bones[i].get()) {
      b->SetLocalRotation(pose.rotation[i]);
      if (i == anim::Index(HumanBone::kHips)) b->SetLocalPosition(sk->restPosition[i] + pose.hipsOffset);
    }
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

void BuildPedestrian(GameObject& root, const PedestrianLook& look, const PedestrianDresser& dress) {
  root.tag = "Pedestrian";
  const float scale = look.height / kFigureHeight;
  root.transform().SetLocalScale(Vector3::One() * scale);
  auto& body = root.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  // What a car running into the standing figure meets first: the legs at the bumper. The rest of the
  // person is the ragdoll that falls against the bonnet next, so together they weigh one person.
  body.SetMass(20);
  auto& own = root.AddComponent<CapsuleCollider>();
  own.radius = 0.3f * kFigureHeight / 1.75f;  // 0.3 m round a 1.75 m person
  own.height = kFigureHeight;
  own.center = {0, kFigureHeight / 2, 0};

  // Women's shoulders a little narrower and hips a little wider; heavier people broader.
  anim::HumanoidProportions proportions;
  proportions.shoulderWidth *= (look.woman ? 0.92f : 1.0f) * (0.92f + 0.08f * look.build);
  proportions.hipWidth *= (look.woman ? 1.06f : 1.0f) * (0.95f + 0.05f * look.build);
  anim::Skeleton& skeleton = anim::BuildHumanoidSkeleton(root, proportions);
  for (const BonePart& part : RagdollParts(proportions)) {
    auto& box = skeleton.bone(part.bone)->gameObject().AddComponent<BoxCollider>();
    box.size = {part.size.x * look.build, part.size.y, part.size.z * look.build};
    box.center = part.center;
    box.SetEnabled(false);
  }
  GameObject& hips = skeleton.bone(HumanBone::kHips)->gameObject();
  auto& ragdoll = hips.AddComponent<Rigidbody>();
  ragdoll.SetMass(60);
  ragdoll.SetUseGravity(false);
  ragdoll.SetAngularDrag(2);

  if (dress)
    dress(skeleton);
  else
    DressPlain(skeleton, look);

  auto& figure = root.AddComponent<PedestrianFigure>();
  figure.skeleton = &skeleton;
  figure.strideLength = 1.4f * look.height / 1.75f;
  figure.woman = look.woman;

  root.AddComponent<PedestrianAI>();
  auto& voice = root.AddComponent<audio::AudioSource>();
  voice.playOnAwake = false;
}

}  // namespace velorand::traffic
