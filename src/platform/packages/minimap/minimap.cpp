/*
 * Draws a top-down map into a texture from flat icons kept on a layer of their own. A marker
 * builds its icon mesh once, as a child of its host, and then each late update cancels the host's
 * height, tilt and scale so the icon lies flat at the marker's size. The map has an orthographic
 * camera that sees only that layer, follows the target and renders into the texture the panel
 * shows.
 */
#include "platform/packages/minimap/minimap.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace velorand::minimap {

namespace {

namespace meshes = render::meshes;
using meshes::MergeItem;

// Icons float this high over the map sheet, the camera this high over the target.
constexpr float kIconHeight = 3;
// Both are used as plain world heights: the host's or target's own height is not added.
constexpr float kCameraHeight = 120;

Matrix4x4 At(Vector3 p, Vector3 scale = Vector3::One(), Quaternion r = {}) {
  return Matrix4x4::TRS(p, r, scale);
}

// Unit-sized icon shapes lying in the xz plane, coloured by their vertices: `base` for the body of
// the icon, white and black for its emblem.
render::MeshPtr IconMesh(MarkerIcon icon, Color base) {
  // The items keep raw pointers to their source meshes, so these two live outside the switch until
  // the merge at the end. The arrow and the ring belong to their case's braces and are merged
  // before leaving them.
  auto disc = meshes::Cylinder(0.5f, 0.05f, 20);
  auto box = meshes::Box({1, 0.06f, 1});
  const Color white = Color::White(), dark = Color::Rgb(20, 20, 20);
  std::vector<MergeItem> items;
  switch (icon) {
    case MarkerIcon::kPlayer: {
      // An arrow pointing along +z.
      auto arrow = meshes::Extrude({{0, 0.5f}, {0.38f, -0.4f}, {0, -0.2f}, {-0.38f, -0.4f}}, 0.06f);
      items.push_back({arrow.get(), At({}, Vector3::One(), Quaternion::Euler(90, 0, 0)), base});
      return meshes::Merge(items);
    }
    case MarkerIcon::kDragStrip:
      // A chequered flag.
      for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 3; ++z)
          items.push_back({box.get(), At({-0.375f + x * 0.25f, 0, -0.25f + z * 0.25f}, {0.25f, 1, 0.25f}),
                           (x + z) % 2 ? dark : white});
      break;
    case MarkerIcon::kFuelStation:
      items.push_back({disc.get(), At({}), base});
      // The emblem sits 0.05 higher than the disc, so it covers the disc when seen from above.
      items.push_back({box.get(), At({-0.05f, 0.05f, 0}, {0.3f, 1, 0.45f}), white});     // the pump
      items.push_back({box.get(), At({0.17f, 0.05f, 0.08f}, {0.06f, 1, 0.3f}), white});  // its hose
      break;
    case MarkerIcon::kRepairShop:
      items.push_back({disc.get(), At({}), base});
      items.push_back({box.get(), At({0, 0.05f, 0}, {0.6f, 1, 0.16f}, Quaternion::Euler(0, 45, 0)), white});
      items.push_back({box.get(), At({0, 0.05f, 0}, {0.6f, 1, 0.16f}, Quaternion::Euler(0, -45, 0)), white});
      break;
    case MarkerIcon::kCheckpoint: {
      auto ring = meshes::Torus(0.38f, 0.1f, 20, 6);
      items.push_back({ring.get(), At({}, {1, 0.3f, 1}), base});
      items.push_back({disc.get(), At({}, {0.35f, 1, 0.35f}), base});
      return meshes::Merge(items);
    }
    case MarkerIcon::kPolice:
      items.push_back({box.get(), At({-0.25f, 0, 0}, {0.5f, 1, 0.8f}), Color::Rgb(230, 30, 30)});
      items.push_back({box.get(), At({0.25f, 0, 0}, {0.5f, 1, 0.8f}), Color::Rgb(30, 80, 240)});
      break;
    case MarkerIcon::kPlace:
      items.push_back({disc.get(), At({}), base});
      break;
    case MarkerIcon::kCar:
      // A car seen from above, its nose along +z: the body, a dark windscreen and roof.
      items.push_back({box.get(), At({}, {0.5f, 1, 1}), base});
      items.push_back({box.get(), At({0, 0.05f, 0.12f}, {0.4f, 1, 0.16f}), dark});
      items.push_back({box.get(), At({0, 0.05f, -0.1f}, {0.4f, 1, 0.28f}),
                       Color{base.r * 0.7f, base.g * 0.7f, base.b * 0.7f, 1}});
      break;
  }
  return meshes::Merge(items);
}

render::MaterialPtr IconMaterial() {
  // One material serves every icon and stays white so the vertex colours show as they are; tinting
  // it would tint all markers.
  static render::MaterialPtr m = render::Material::Colored(Color::White(), "Unlit");
  return m;
}

}  // namespace

Color DefaultColor(MarkerIcon icon) {
  switch (icon) {
    case MarkerIcon::kPlayer:
      return Color::Rgb(255, 220, 40);
    case MarkerIcon::kDragStrip:
      return Color::White();
    case MarkerIcon::kFuelStation:
      return Color::Rgb(20, 160, 70);
    case MarkerIcon::kRepairShop:
      return Color::Rgb(40, 110, 220);
    case MarkerIcon::kCheckpoint:
      return Color::Rgb(255, 170, 0);
    case MarkerIcon::kPolice:
      return Color::White();
    case MarkerIcon::kPlace:
      return Color::Rgb(220, 60, 200);
    case MarkerIcon::kCar:
      return Color::Rgb(40, 200, 240);
  }
  return Color::White();
}

MinimapMarker& AddMarker(GameObject& host, MarkerIcon icon, Color color, float size) {
  auto& m = host.AddComponent<MinimapMarker>();
  m.icon = icon;
  m.color = color.a > 0 ? color : DefaultColor(icon);
  // A size of 0 or less keeps the default of 7, or becomes 9 for the player and the car.
  if (size > 0) m.size = size;
  if ((icon == MarkerIcon::kPlayer || icon == MarkerIcon::kCar) && size <= 0) m.size = 9;
  return m;
}

// ----------------------------------------------------------------------------------- MinimapMarker

void MinimapMarker::Build() {
  // Start and SetVisible both come here, and the first call builds. Changing icon or color after
  // that does not redraw the mesh, whereas size is read in every LateUpdate.
  if (iconObject_) return;
  GameObject& o = world().CreateObject("MinimapIcon", &transform());
  o.layer = kMinimapLayer;
  auto& r = o.AddComponent<render::MeshRenderer>(IconMesh(icon, color), IconMaterial());
  r.castShadows = false;
  iconObject_ = &o;
  iconObject_->SetActive(visible_ && isActiveAndEnabled());
}

// Built when it starts, so that the icon and colour set after AddComponent are the ones drawn.
void MinimapMarker::Start() {
  Build();
}

void MinimapMarker::SetVisible(bool visible) {
  visible_ = visible;
  // A call before Start builds the icon now, so icon and color must already be set.
  Build();
  if (iconObject_) iconObject_->SetActive(visible_ && isActiveAndEnabled());
}

void MinimapMarker::OnEnable() {
  // Disabling leaves visible_ alone, so a hidden marker stays hidden when it is enabled again.
  velorand::SetActive(iconObject_, visible_);
}
void MinimapMarker::OnDisable() {
  velorand::SetActive(iconObject_, false);
}

void MinimapMarker::LateUpdate() {
  if (!iconObject_) return;
  Transform& t = iconObject_->transform();
  Vector3 p = transform().position();
  t.SetPosition({p.x, kIconHeight + (icon == MarkerIcon::kPlayer ? 0.5f : 0), p.z});
  const bool turns = icon == MarkerIcon::kPlayer || icon == MarkerIcon::kCar;
  float yaw = turns ? transform().eulerAngles().y : 0;
  t.SetRotation(Quaternion::Euler(0, yaw, 0));
  Vector3 parentScale = transform().lossyScale();
  auto safe = [](float v) { return std::fabs(v) > 1e-4f ? v : 1.0f; };
  // Dividing by the host's scale cancels what the child inherits: size 7 under a host scaled by 2
  // becomes 3.5 and still spans 7 m. A scale near zero counts as 1, which avoids a huge or
  // infinite result.
  t.SetLocalScale({size / safe(parentScale.x), size / safe(parentScale.y), size / safe(parentScale.z)});
}

// ----------------------------------------------------------------------------------------- Minimap

const render::TexturePtr& Minimap::texture() {
  // textureSize is read only at the first call, from Awake or from a panel, whichever comes first;
  // changing it later has no effect.
  if (!texture_) texture_ = render::Texture::RenderTarget(textureSize, textureSize);
  return texture_;
}

void Minimap::Awake() {
  GameObject& o = world().CreateObject("MinimapCamera", &transform());
  auto& cam = o.AddComponent<render::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = viewSize / 2;
  cam.nearClipPlane = 1;
  // From a height of 120 the reach of 170 ends 50 m below height zero.
  cam.farClipPlane = kCameraHeight + 50;
  cam.clearFlags = render::CameraClear::kSolidColor;
  cam.backgroundColor = background;
  cam.cullingMask = 1 << kMinimapLayer;
  cam.depth = -10;
  cam.targetTexture = texture();
  // Every other frame is smooth enough for a map this size, and spares its pass half the time.
  cam.drawEvery = 2;
  camera_ = &cam;
}

void Minimap::LateUpdate() {
  if (!camera_) return;
  // The main view never shows the map's sheet and icons.
  if (render::Camera* main = render::Camera::main(); main && main != camera_.get())
    main->cullingMask &= ~(1 << kMinimapLayer);
  // Half the view height, as the size runs from centre to edge: 120 m gives 60. Reading it here
  // lets viewSize zoom the map while it runs.
  camera_->orthographicSize = viewSize / 2;
  Transform& t = camera_->transform();
  // Without a target the map centres on its own object, with +z at the top.
  Vector3 at = target ? target->position() : transform().position();
  float yaw = rotateWithTarget && target ? target->eulerAngles().y : 0;
  t.SetPosition({at.x, kCameraHeight, at.z});
  // Looking straight down, the target's heading towards the top of the picture.
  t.SetRotation(Quaternion::Euler(0, yaw, 0) * Quaternion::Euler(90, 0, 0));
}

ui::Image& CreateMinimapPanel(GameObject& canvas, Minimap& map, Vector2 anchor, Vector2 position,
                              float size) {
  ui::Image& frame = ui::CreateImage(canvas, "Minimap", Color::Rgb(20, 24, 30, 230));
  frame.shape = ui::ImageShape::kRounded;
  frame.cornerRadius = 18;
  ui::UiRect(frame.gameObject()).Place(anchor, position, {size, size});
  ui::Image& picture = ui::CreateImage(frame.gameObject(), "MapPicture", Color::White());
  // This creates the texture if the map's Awake has not run yet.
  picture.sprite = map.texture();
  ui::UiRect(picture.gameObject()).Stretch(8, 8, 8, 8);
  // The caller gets the inner picture; the frame is its parent, so moving or hiding the whole
  // panel means acting on that.
  return picture;
}

}  // namespace velorand::minimap
