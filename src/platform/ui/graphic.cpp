/*
 * Turns images and labels into painter calls and tests whether a point hits an image. Both Paint
 * methods work out the final colour first and stop when it is nearly transparent, then settle a
 * rectangle in screen pixels, y up. An image narrows that rectangle for its aspect and fill before
 * choosing how to draw; a radial fill builds its own triangles and returns early. A label gets its
 * text as a ready picture made at screen scale and only aligns it, while preferredSize measures
 * with the same style.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/ui/ui_system.h"

namespace velorand::ui {

// The fade touches opacity only: a tint alpha of 0.5 under a fade of 0.5 leaves a quarter of the
// colour's own alpha.
Color Graphic::DrawColor(float alpha) const {
  return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
          color.a * stateTint_.a * alpha};
}

// Looked up anew on each call and null when the object has none, so callers check before use.
RectTransform* Graphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

namespace {

// The part of a rectangle (and of its texture coordinates) a horizontal or vertical fill shows.
void FillLinear(const Image& img, Rect& r, Rect& uv) {
  // Both rectangles lose the same share, so the picture is cut and not squeezed. At width 200,
  // fillAmount 0.25 and origin 1, r.x moves right by 150, the width becomes 50, and uv keeps its
  // last quarter.
  float f = mathf::Clamp01(img.fillAmount);
  if (img.fillMethod == FillMethod::kHorizontal) {
    float w = r.width * f, uw = uv.width * f;
    if (img.fillOrigin == 1) {
      r.x += r.width - w;
      uv.x += uv.width - uw;
    }
    r.width = w;
    uv.width = uw;
  } else {
    float h = r.height * f, uh = uv.height * f;
    if (img.fillOrigin == 1) {
      r.y += r.height - h;
      uv.y += uv.height - uh;
    }
    r.height = h;
    uv.height = uh;
  }
}

}  // namespace

void Image::Paint(UiPainter& p, const Rect& screenRect, float alpha) {
  Color c = DrawColor(alpha);
  if (c.a <= 0.001f) return;
  Rect r = screenRect;
  if (sprite && preserveAspect && sprite->height() > 0 && r.height > 0) {
    // The aspect is that of the part uvRect selects. A 200 by 100 picture shown whole gives 2; in
    // a 300 by 100 rectangle it is drawn 200 wide, 50 in from the left.
    float aspect = static_cast<float>(sprite->width()) * uvRect.width / (sprite->height() * uvRect.height);
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  Rect uv = uvRect;
  if (!sprite) {
    // Plain shapes use the atlas: the round mask for circles, the white patch otherwise.
    uv = shape == ImageShape::kCircle ? p.system().atlas().circleUv() : Rect{};
  }
  if (type == ImageType::kFilled && fillMethod == FillMethod::kRadial360) {
    // A fan from the centre sweeping from the top, clockwise unless told otherwise.
    float f = mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    // A full turn takes 48 slices of 7.5 degrees, and a small fill still gets two.
    int steps = std::max(2, static_cast<int>(std::ceil(f * 48)));
    Vector2 centre = r.center();
    auto uvAt = [&](Vector2 pt) {
      if (!sprite && shape != ImageShape::kCircle) return p.system().atlas().whiteUv();
      return Vector2{uv.x + (pt.x - r.x) / r.width * uv.width, uv.y + (pt.y - r.y) / r.height * uv.height};
    };
    std::vector<Vector2> pts{centre}, uvs{uvAt(centre)};
    std::vector<Color> cols{c};
    std::vector<uint32_t> idx;
    for (int i = 0; i <= steps; ++i) {
      // Starts at the top (a quarter turn) and subtracts to go clockwise: with f at 0.25 the last
      // point lies at angle 0, straight right.
      float a = kPi / 2 - (fillClockwise ? 1.0f : -1.0f) * 2 * kPi * f * i / steps;
      // Out along the angle to the rectangle's edge.
      float dx = std::cos(a), dy = std::sin(a);
      // The nearer edge wins, and the 1e9 stands in where the ray runs parallel to an edge,
      // avoiding a division by zero. For 200 by 100 at 45 degrees, the point is 50 right and 50
      // up.
      float t = std::min(std::fabs(dx) > 1e-6f ? (r.width * 0.5f) / std::fabs(dx) : 1e9f,
                         std::fabs(dy) > 1e-6f ? (r.height * 0.5f) / std::fabs(dy) : 1e9f);
      Vector2 pt{centre.x + dx * t, centre.y + dy * t};
      pts.push_back(pt);
      uvs.push_back(uvAt(pt));
      cols.push_back(c);
      // Index 0 is the centre and edge point i sits at i + 1, so a triangle joins the centre to
      // the previous edge point and this one.
      if (i > 0) idx.insert(idx.end(), {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
    }
    if (sprite) {
      p.canvas().Triangles(pts.data(), uvs.data(), cols.data(), static_cast<int>(pts.size()), idx.data(),
                           static_cast<int>(idx.size()), sprite);
    } else {
      p.Triangles(pts.data(), uvs.data(), cols.data(), static_cast<int>(pts.size()), idx.data(),
                  static_cast<int>(idx.size()));
    }
    return;
  }
  if (type == ImageType::kFilled) FillLinear(*this, r, uv);
  if (r.empty()) return;
  if (sprite) {
    p.Picture(r, uv, c, sprite);
  } else if (shape == ImageShape::kCircle) {
    p.canvas().Quad(r, uv, c, p.system().atlas().texture());
  } else if (shape == ImageShape::kRounded) {
    // The radius is in canvas units but r is in pixels: 12 at scale 1.5 is drawn as 18.
    p.Rounded(r, cornerRadius * (rectTransform() ? rectTransform()->screenScale().y : 1.0f), c);
  } else {
    p.Fill(r, c);
  }
}

bool Image::HitTest(Vector2 pt, const Rect& r) const {
  if (!r.Contains(pt)) return false;
  if (shape != ImageShape::kCircle || sprite) return true;
  Vector2 c = r.center();
  // Scaled by the half sizes, so a wide rectangle tests as an ellipse. In 200 by 100, an offset of
  // (60, 30) gives 0.72 and hits; (80, 40) gives 1.28 and misses.
  float dx = (pt.x - c.x) / (r.width * 0.5f), dy = (pt.y - c.y) / (r.height * 0.5f);
  return dx * dx + dy * dy <= 1;
}

namespace {

TextAlign AlignOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::kUpperLeft:
    case TextAnchor::kMiddleLeft:
    case TextAnchor::kLowerLeft:
      return TextAlign::kLeft;
    case TextAnchor::kUpperCenter:
    case TextAnchor::kMiddleCenter:
    case TextAnchor::kLowerCenter:
      return TextAlign::kCenter;
    default:
      return TextAlign::kRight;
  }
}

}  // namespace

Vector2 Label::preferredSize() const {
  RectTransform* rt = rectTransform();
  float scale = rt ? rt->screenScale().y : 1.0f;
  TextStyle style{fontSize * scale, direction, AlignOf(alignment), bold, lineSpacing};
  int maxWidth = wrap && rt ? static_cast<int>(rt->screenRect().width) : 0;
  auto [w, h] = TextRenderer::Instance().Measure(text, style, maxWidth);
  // Measured in pixels, so the scale is divided out again to give canvas units.
  return {w / scale, h / scale};
}

void Label::Paint(UiPainter& p, const Rect& r, float alpha) {
  Color c = DrawColor(alpha);
  if (text.empty() || c.a <= 0.001f) return;
  RectTransform* rt = rectTransform();
  float scale = rt ? rt->screenScale().y : 1.0f;
  TextStyle style{fontSize * scale, direction, AlignOf(alignment), bold, lineSpacing};
  // At least 1, because 0 is what an unwrapped label passes.
  int maxWidth = wrap ? std::max(1, static_cast<int>(r.width)) : 0;
  const TextEntry* e = p.system().Text(text, style, maxWidth);
  if (!e) return;
  float w = static_cast<float>(e->image.width), h = static_cast<float>(e->image.height);
  float x, y;
  switch (AlignOf(alignment)) {
    case TextAlign::kLeft:
      x = r.x;
      break;
    case TextAlign::kCenter:
      x = r.x + (r.width - w) * 0.5f;
      break;
    default:
      x = r.xMax() - w;
      break;
  }
  int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
  // With y up, the upper row hangs from yMax. Text taller than the rectangle makes the middle
  // offset negative and spills evenly both ways.
  y = row == 0 ? r.yMax() - h : (row == 1 ? r.y + (r.height - h) * 0.5f : r.y);
  // Whole pixels keep the glyphs as sharp as they were drawn.
  p.Text(*e, {std::round(x), std::round(y), w, h}, c);
}

}  // namespace velorand::ui
