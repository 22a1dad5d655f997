/*
 * Turns pointer events into widget state, and widget state into tints, anchors and positions. The
 * button, toggle and slider share one press and hover state, which picks a tint that is applied
 * again in each late update; a press reaches them through the PressedDown and PressedUp hooks, and
 * only while the widget may be used. A slider maps the pointer to a value and the value back to
 * the anchors of its fill and knob. The scroll view moves its content directly while dragged and
 * leaves gliding and springing back to its late update. It measures edges in screen pixels but
 * moves in canvas units, so the view's screen scale converts between them.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace velorand::ui {

// ------------------------------------------------------------------------------------- Selectable

bool Selectable::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  // Starts at the widget's own object and climbs to the root. One enabled group that forbids
  // interaction is enough, and a group nearer the widget can't allow it again; disabled groups
  // don't count.
  for (Transform* t = &transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  Graphic* g = Target();
  if (!g) return;
  Color c = colors.normal;
  if (!IsInteractable()) {
    // The fade of a dimmed widget is drawn over its whole subtree; the tint keeps only the hue.
    c = {colors.disabled.r, colors.disabled.g, colors.disabled.b, 1};
  } else if (pressed_) {
    // Pressed is tested before hovered because both are normally true during a press.
    c = colors.pressed;
  } else if (hovered_) {
    c = colors.highlighted;
  }
  g->SetStateTint(c);
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
  PressedDown(e);
}

// Tests the recorded press rather than IsInteractable(), so a widget made non-interactable in the
// middle of a press still gets its release. A release with no press before it is dropped.
void Selectable::OnPointerUp(PointerEventData& e) {
  if (!pressed_) return;
  pressed_ = false;
  ApplyTint();
  PressedUp(e);
}

// Clears both flags so that the widget doesn't come back looking hovered or pressed when it is
// enabled again.
void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
}

// ----------------------------------------------------------------------------------------- Button

void Button::OnPointerClick(PointerEventData& e) {
  Press();
}

void HoldFlagWhilePressed(Component& owner, const Ref<Button>& button, bool& flag) {
  if (!button) return;
  // The listeners keep a reference to the flag, not a copy, so the flag must live at least as long
  // as they do; a member of the owner fits.
  button->onPointerDown.AddListener(owner, [&flag] { flag = true; });
  button->onPointerUp.AddListener(owner, [&flag] { flag = false; });
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

// ----------------------------------------------------------------------------------------- Toggle

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  // The new state is stored before the group or the listeners hear of it, so whatever they read is
  // current. The group goes first: the other toggles are off, and have told their listeners,
  // before this one's listeners run.
  isOn_ = on;
  ShowState();
  if (on)
    if (ToggleGroup* g = group.get()) g->NotifyOn(*this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!IsInteractable()) return;
  if (isOn_ && group && !group->allowSwitchOff) return;  // the group keeps one on
  SetIsOn(!isOn_);
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.get()) g->SetStateTint(isOn_ ? Color::White() : Color::Clear());
}

void Toggle::LateUpdate() {
  // The order matters when the check mark is also the tinted graphic: the on or off tint is set
  // last and wins over the state colour.
  Selectable::LateUpdate();
  ShowState();
}

// Turning the others off can't come back here, since SetIsOn calls the group only when switching
// on. Toggles already off return early and send no event.
void ToggleGroup::NotifyOn(Toggle& toggle) {
  for (auto& ref : toggles)
    if (Toggle* t = ref.get(); t && t != &toggle) t->SetIsOn(false);
}

// ----------------------------------------------------------------------------------------- Slider

float Slider::Clamp(float v) const {
  // The limits may be given in either order, but std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero, so they count as 0. Swapped limits work too: from 10 to 0,
  // a value of 8 gives (8 - 10) / (0 - 10) = 0.2.
  return maxValue == minValue ? 0.0f : mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  // Compares after clamping and rounding, so a drag that stays within one step is silent: with
  // whole numbers and a value of 3, asking for 3.4 sends no event.
  float next = Clamp(v);
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const bool across =
      direction == SliderDirection::kLeftToRight || direction == SliderDirection::kRightToLeft;
  // Anchors grow rightwards and upwards, so the two directions that run against them are mirrored.
  // At 0.3, a right-to-left fill spans 0.7 to 1 and its knob sits at 0.7.
  const bool reversed =
      direction == SliderDirection::kRightToLeft || direction == SliderDirection::kTopToBottom;
  const float n = normalizedValue();
  const int axis = across ? 0 : 1;
  auto set = [](Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.get()) {
    set(fill->anchorMin, axis, reversed ? 1 - n : 0);
    set(fill->anchorMax, axis, reversed ? 1 : n);
    set(fill->anchorMin, 1 - axis, 0);
    set(fill->anchorMax, 1 - axis, 1);
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1 - n : n;
    set(handle->anchorMin, axis, at);
    set(handle->anchorMax, axis, at);
    set(handle->anchorMin, 1 - axis, 0);
    set(handle->anchorMax, 1 - axis, 1);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  // The track: the area the knob slides in, else the fill's, else the slider's own rectangle.
  RectTransform* area = nullptr;
  for (RectTransform* part : {handleRect.get(), fillRect.get()})
    if (part && part->transform().parent())
      if ((area = part->transform().parent()->gameObject().GetComponent<RectTransform>())) break;
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  const Rect& r = area->screenRect();
  const bool across =
      direction == SliderDirection::kLeftToRight || direction == SliderDirection::kRightToLeft;
  // Share of the track from its left or lower end, mirrored below for the reversed directions. On
  // a track starting at x = 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 from right to
  // left. A track with no size avoids the division.
  float n = across ? (r.width > 0 ? (screen.x - r.x) / r.width : 0)
                   : (r.height > 0 ? (screen.y - r.y) / r.height : 0);
  n = mathf::Clamp01(n);
  if (direction == SliderDirection::kRightToLeft || direction == SliderDirection::kTopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::PressedDown(PointerEventData& e) {
  SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable() && isPressed()) SetFromPointer(e.position);
}

// ------------------------------------------------------------------------------------- ScrollRect

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

// The result is the move that brings the content back, so its sign is opposite to the excess:
// content whose left edge is 20 units inside the view's gives x = -20. Callers can pass it
// straight to Move.
Vector2 ScrollRect::Overshoot(Vector2 extraMove) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Vector2 scale = v->screenScale();
  Rect cr = c->screenRect(), vr = v->screenRect();
  cr.x += extraMove.x * scale.x;
  cr.y += extraMove.y * scale.y;
  Vector2 o;
  if (horizontal) {
    if (cr.width < vr.width) {
      // A short row rests on the side its pivot leans to (the right for right-to-left lists).
      o.x = c->pivot.x >= 0.5f ? vr.xMax() - cr.xMax() : vr.xMin() - cr.xMin();
    } else if (cr.xMin() > vr.xMin()) {
      o.x = vr.xMin() - cr.xMin();
    } else if (cr.xMax() < vr.xMax()) {
      o.x = vr.xMax() - cr.xMax();
    }
  }
  if (vertical) {
    if (cr.height < vr.height) {
      // Content shorter than the view is held at the top.
      o.y = vr.yMax() - cr.yMax();
    } else if (cr.yMax() < vr.yMax()) {
      o.y = vr.yMax() - cr.yMax();
    } else if (cr.yMin() > vr.yMin()) {
      o.y = vr.yMin() - cr.yMin();
    }
  }
  // The floor on the scale keeps a view scaled to zero from dividing by zero.
  return {o.x / std::max(scale.x, 1e-6f), o.y / std::max(scale.y, 1e-6f)};
}

void ScrollRect::Move(Vector2 delta) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (delta.x == 0 && delta.y == 0) return;
  c->anchoredPosition += delta;
  // Callers measure screen rectangles right after a move, so the layout can't wait for the next
  // frame.
  c->ForceUpdate();
}

Vector2 ScrollRect::normalizedPosition() {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Rect cr = c->screenRect(), vr = v->screenRect();
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    // The room is how far the content can travel. With content 1000 high in a view of 400, a lower
    // edge 600 below the view's gives 600 / 600 = 1, the top. Content that fits has no room and
    // yields 0 or 1 without dividing.
    float room = cSize - vSize;
    return room <= 0 ? (vMin > cMin ? 1.0f : 0.0f) : (vMin - cMin) / room;
  };
  return {axis(cr.xMin(), cr.width, vr.xMin(), vr.width), axis(cr.yMin(), cr.height, vr.yMin(), vr.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return;
  Rect cr = c->screenRect(), vr = v->screenRect();
  Vector2 scale = v->screenScale();
  Vector2 px;
  // The inverse of normalizedPosition(): finds where the content's lower left edge belongs and
  // moves by the difference. An axis on which the content fits stays put.
  if (horizontal && cr.width > vr.width) px.x = (vr.xMin() - n.x * (cr.width - vr.width)) - cr.xMin();
  if (vertical && cr.height > vr.height) px.y = (vr.yMin() - n.y * (cr.height - vr.height)) - cr.yMin();
  Move({px.x / scale.x, px.y / scale.y});
  velocity = {};
  // Keeps the jump from being measured as drag speed in the next late update.
  lastPosition_ = c->anchoredPosition;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  dragging_ = true;
  velocity = {};
  // From where the finger went down, so the content keeps under it through the drag threshold.
  dragStartPointer_ = e.pressPosition;
  dragStartContent_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!dragging_ || !c || !v) return;
  Vector2 scale = v->screenScale();
  Vector2 pointer{(e.position.x - dragStartPointer_.x) / scale.x,
                  (e.position.y - dragStartPointer_.y) / scale.y};
  // Worked out from the start of the drag, not from the last event, so the elastic resistance
  // below is applied once to the whole pull and doesn't build up.
  Vector2 target = dragStartContent_ + pointer;
  Move(target - c->anchoredPosition);
  Vector2 o = Overshoot();
  if (movementType == MovementType::kClamped) {
    Move(o);
  } else if (movementType == MovementType::kElastic) {
    // Past the end the content follows the finger less and less, like pulling a rubber band.
    Vector2 size{v->screenRect().width / scale.x, v->screenRect().height / scale.y};
    // Gives the excess left on show. Pulled 100 past the end of a 400 view, the content stays
    // about 48 out; the result approaches the view's size but never reaches it.
    auto rubber = [](float over, float view) {
      return (1 - 1 / (std::fabs(over) * 0.55f / std::max(view, 1.0f) + 1)) * view *
             (over < 0 ? -1.0f : 1.0f);
    };
    Move({o.x == 0 ? 0 : o.x - rubber(o.x, size.x), o.y == 0 ? 0 : o.y - rubber(o.y, size.y)});
  }
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vector2 d = e.scrollDelta * scrollSensitivity;
  // The wheel turned up shows what is above: the content moves down.
  if (vertical && !horizontal) {
    Move({0, -d.y});
  } else if (horizontal && !vertical) {
    // A sideways view also follows an ordinary wheel, which turns only in y; x is used when y is
    // zero.
    Move({-(d.y != 0 ? d.y : d.x), 0});
  } else {
    Move({-d.x, -d.y});
  }
  if (movementType != MovementType::kUnrestricted) Move(Overshoot());
  velocity = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  // Unscaled time keeps the scrolling independent of the game's time scale.
  float dt = world().clock().unscaledDeltaTime;
  if (dt <= 0) return;
  Vector2 before = c->anchoredPosition;
  if (dragging_) {
    if (inertia) {
      Vector2 now = (c->anchoredPosition - lastPosition_) / dt;
      // Blends towards the latest speed to smooth out uneven pointer events: at 60 frames a second
      // about a sixth of the way per frame, and fully once a frame lasts 0.1 s.
      velocity = Vector2::Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
  } else {
    Vector2 o = Overshoot();
    Vector2 step;
    for (int a = 0; a < 2; ++a) {
      float& vel = a == 0 ? velocity.x : velocity.y;
      float over = a == 0 ? o.x : o.y;
      float& out = a == 0 ? step.x : step.y;
      if (movementType == MovementType::kElastic && over != 0) {
        float next = mathf::SmoothDamp(0, over, vel, elasticity, dt);
        // Within half a unit of the edge it snaps there and stops, rather than creeping closer for
        // many frames.
        out = std::fabs(over - next) < 0.5f ? over : next;
        if (out == over) vel = 0;
      } else if (inertia) {
        // Raising the rate to the frame time makes the slowdown the same at any frame rate.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        out = vel * dt;
      } else {
        vel = 0;
      }
    }
    Move(step);
    if (movementType == MovementType::kClamped) {
      Vector2 fix = Overshoot();
      // Reaching an edge ends the glide on that axis only; the other keeps its speed.
      if (fix.x != 0) velocity.x = 0;
      if (fix.y != 0) velocity.y = 0;
      Move(fix);
    }
  }
  lastPosition_ = c->anchoredPosition;
  if (!(before == c->anchoredPosition)) onValueChanged.Invoke(normalizedPosition());
}

// ------------------------------------------------------------------------------------- ModalPanel

void ModalPanel::Show() {
  gameObject().SetActive(true);
  transform().SetAsLastSibling();
}

void ModalPanel::Hide() {
  // A second call does nothing, so each closing is announced once, after the panel is already
  // inactive. This looks at the panel's own flag, while isOpen() also needs its parents to be
  // active.
  if (!gameObject().activeSelf()) return;
  gameObject().SetActive(false);
  onClosed.Invoke();
}

bool ModalPanel::isOpen() const {
  return gameObject().activeInHierarchy();
}

}  // namespace velorand::ui
