/*
 * Turns a pointer on the stick's base into a movement vector and shows it with the knob. Press and
 * drag both run MoveTo, which stores the value; release zeroes the value and recentres the knob.
 */
#include "platform/packages/tps/joystick.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace velorand::tps {

void Joystick::OnPointerDown(ui::PointerEventData& e) {
  held_ = true;
  MoveTo(e.position);
}

void Joystick::OnDrag(ui::PointerEventData& e) {
  MoveTo(e.position);
}

void Joystick::OnPointerUp(ui::PointerEventData&) {
  held_ = false;
  value_ = {};
  if (knob) knob->anchoredPosition = {0, 0};
}

void Joystick::MoveTo(Vector2 screen) {
  auto* rect = gameObject().GetComponent<ui::RectTransform>();
  if (!rect) return;
  const Rect& r = rect->screenRect();
  Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  // The floor of 1 keeps the next division defined on an empty rect.
  float radius = std::max(1.0f, std::min(r.width, r.height) * 0.5f);
  Vector2 v = (screen - centre) / radius;
  float m = v.Magnitude();
  if (m > 1) v = v / m;
  // With a radius of 150 pixels and the default 0.08, offsets under 12 pixels read as zero.
  if (m < deadZone) v = {};
  value_ = v;
  if (knob) {
    // Pixels to canvas units: a base 300 units wide drawn 600 pixels wide gives 0.5.
    float scale = rect->canvasRect().width > 0 ? rect->canvasRect().width / r.width : 1.0f;
    knob->anchoredPosition = v * radius * scale;
  }
}

Joystick& CreateJoystick(GameObject& parent, std::string name, Vector2 anchor, Vector2 at, float size) {
  ui::Image& base = ui::CreateImage(parent, std::move(name), {1, 1, 1, 0.18f});
  base.shape = ui::ImageShape::kCircle;
  ui::UiRect(base.gameObject()).Place(anchor, at, {size, size});
  ui::Image& knob = ui::CreateImage(base.gameObject(), "Knob", {1, 1, 1, 0.45f});
  knob.shape = ui::ImageShape::kCircle;
  // Leaves presses to the base, which carries the Joystick.
  knob.raycastTarget = false;
  ui::UiRect(knob.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {size * 0.4f, size * 0.4f});
  auto& stick = base.gameObject().AddComponent<Joystick>();
  stick.knob = &ui::UiRect(knob.gameObject());
  return stick;
}

}  // namespace velorand::tps
