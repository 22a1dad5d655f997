/*
 * Lets components draw straight onto the screen each frame. Enabling a behaviour registers it with
 * the UiSystem and disabling removes it; the gui functions then draw through the painter that
 * system offers, and do nothing when there is none.
 */
#include "platform/ui/immediate_gui.h"

#include <cmath>

#include "platform/engine/world.h"
#include "platform/ui/ui_system.h"

namespace velorand::ui {

void GuiBehaviour::OnEnable() {
  world().System<UiSystem>().Register(*this);
}

void GuiBehaviour::OnDisable() {
  // FindSystem can return null, and then there is no list to leave.
  if (auto* s = world().FindSystem<UiSystem>()) s->Unregister(*this);
}

namespace gui {

namespace {

// Top-left pixel rectangles to the screen's lower-left ones.
Rect FromTop(UiPainter& p, const Rect& r) {
  // On a canvas 1080 high, a rectangle at y 10 and 30 high gets its lower edge at 1040.
  return {r.x, p.canvas().height() - r.y - r.height, r.width, r.height};
}

}  // namespace

void Label(const Rect& topLeftRect, std::string_view text, const Style& style) {
  UiPainter* p = UiSystem::guiPainter();
  if (!p || text.empty()) return;
  Rect r = FromTop(*p, topLeftRect);
  // Relies on TextAnchor's order, three columns to a row: kMiddleRight is 5, so column 2 and row
  // 1.
  int column = static_cast<int>(style.alignment) % 3, row = static_cast<int>(style.alignment) / 3;
  TextStyle ts{style.fontSize, style.direction,
               column == 0 ? TextAlign::kLeft : (column == 1 ? TextAlign::kCenter : TextAlign::kRight),
               style.bold, 1.2f};
  const TextEntry* e = p->system().Text(text, ts, static_cast<int>(r.width));
  if (!e) return;
  float w = static_cast<float>(e->image.width), h = static_cast<float>(e->image.height);
  float x = column == 0 ? r.x : (column == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w);
  float y = row == 0 ? r.yMax() - h : (row == 1 ? r.y + (r.height - h) * 0.5f : r.y);
  p->Text(*e, {std::round(x), std::round(y), w, h}, style.color);
}

void Box(const Rect& topLeftRect, Color color) {
  if (UiPainter* p = UiSystem::guiPainter()) p->Fill(FromTop(*p, topLeftRect), color);
}

}  // namespace gui

}  // namespace velorand::ui
