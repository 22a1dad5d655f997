/*
 * Converts between anchors, offsets and actual rectangles, and ties canvases to the world's
 * interface systems. The placing methods only write anchor fields; ComputeRect turns those into a
 * rectangle within a given parent, and ForceUpdate asks the UiSystem to lay out this subtree at
 * once.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace velorand::ui {

// One value serves as both anchor and pivot, so {1, 1} pins the top right corner to the parent's.
void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // With the pivot in the middle, the offsets of the two edges split evenly.
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  // Margins of 10 left and 30 right in a parent 800 wide give sizeDelta -40 and position -10: 760
  // wide, from 10 to 770.
  sizeDelta = {-(left + right), -(bottom + top)};
}

void RectTransform::StretchWidth(float height, float fromTop, float left, float right) {
  anchorMin = {0, 1};
  anchorMax = {1, 1};
  pivot = {0.5f, 1};
  anchoredPosition = {(left - right) * 0.5f, -fromTop};
  sizeDelta = {-(left + right), height};
}

void RectTransform::SetSize(Vector2 size) {
  // Before the first layout the parent counts as empty, so sizeDelta becomes the size itself.
  // Later, asking for 300 while stretched across 800 stores -500.
  Rect parent = laidOut_ ? parentRect_ : Rect{};
  Vector2 span{parent.width * (anchorMax.x - anchorMin.x), parent.height * (anchorMax.y - anchorMin.y)};
  sizeDelta = {size.x - span.x, size.y - span.y};
}

Rect RectTransform::ComputeRect(const Rect& parent) const {
  Vector2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  Vector2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  Vector2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
  // The pivot picks a point between the anchors and the same share of the size is then subtracted,
  // so size changes grow around the pivot.
  Vector2 at{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
             aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::ForceUpdate() {
  world().System<UiSystem>().LayoutSubtree(*this);
}

Vector2 Canvas::size() const {
  Vector2 screen = world().System<UiSystem>().screenSize();
  return {screen.x / scaleFactor_, screen.y / scaleFactor_};
}

void Canvas::OnEnable() {
  // The result is dropped; the call is there so a world with a canvas has its event system.
  world().System<EventSystem>();
  world().System<UiSystem>().Register(*this);
}

void Canvas::OnDisable() {
  if (auto* s = world().FindSystem<UiSystem>()) s->Unregister(*this);
}

}  // namespace velorand::ui
