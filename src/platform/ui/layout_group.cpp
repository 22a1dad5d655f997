/*
 * Places child rectangles in a grid, a row or a column. Arrange gathers the active children, works
 * out the size of the block they fill, shifts that block inside the padding by the alignment, and
 * hands each child to PlaceChild. RequiredSize does the same sums without moving anything.
 * Positions run from the group's top left with y down, and only PlaceChild turns them into
 * anchored positions with y up.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace velorand::ui {

namespace {

// Where a block of `used` length starts inside `available`, for an alignment share (0, 0.5, 1).
float AlignOffset(float available, float used, float share) {
  // A block of 100 in 300 starts at 0, 100 or 200. One that is too long gives a negative offset,
  // so centred content overflows both ends equally.
  return (available - used) * share;
}

// Depends on TextAnchor listing left, centre, right within upper, middle, lower: kLowerCenter is
// 7, giving 0.5 here and 1 in VerticalShare.
float HorizontalShare(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float VerticalShare(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace

// The order of the transform's children is the layout order. Inactive children and those without a
// RectTransform take no space.
std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children())
    if (t->gameObject().activeSelf())
      if (auto* rt = t->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

// Overwrites the child's anchors, position and size but keeps its pivot. For x 10, yDown 20, a
// size of 100 by 50 and a centred pivot, the anchored position is (60, -45).
void LayoutGroup::PlaceChild(RectTransform& child, const Rect&, float x, float yDown, Vector2 size) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.anchoredPosition = {x + size.x * child.pivot.x, -yDown - size.y * (1 - child.pivot.y)};
  child.sizeDelta = size;
}

void LayoutGroup::Rebuild() {
  if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->ForceUpdate();
}

// -------------------------------------------------------------------------------------------- grid

void GridLayoutGroup::Grid(const Rect& rect, int count, int& columns, int& rows) const {
  float width = rect.width - padding.left - padding.right;
  float height = rect.height - padding.top - padding.bottom;
  // An empty group counts as one child, so columns and rows come out at least 1 and are safe to
  // divide by.
  count = std::max(count, 1);
  if (constraint == GridConstraint::kFixedColumnCount) {
    columns = std::max(1, constraintCount);
    // Rounds up: 7 children in 3 columns need 3 rows.
    rows = (count + columns - 1) / columns;
  } else if (constraint == GridConstraint::kFixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = (count + rows - 1) / rows;
  } else if (startAxis == Axis::kHorizontal) {
    // One spacing is added to the width because the last cell has none after it: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110, so 3 columns. The 0.001 keeps an exact fit from
    // losing a column to rounding.
    columns =
        std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = (count + columns - 1) / columns;
  } else {
    rows =
        std::max(1, static_cast<int>(std::floor((height + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    columns = (count + rows - 1) / rows;
  }
}

Vector2 GridLayoutGroup::RequiredSize(const Rect& rect) {
  int count = static_cast<int>(Children().size()), columns = 1, rows = 1;
  Grid(rect, count, columns, rows);
  // With no children only the padding remains; the max calls below stop the spacing from going
  // negative.
  if (count == 0) columns = rows = 0;
  int usedColumns = std::min(columns, std::max(count, 0)), usedRows = rows;
  if (startAxis == Axis::kVertical) {
    usedRows = std::min(rows, count);
    usedColumns = columns;
  }
  return {padding.left + padding.right + usedColumns * cellSize.x + std::max(0, usedColumns - 1) * spacing.x,
          padding.top + padding.bottom + usedRows * cellSize.y + std::max(0, usedRows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange(const Rect& rect) {
  std::vector<RectTransform*> children = Children();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  int columns = 1, rows = 1;
  Grid(rect, count, columns, rows);
  // A partly filled grid is aligned by the cells in use: 2 children in 5 possible columns make a
  // block 2 wide.
  int usedColumns, usedRows;
  if (startAxis == Axis::kHorizontal) {
    usedColumns = std::min(columns, count);
    usedRows = (count + columns - 1) / columns;
  } else {
    usedRows = std::min(rows, count);
    usedColumns = (count + rows - 1) / rows;
  }
  float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
  float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
  float innerW = rect.width - padding.left - padding.right,
        innerH = rect.height - padding.top - padding.bottom;
  float startX = padding.left + AlignOffset(innerW, blockW, HorizontalShare(childAlignment));
  float startY = padding.top + AlignOffset(innerH, blockH, VerticalShare(childAlignment));
  const bool fromRight = startCorner == Corner::kUpperRight || startCorner == Corner::kLowerRight;
  const bool fromBottom = startCorner == Corner::kLowerLeft || startCorner == Corner::kLowerRight;
  for (int i = 0; i < count; ++i) {
    int col, row;
    if (startAxis == Axis::kHorizontal) {
      col = i % columns;
      row = i / columns;
    } else {
      col = i / rows;
      row = i % rows;
    }
    // Mirrors within the used block, not the whole width: with 3 used columns, the first child
    // goes to column 2.
    if (fromRight) col = usedColumns - 1 - col;
    if (fromBottom) row = usedRows - 1 - row;
    PlaceChild(*children[i], rect, startX + col * (cellSize.x + spacing.x),
               startY + row * (cellSize.y + spacing.y), cellSize);
  }
}

// ------------------------------------------------------------------------------------ row, column

namespace {

// A child whose canvas rectangle has no extent yet is measured by its sizeDelta.
Vector2 SizeOf(const RectTransform& rt) {
  Rect r = rt.canvasRect();
  return r.width > 0 || r.height > 0 ? r.size() : rt.sizeDelta;
}

}  // namespace

Vector2 LinearLayoutGroup::RequiredSize(const Rect& rect) {
  std::vector<RectTransform*> children = Children();
  float along = 0, across = 0;
  for (RectTransform* c : children) {
    Vector2 s = SizeOf(*c);
    along += axis == Axis::kVertical ? s.y : s.x;
    across = std::max(across, axis == Axis::kVertical ? s.x : s.y);
  }
  // Spacing goes between children only: three of 40 with spacing 10 need 140 before padding.
  along += std::max(0, static_cast<int>(children.size()) - 1) * spacing;
  if (axis == Axis::kVertical)
    return {across + padding.left + padding.right, along + padding.top + padding.bottom};
  return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void LinearLayoutGroup::Arrange(const Rect& rect) {
  std::vector<RectTransform*> children = Children();
  if (reverse) std::reverse(children.begin(), children.end());
  float innerW = rect.width - padding.left - padding.right,
        innerH = rect.height - padding.top - padding.bottom;
  Vector2 need = RequiredSize(rect);
  float pos;
  if (axis == Axis::kVertical) {
    // RequiredSize includes the padding, so it is taken off again before aligning within the inner
    // height.
    pos = padding.top +
          AlignOffset(innerH, need.y - padding.top - padding.bottom, VerticalShare(childAlignment));
  } else {
    pos = padding.left +
          AlignOffset(innerW, need.x - padding.left - padding.right, HorizontalShare(childAlignment));
  }
  for (RectTransform* c : children) {
    Vector2 s = SizeOf(*c);
    if (axis == Axis::kVertical) {
      // Stretching fills the inner width, which makes the alignment offset below zero out.
      float w = stretchAcross ? innerW : s.x;
      float x = padding.left + AlignOffset(innerW, w, HorizontalShare(childAlignment));
      PlaceChild(*c, rect, x, pos, {w, s.y});
      pos += s.y + spacing;
    } else {
      float h = stretchAcross ? innerH : s.y;
      float y = padding.top + AlignOffset(innerH, h, VerticalShare(childAlignment));
      PlaceChild(*c, rect, pos, y, {s.x, h});
      pos += s.x + spacing;
    }
  }
}

}  // namespace velorand::ui
