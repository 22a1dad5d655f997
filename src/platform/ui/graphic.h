// What the interface draws: images (plain colour, rounded, round, a picture, filled partly) and text
// labels, both kinds: as stored (pre-shaped Persian and plain text, drawn code point by code point left
// to right) and right to left (logical-order Persian, shaped and ordered).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text_renderer.h"

namespace velorand::ui {

class UiPainter;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Takes the pointer: clicks on it reach it or its parents, and stop there.
  bool raycastTarget = true;

  // The colour a widget lays over this graphic for its state (pressed, dimmed). The graphic's own
  // `color` is left alone, so game code can keep setting it.
  void SetStateTint(Color c) { stateTint_ = c; }
  Color stateTint() const { return stateTint_; }
  // color × state tint × the subtree's fade.
  Color DrawColor(float alpha) const;

  RectTransform* rectTransform() const;
  virtual void Paint(UiPainter& painter, const Rect& screenRect, float alpha) = 0;
  // Whether a screen point inside the rectangle hits the drawn shape.
  virtual bool HitTest(Vector2 screenPoint, const Rect& screenRect) const {
    return screenRect.Contains(screenPoint);
  }

 private:
  Color stateTint_ = Color::White();
};

enum class ImageShape { kRectangle, kRounded, kCircle };
enum class ImageType { kSimple, kFilled };
enum class FillMethod { kHorizontal, kVertical, kRadial360 };

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(Color c) { color = c; }

  // A picture; none: a plain colour.
  render::TexturePtr sprite;
  Rect uvRect{0, 0, 1, 1};
  bool preserveAspect = false;
  // Plain colour shapes: the rectangle, rounded with `cornerRadius` (canvas units), or round.
  ImageShape shape = ImageShape::kRectangle;
  float cornerRadius = 12;
  // Filled images show `fillAmount` (0..1) of themselves: from the left (origin 0) or right (1),
  // from the bottom (0) or top (1), or a sweep from the top clockwise.
  ImageType type = ImageType::kSimple;
  FillMethod fillMethod = FillMethod::kHorizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  void Paint(UiPainter& painter, const Rect& screenRect, float alpha) override;
  bool HitTest(Vector2 screenPoint, const Rect& screenRect) const override;
};

// Where text sits in its rectangle.
enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }
  Label(std::string t, TextDirection d) : text(std::move(t)), direction(d) { raycastTarget = false; }

  std::string text;
  float fontSize = 36;  // canvas units
  TextDirection direction = TextDirection::kRightToLeft;
  TextAnchor alignment = TextAnchor::kMiddleCenter;
  bool bold = false;
  float lineSpacing = 1.2f;
  bool wrap = true;  // break lines to the rectangle's width

  // The size the text takes, in canvas units, at the last layout's scale.
  Vector2 preferredSize() const;

  void Paint(UiPainter& painter, const Rect& screenRect, float alpha) override;
};

}  // namespace velorand::ui
