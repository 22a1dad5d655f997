// The on-screen movement stick: a round base with a knob that follows the finger. Its value is the
// knob's offset from the centre over the base's radius, -1..1 on each axis.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/ui/event_system.h"

namespace velorand::ui {
class RectTransform;
}

namespace velorand::tps {

class Joystick : public Component,
                 public ui::IPointerDownHandler,
                 public ui::IDragHandler,
                 public ui::IPointerUpHandler {
 public:
  Ref<ui::RectTransform> knob;  // moved with the finger, when set
  float deadZone = 0.08f;       // share of the radius that reads as centred

  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  bool held() const { return held_; }

  void OnPointerDown(ui::PointerEventData& e) override;
  void OnDrag(ui::PointerEventData& e) override;
  void OnPointerUp(ui::PointerEventData& e) override;
  // The value for a pointer at `screen` pixels (public for tests and scripted input).
  void MoveTo(Vector2 screen);

 private:
  Vector2 value_;
  bool held_ = false;
};

// A stick on the screen under `parent`: a faint round base `size` across, placed at `at` from
// `anchor` as UiRect's Place does, with its knob.
Joystick& CreateJoystick(GameObject& parent, std::string name, Vector2 anchor, Vector2 at, float size = 300);

}  // namespace velorand::tps
