// The interface of a world: it lays out every canvas, draws them over the 3D scene (as the renderer's
// overlay) and finds what the pointer is over. Text and the plain shapes share one coverage atlas, so
// a whole interface of panels, buttons and labels draws in a few batches.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/frame.h"
#include "platform/render/graphics.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text_renderer.h"

namespace velorand::ui {

class Canvas;
class GuiBehaviour;
class RectTransform;

struct AtlasRegion {
  int x = 0, y = 0, width = 0, height = 0;
  uint32_t generation = 0;  // the atlas generation it was allocated in; stale after a clear
};

// One alpha texture shared by the interface: a white patch (plain colours), a round mask (rounded
// corners, round shapes) and every piece of text on screen, packed in shelves.
class UiAtlas {
 public:
  explicit UiAtlas(int size = 2048);
  const std::shared_ptr<render::Texture>& texture() const { return texture_; }
  uint32_t generation() const { return generation_; }
  bool overflowed() const { return overflowed_; }
  // Space for a picture of width x height; false when full (the atlas is cleared before the next frame).
  bool Allocate(int width, int height, AtlasRegion& out);
  // Copies coverage rows, top row first, into a region.
  void Write(const AtlasRegion& region, const uint8_t* coverage);
  // Texture coordinates of a region (lower left origin).
  Rect Uv(const AtlasRegion& region) const;
  Rect Uv(float x, float y, float w, float h) const;
  Vector2 whiteUv() const { return white_; }
  Rect circleUv() const { return circle_; }
  // Forgets every region (and bumps the generation); the white patch and the mask are redrawn.
  void Clear();

 private:
  void Reserve();
  std::shared_ptr<render::Texture> texture_;
  int size_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint32_t generation_ = 1;
  bool overflowed_ = false;
  Vector2 white_;
  Rect circle_;
};

struct TextEntry {
  TextImage image;
  AtlasRegion region;
  long lastFrame = 0;
};

class UiPainter;

class UiSystem : public WorldSystem, public render::OverlayPainter {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  // Screen size in pixels (the renderer's).
  Vector2 screenSize() const;

  // Lays out every canvas now.
  void LayoutAll();
  // Lays out one object and its children from its parent's last layout.
  void LayoutSubtree(RectTransform& rt);

  RaycastHit Raycast(Vector2 screen);

  // A text image in the atlas; null for empty text. Valid until the next frame.
  const TextEntry* Text(std::string_view text, const TextStyle& style, int maxWidth);
  UiAtlas& atlas() { return atlas_; }

  void PaintOverlay(render::Canvas2D& canvas) override;
  void Shutdown(World& world) override;

  void Register(Canvas& c);
  void Unregister(Canvas& c);
  void Register(GuiBehaviour& g);
  void Unregister(GuiBehaviour& g);

  // Set while OnGUI runs, for the gui functions.
  static UiPainter* guiPainter();

 private:
  void LayoutCanvas(Canvas& c);
  void LayoutNode(GameObject& o, const Rect& parentRect, const UiMapping& parentMap);
  void PaintNode(GameObject& o, UiPainter& p, float alpha);
  void RaycastNode(GameObject& o, Vector2 screen, bool blocks, RaycastHit& best);
  std::vector<Canvas*> SortedRoots() const;

  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<GuiBehaviour*> guis_;
  UiAtlas atlas_;
  using TextKey = std::tuple<std::string, int, int, int, bool, int, int>;
  std::map<TextKey, TextEntry> texts_;
  long frame_ = 0;
  bool overlayAdded_ = false;
};

// Draws the interface's shapes into the frame's overlay. Rectangles are screen pixels.
class UiPainter {
 public:
  UiPainter(render::Canvas2D& canvas, UiSystem& system);
  render::Canvas2D& canvas() { return canvas_; }
  UiSystem& system() { return system_; }

  void Fill(const Rect& r, Color c);
  void Fill(const Rect& r, const Color corners[4]);  // lower left, lower right, upper right, upper left
  void Rounded(const Rect& r, float radius, Color c);
  void Ellipse(const Rect& r, Color c);
  void Picture(const Rect& r, const Rect& uv, Color c, const render::TexturePtr& texture);
  void Text(const TextEntry& text, const Rect& r, Color c);
  // Triangles in screen pixels with per-vertex colours, filled with white (or an atlas region's uv).
  void Triangles(const Vector2* points, const Vector2* uvs, const Color* colors, int count,
                 const uint32_t* indices, int indexCount);

 private:
  render::Canvas2D& canvas_;
  UiSystem& system_;
  std::shared_ptr<const render::Texture> atlas_;
};

}  // namespace velorand::ui
