// Layout of interface objects: a canvas that fills the screen and scales from a 1920x1080 reference,
// and rect transforms that place each object inside its parent's rectangle by anchors, a pivot, a
// size and an offset. All values are in canvas units (reference pixels, y up); the canvas scale turns
// them into screen pixels. The object's transform's local scale scales it about its pivot; its
// position and rotation are not used by the interface.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/render/rect.h"

namespace velorand::ui {

// Canvas units to screen pixels: screen = offset + scale * canvas (per axis).
struct UiMapping {
  Vector2 offset;
  Vector2 scale{1, 1};
  Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  Rect Apply(const Rect& r) const {
    Vector2 a = Apply(r.min()), b = Apply(r.max());
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  }
};

class RectTransform : public Component {
 public:
  // Anchors: where the corners of the rectangle attach in the parent, as shares of its size.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  // The point of the rectangle (as shares of its size) that its position places and that it scales about.
  Vector2 pivot{0.5f, 0.5f};
  // Offset of the pivot from the anchors' reference point.
  Vector2 anchoredPosition;
  // The size beyond the anchors' span (the size itself when both anchors coincide).
  Vector2 sizeDelta{100, 100};

  // Anchored at one point of the parent (0..1 each way) with the same pivot, at an offset, of a size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);
  // Fills the parent, inset by margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Spans the parent horizontally (inset), with a height, at a distance below the parent's top.
  void StretchWidth(float height, float fromTop, float left = 0, float right = 0);
  void SetSize(Vector2 size);  // keeps the anchors; the rectangle becomes this big

  // The rectangle in its parent's canvas space, as the last layout found it.
  const Rect& canvasRect() const { return canvasRect_; }
  // The rectangle on screen in pixels (lower left origin), as the last layout found it.
  const Rect& screenRect() const { return screenRect_; }
  // Screen pixels per canvas unit of this object (its canvas's scale times the scales above it).
  Vector2 screenScale() const { return mapping_.scale; }
  // Lays out this object and its children now from the parent's last layout, so that code can read
  // positions right after changing them.
  void ForceUpdate();

  // Computes the rectangle inside a parent rectangle.
  Rect ComputeRect(const Rect& parent) const;

 private:
  friend class UiSystem;
  Rect canvasRect_, screenRect_;
  Rect parentRect_;
  UiMapping mapping_, parentMapping_;
  bool laidOut_ = false;
};

// The root of an interface: it fills the screen and draws its children over every camera. Canvases
// draw in order of `sortingOrder` (higher on top) and the top one takes the pointer first.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  // 0: scale by width, 1: by height, between: a blend (the usual middle way keeps 1280x720 at 2/3).
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  float scaleFactor() const { return scaleFactor_; }
  // The screen size in canvas units.
  Vector2 size() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  float scaleFactor_ = 1;
  int slot_ = -1;
};

// Fades a subtree, and can make it ignore the pointer or stop its widgets reacting.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips the drawing and the pointer of its descendants to its rectangle (the viewport of a scroll view).
class RectMask : public Component {};

}  // namespace velorand::ui
