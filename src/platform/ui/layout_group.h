// Layout groups place their active children: in a grid of equal cells, or in a row or a column. The
// interface lays them out every frame; Rebuild() does it at once, so positions can be read right after
// children were added.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/graphic.h"

namespace velorand::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::kUpperLeft;
  // Grow or shrink this object's own height (width) to what the children need: a scroll view's content.
  bool fitHeight = false;
  bool fitWidth = false;

  // Places the children now, from this object's current rectangle.
  void Rebuild();
  // Places the children inside `rect` (canvas units, this object's space); the layout pass calls it.
  virtual void Arrange(const Rect& rect) = 0;
  // The size the children need, for fitting.
  virtual Vector2 RequiredSize(const Rect& rect) = 0;

 protected:
  std::vector<RectTransform*> Children() const;
  // Places a child's rectangle at a spot given from this object's top left (x right, y down).
  static void PlaceChild(RectTransform& child, const Rect& parent, float x, float yDown, Vector2 size);
};

enum class Corner { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight };
enum class Axis { kHorizontal, kVertical };
enum class GridConstraint { kFlexible, kFixedColumnCount, kFixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  // The first child goes into this corner (kUpperRight for right-to-left lists), then along startAxis.
  Corner startCorner = Corner::kUpperLeft;
  Axis startAxis = Axis::kHorizontal;
  GridConstraint constraint = GridConstraint::kFlexible;
  int constraintCount = 2;

  void Arrange(const Rect& rect) override;
  Vector2 RequiredSize(const Rect& rect) override;

 private:
  void Grid(const Rect& rect, int count, int& columns, int& rows) const;
};

// A row (horizontal) or a column (vertical) of children, each keeping its size along the line.
class LinearLayoutGroup : public LayoutGroup {
 public:
  Axis axis = Axis::kVertical;
  float spacing = 0;
  bool reverse = false;       // last child first (a right-to-left row starts on the right)
  bool stretchAcross = true;  // children fill the group across the line

  void Arrange(const Rect& rect) override;
  Vector2 RequiredSize(const Rect& rect) override;
};

}  // namespace velorand::ui
