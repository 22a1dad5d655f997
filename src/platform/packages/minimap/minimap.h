// Our minimap package: a camera high above the player looks straight down into a texture that a
// corner of the screen shows, following the player and turning with them. It draws only the minimap
// layer: the flat map sheet content lays out there and the markers of the places and people that
// matter (the player, drag strips, fuel station, repair shop, checkpoints, police), each of which can
// be shown and hidden.
//
//   auto& marker = minimap::AddMarker(fuelStation, minimap::MarkerIcon::kFuelStation);
//   marker.Hide();  ...  marker.Show();
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/texture.h"

namespace velorand {
class GameObject;
}
namespace velorand::render {
class Camera;
class MeshRenderer;
}  // namespace velorand::render
namespace velorand::ui {
class Image;
}

namespace velorand::minimap {

// Only the minimap camera draws this layer, and the main camera leaves it out.
inline constexpr int kMinimapLayer = 12;

// kCar marks the player's car while the player is away from it.
enum class MarkerIcon { kPlayer, kDragStrip, kFuelStation, kRepairShop, kCheckpoint, kPolice, kPlace, kCar };

// Draws an icon for its object on the minimap. The icon lies flat above the object and keeps north
// up, except the player's arrow and the car, which turn with their object.
class MinimapMarker : public Component {
 public:
  MarkerIcon icon = MarkerIcon::kPlace;
  Color color = Color::White();
  float size = 7;  // metres across on the map

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetVisible(bool visible);
  bool visible() const { return visible_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Build();
  Ref<GameObject> iconObject_;
  bool visible_ = true;
};

// Adds a marker with the icon's own colour (or `color` when its alpha is not 0).
MinimapMarker& AddMarker(GameObject& host, MarkerIcon icon, Color color = Color::Clear(), float size = 0);
// The colour an icon has unless it is given one.
Color DefaultColor(MarkerIcon icon);

class Minimap : public Component {
 public:
  Ref<Transform> target;         // the player; none: the map stays where it is
  float viewSize = 120;          // metres from the map's top edge to its bottom
  bool rotateWithTarget = true;  // the player's heading points up
  int textureSize = 256;
  Color background = Color::Rgb(86, 128, 70);

  // The picture the map is drawn into (made on first use, `textureSize` square), for a panel to show.
  const render::TexturePtr& texture();
  render::Camera* mapCamera() const { return camera_.get(); }

  void Awake() override;
  void LateUpdate() override;

 private:
  render::TexturePtr texture_;
  Ref<render::Camera> camera_;
};

// A round map in a corner of a canvas, showing `map`'s texture with a frame. `anchor` is the corner
// (0,0 lower left .. 1,1 upper right), `position` its offset from that corner, `size` its diameter.
ui::Image& CreateMinimapPanel(GameObject& canvas, Minimap& map, Vector2 anchor, Vector2 position, float size);

}  // namespace velorand::minimap
