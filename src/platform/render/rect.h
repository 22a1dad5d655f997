// An axis-aligned rectangle: a position (its lower left corner, y up) and a size. Used for camera
// viewports, UI layout and clipping.
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace velorand {

// Only the corner and size are stored and the far edges are computed, so changing `x` moves the
// rectangle without resizing it.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float xv, float yv, float w, float h) : x(xv), y(yv), width(w), height(h) {}
  // The edges are not sorted: an xMin of 5 with an xMax of 2 gives width -3, which empty() reports
  // as empty.
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  constexpr bool operator==(const Rect&) const = default;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  // The low edges are inside and the high edges are not, so a point on the border between two
  // adjoining rectangles belongs to just one.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  constexpr bool empty() const { return width <= 0 || height <= 0; }

  Rect Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Rectangles that do not overlap give a zero size, not a negative one: 0..2 and 5..7 yield x =
    // 5, width 0.
    return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
};

}  // namespace velorand
