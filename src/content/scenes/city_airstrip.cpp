#include "content/scenes/city_airstrip.h"

#include <cmath>
#include <vector>

#include "content/scenes/city_builder.h"
#include "game/vehicles/wind.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;
using render::Material;
using render::MeshRenderer;

Quaternion Heading(float deg) {
  return Quaternion::Euler(0, deg, 0);
}

}  // namespace

bool AirstripPlan::Covers(Vector3 point, float margin) const {
  // Into the runway's own frame: z along it, x across.
  const Vector3 local = Quaternion::Inverse(Heading(headingDeg)) * (point - centre);
  return std::fabs(local.x) <= width / 2 + margin && std::fabs(local.z) <= length / 2 + margin;
}

Vector3 AirstripPlan::Start() const {
  return centre - Heading(headingDeg) * Vector3{0, 0, length / 2};
}

Vector3 AirstripPlan::End() const {
  return centre + Heading(headingDeg) * Vector3{0, 0, length / 2};
}

AirstripPlan CityAirstrip(const CityPlaces& places) {
  AirstripPlan plan;
  // Between the billboards past the ring road (their faces end some 70 m beyond it) and the wall.
  plan.centre = {0, 0, places.boundary - 32};
  plan.headingDeg = 90;
  plan.length = 700;
  plan.width = 20;
  plan.windHeadingDeg = kCityWindHeadingDeg;
  return plan;
}

AirstripPlaces BuildAirstrip(World& world, const AirstripPlan& plan) {
  GameObject& root = world.CreateObject("Airstrip");
  root.transform().SetPosition(plan.centre);
  root.transform().SetRotation(Heading(plan.headingDeg));
  const float half = plan.length / 2, w = plan.width;

  // Everything flat is one merged mesh in the runway's frame (z along it); nothing of it casts.
  std::vector<meshes::MergeItem> flat;
  auto box = meshes::Box(Vector3::One());
  const Color asphalt = Color::Rgb(52, 54, 58), paint = Color::Rgb(238, 238, 232),
              shoulder = Color::Rgb(150, 146, 136);
  auto put = [&](Vector3 at, Vector3 size, Color c) {
    flat.push_back({box.get(), Matrix4x4::TRS(at, Quaternion::Identity(), size), c});
  };
  put({0, 0.0f, 0}, {w + 6, 0.04f, plan.length + 30}, shoulder);
  put({0, 0.005f, 0}, {w, 0.05f, plan.length}, asphalt);
  for (float side : {-1.0f, 1.0f}) {
    put({side * (w / 2 - 0.8f), 0.032f, 0}, {0.45f, 0.01f, plan.length - 4}, paint);  // edge lines
    // Threshold bars across each end, then the aiming blocks a little further in.
    const float end = side * (half - 6);
    for (int k = 0; k < 8; ++k) {
      const float x = -w / 2 + 2.2f + k * ((w - 4.4f) / 7);
      if (std::fabs(x) < 1.2f) continue;
      put({x, 0.032f, end}, {1.1f, 0.01f, 9}, paint);
    }
    for (float x : {-w / 4, w / 4})
      put({x, 0.032f, side * (half - 60)}, {2.2f, 0.01f, 18}, paint);
    put({0, 0.032f, side * (half - 1.5f)}, {w - 1, 0.01f, 0.9f}, paint);
  }
  for (float z = -half + 22; z < half - 22; z += 24)
    put({0, 0.032f, z}, {0.45f, 0.01f, 12}, paint);  // centre-line dashes
  GameObject& surface = world.CreateObject("Runway", &root.transform());
  auto& r = surface.AddComponent<MeshRenderer>(meshes::Merge(flat), Material::Colored(Color::White()));
  r.isStatic = true;
  r.castShadows = false;
  auto& deck = surface.AddComponent<BoxCollider>();
  deck.size = {w, 0.05f, plan.length};
  deck.center = {0, 0.005f, 0};

  // Edge lights every 40 m, a hangar on the far side of the apron and the windsock's mast.
  std::vector<meshes::MergeItem> props;
  auto lamp = meshes::Box({0.25f, 0.35f, 0.25f});
  auto hangar = meshes::Box({22, 7, 16});
  auto roof = meshes::Cylinder(11.2f, 16.4f, 14);
  auto mast = meshes::Cylinder(0.08f, 6, 6);
  for (float z = -half; z <= half + 0.1f; z += 40)
    for (float side : {-1.0f, 1.0f})
      props.push_back({lamp.get(), Matrix4x4::TRS({side * (w / 2 + 1.5f), 0.18f, z}, {}, Vector3::One()),
                       Color::Rgb(250, 200, 60)});
  // The hangar stands past the take-off end, its doors towards the runway.
  const Vector3 hangarAt{0, 3.5f, -half - 36};
  props.push_back({hangar.get(), Matrix4x4::TRS(hangarAt, {}, Vector3::One()), Color::Rgb(170, 178, 186)});
  props.push_back({box.get(), Matrix4x4::TRS(hangarAt + Vector3{0, -0.75f, 8.05f}, {}, {15, 5.5f, 0.1f}),
                   Color::Rgb(70, 76, 84)});
  // A barrel roof along the hangar's depth, flattened to a low arch.
  props.push_back({roof.get(),
                   Matrix4x4::TRS(hangarAt + Vector3{0, 3.5f, 0}, Quaternion::Euler(90, 0, 0), {1, 1, 0.3f}),
                   Color::Rgb(120, 130, 140)});
  const Vector3 sockMast{w / 2 + 8, 3, -half + 120};
  props.push_back({mast.get(), Matrix4x4::TRS(sockMast, {}, Vector3::One()), Color::Rgb(230, 230, 230)});
  GameObject& dressing = world.CreateObject("AirstripProps", &root.transform());
  dressing.AddComponent<MeshRenderer>(meshes::Merge(props), Material::Colored(Color::White())).isStatic =
      true;
  auto& hall = dressing.AddComponent<BoxCollider>();
  hall.size = {22, 10, 16};
  hall.center = hangarAt + Vector3{0, 1.5f, 0};
  auto& pole = dressing.AddComponent<BoxCollider>();
  pole.size = {0.2f, 6, 0.2f};
  pole.center = sockMast;

  // The windsock hangs from the mast's top with its mouth at the sock's origin and its length down
  // the sock's own +y, turned to hang: the wind then pushes each ring out by its distance from the
  // mouth, so the sock swings out and waves at the free end while the mouth stays on the mast.
  auto sock = meshes::Lathe(
      {{0.0f, 0.0f}, {0.42f, 0.0f}, {0.36f, 0.7f}, {0.3f, 1.4f}, {0.22f, 2.2f}, {0.0f, 2.2f}}, 10);
  auto sockMaterial = Material::Colored(Color::Rgb(245, 110, 30));
  GameObject& windsock = world.CreateObject("Windsock", &root.transform());
  windsock.transform().SetLocalPosition(sockMast + Vector3{0, 2.9f, 0});
  windsock.transform().SetLocalRotation(Quaternion::Euler(180, 0, 0));
  windsock.AddComponent<MeshRenderer>(sock, sockMaterial).castShadows = false;

  GameObject& air = world.CreateObject("Wind");
  air.transform().SetRotation(Heading(plan.windHeadingDeg));
  air.transform().SetParent(&root.transform(), true);
  auto& wind = air.AddComponent<game::Wind>();
  wind.animatedMaterials = {sockMaterial};
  wind.Factor = plan.windFactor;

  AirstripPlaces places;
  places.root = &root;
  places.planeHeadingDeg = plan.headingDeg;
  places.planeSpot = plan.Start() + Heading(plan.headingDeg) * Vector3{0, 0, 25} + Vector3{0, 0.03f, 0};
  places.runwayEnd = plan.End();
  return places;
}

}  // namespace velorand::content
