#include "content/art/humanoid_meshes.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

namespace {

using anim::HumanBone;
using render::Material;
using render::MeshPtr;
namespace meshes = render::meshes;

struct Part {
  MeshPtr mesh;
  Vector3 at;
  Color color;
  Vector3 euler;
};

MeshPtr Merge(const std::vector<Part>& parts) {
  std::vector<meshes::MergeItem> items;
  for (auto& p : parts)
    items.push_back(
        {p.mesh.get(), Matrix4x4::TRS(p.at, Quaternion::Euler(p.euler), Vector3::One()), p.color});
  return meshes::Merge(items);
}

// The parts of each bone, in the bone's own frame (the limb hangs along -y).
std::vector<Part> PartsOf(HumanBone b, const HumanoidLook& c) {
  switch (b) {
    case HumanBone::kHips:
      return {{meshes::RoundedBox({0.30f, 0.16f, 0.18f}, 0.05f, 2), {0, -0.02f, 0}, c.trousers, {}},
              {meshes::Box({0.31f, 0.03f, 0.19f}), {0, 0.05f, 0}, {0.3f, 0.2f, 0.1f, 1}, {}}};
    case HumanBone::kSpine:
      return {{meshes::RoundedBox({0.28f, 0.13f, 0.17f}, 0.05f, 2), {0, 0.05f, 0}, c.shirt, {}}};
    case HumanBone::kChest:
      return {{meshes::RoundedBox({0.32f, 0.15f, 0.19f}, 0.06f, 2), {0, 0.07f, 0}, c.shirt, {}}};
    case HumanBone::kUpperChest:
      return {{meshes::RoundedBox({0.37f, 0.14f, 0.2f}, 0.06f, 2), {0, 0.05f, 0}, c.shirt, {}},
              {meshes::Box({0.12f, 0.02f, 0.01f}), {0, 0.08f, 0.1f}, c.skin, {}}};
    case HumanBone::kNeck:
      return {{meshes::Cylinder(0.045f, 0.1f, 8), {0, 0.04f, 0}, c.skin, {}}};
    case HumanBone::kHead:
      return {{meshes::Sphere(0.105f, 14, 10), {0, 0.1f, 0.005f}, c.skin, {}},
              {meshes::RoundedBox({0.21f, 0.07f, 0.22f}, 0.03f, 2), {0, 0.185f, -0.01f}, c.hair, {}},
              {meshes::Box({0.2f, 0.1f, 0.05f}), {0, 0.13f, -0.09f}, c.hair, {}},
              {meshes::Sphere(0.016f, 6, 4), {-0.037f, 0.115f, 0.095f}, {0.05f, 0.05f, 0.05f, 1}, {}},
              {meshes::Sphere(0.016f, 6, 4), {0.037f, 0.115f, 0.095f}, {0.05f, 0.05f, 0.05f, 1}, {}},
              {meshes::Box({0.025f, 0.04f, 0.03f}), {0, 0.085f, 0.105f}, c.skin * 0.92f, {}}};
    case HumanBone::kLeftUpperArm:
    case HumanBone::kRightUpperArm:
      return {{meshes::Capsule(0.052f, 0.28f, 8, 3), {0, -0.125f, 0}, c.shirt, {}}};
    case HumanBone::kLeftLowerArm:
    case HumanBone::kRightLowerArm:
      return {{meshes::Capsule(0.043f, 0.25f, 8, 3), {0, -0.115f, 0}, c.skin, {}}};
    case HumanBone::kLeftHand:
    case HumanBone::kRightHand:
      return {{meshes::RoundedBox({0.075f, 0.1f, 0.045f}, 0.02f, 1), {0, -0.05f, 0}, c.skin, {}}};
    case HumanBone::kLeftUpperLeg:
    case HumanBone::kRightUpperLeg:
      return {{meshes::Capsule(0.068f, 0.41f, 8, 3), {0, -0.185f, 0}, c.trousers, {}}};
    case HumanBone::kLeftLowerLeg:
    case HumanBone::kRightLowerLeg:
      return {{meshes::Capsule(0.056f, 0.39f, 8, 3), {0, -0.18f, 0}, c.trousers, {}}};
    case HumanBone::kLeftFoot:
    case HumanBone::kRightFoot:
      return {{meshes::RoundedBox({0.095f, 0.065f, 0.23f}, 0.025f, 1), {0, -0.015f, 0.05f}, c.shoes, {}}};
    default:
      return {};
  }
}

render::TexturePtr Paint(std::function<float(float, float)> coverage, Color color) {
  auto t = std::make_shared<render::Texture>(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // Rows run top to bottom; the shapes are drawn with y up.
      float a = coverage((x + 0.5f) / 128.0f, 1 - (y + 0.5f) / 128.0f);
      t->SetPixel(x, y, {color.r, color.g, color.b, color.a * std::fmax(0.0f, std::fmin(1.0f, a))});
    }
  t->wrap = render::WrapMode::kClamp;
  t->Apply();
  return t;
}

// 1 inside the rectangle [x0, x1] x [y0, y1], softened at its edge.
float Rect01(float x, float y, float x0, float y0, float x1, float y1) {
  float e = 0.01f;
  auto s = [e](float v) { return std::fmax(0.0f, std::fmin(1.0f, v / e)); };
  return s(x - x0) * s(x1 - x) * s(y - y0) * s(y1 - y);
}

float Disc(float x, float y, float cx, float cy, float r) {
  float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
  return std::fmax(0.0f, std::fmin(1.0f, (r - d) / 0.01f));
}

}  // namespace

ClothesMaterials NewClothesMaterials() {
  auto make = [] {
    auto m = Material::Colored(Color::White());
    m->SetFloat("_Glossiness", 0.15f);
    return m;
  };
  return {make(), make(), make()};
}

void DressHumanoid(anim::Skeleton& skeleton, const HumanoidLook& look, const ClothesMaterials* clothes) {
  auto material = Material::Colored(Color::White());
  material->SetFloat("_Glossiness", 0.15f);
  // With clothes materials, the parts are told apart by marker colours no look uses.
  HumanoidLook parts = look;
  const Color shirtMark{1, 0, 1, 0.25f}, trousersMark{0, 1, 1, 0.25f}, shoesMark{1, 1, 0, 0.25f};
  if (clothes) {
    parts.shirt = shirtMark;
    parts.trousers = trousersMark;
    parts.shoes = shoesMark;
  }
  for (int i = 0; i < anim::kBoneCount; ++i) {
    Transform* bone = skeleton.bones[i].get();
    if (!bone) continue;
    auto all = PartsOf(static_cast<HumanBone>(i), parts);
    if (all.empty()) continue;
    std::string name = std::string(anim::BoneName(static_cast<HumanBone>(i))) + "Mesh";
    World& world = bone->gameObject().world();
    std::vector<Part> plain;
    std::vector<std::pair<Part, render::MaterialPtr>> worn;
    for (Part& p : all) {
      render::MaterialPtr m;
      if (clothes && p.color == shirtMark) m = clothes->shirt;
      if (clothes && p.color == trousersMark) m = clothes->trousers;
      if (clothes && p.color == shoesMark) m = clothes->shoes;
      if (m) {
        p.color = Color::White();
        worn.emplace_back(p, m);
      } else {
        plain.push_back(p);
      }
    }
    if (!plain.empty())
      world.CreateObject(name, bone).AddComponent<render::MeshRenderer>(Merge(plain), material);
    // A bone wears one kind of clothes at most.
    if (!worn.empty()) {
      std::vector<Part> cloth;
      for (auto& [p, m] : worn)
        cloth.push_back(p);
      world.CreateObject(name + "Clothes", bone)
          .AddComponent<render::MeshRenderer>(Merge(cloth), worn.front().second);
    }
  }
}

render::TexturePtr BlobShadowTexture() {
  static render::TexturePtr t = Paint(
      [](float x, float y) {
        float d = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f)) * 2;
        return (1 - d) * 1.4f;
      },
      {0, 0, 0, 0.55f});
  return t;
}

render::TexturePtr FistIconTexture() {
  static render::TexturePtr t = Paint(
      [](float x, float y) {
        float knuckles = 0;
        for (int k = 0; k < 4; ++k)
          knuckles = std::fmax(knuckles, Disc(x, y, 0.3f + k * 0.13f, 0.68f, 0.08f));
        return std::fmax(knuckles,
                         std::fmax(Rect01(x, y, 0.22f, 0.25f, 0.8f, 0.68f), Disc(x, y, 0.2f, 0.5f, 0.1f)));
      },
      {0.95f, 0.85f, 0.7f, 1});
  return t;
}

render::TexturePtr BulletIconTexture() {
  static render::TexturePtr t = Paint(
      [](float x, float y) {
        return std::fmax(Rect01(x, y, 0.38f, 0.12f, 0.62f, 0.62f),
                         Disc(x, y, 0.5f, 0.62f, 0.12f) * (y > 0.6f));
      },
      {0.95f, 0.75f, 0.25f, 1});
  return t;
}

render::TexturePtr WeaponIconTexture(int switchId) {
  static std::map<int, render::TexturePtr> cache;
  auto& t = cache[switchId];
  if (t) return t;
  Color metal{0.85f, 0.88f, 0.92f, 1};
  switch (switchId) {
    case 1:  // pistol
      t = Paint(
          [](float x, float y) {
            return std::fmax(Rect01(x, y, 0.2f, 0.55f, 0.8f, 0.7f), Rect01(x, y, 0.22f, 0.25f, 0.38f, 0.6f));
          },
          metal);
      break;
    case 2:  // rifle
      t = Paint(
          [](float x, float y) {
            return std::fmax(
                std::fmax(Rect01(x, y, 0.05f, 0.52f, 0.95f, 0.62f), Rect01(x, y, 0.05f, 0.4f, 0.25f, 0.6f)),
                Rect01(x, y, 0.45f, 0.3f, 0.55f, 0.55f));
          },
          metal);
      break;
    case 3:  // shotgun
      t = Paint(
          [](float x, float y) {
            return std::fmax(Rect01(x, y, 0.05f, 0.5f, 0.95f, 0.64f),
                             Rect01(x, y, 0.05f, 0.36f, 0.3f, 0.58f));
          },
          metal);
      break;
    default:  // sniper
      t = Paint(
          [](float x, float y) {
            return std::fmax(
                std::fmax(Rect01(x, y, 0.02f, 0.5f, 0.98f, 0.56f), Rect01(x, y, 0.3f, 0.6f, 0.6f, 0.7f)),
                Rect01(x, y, 0.02f, 0.38f, 0.22f, 0.56f));
          },
          metal);
  }
  return t;
}

}  // namespace velorand::content
