// Interactive widgets: buttons, toggles, sliders, scroll views and modal panels. Each takes pointer
// events from the event system; a widget that is not interactable (itself, or under a canvas group
// that is not) ignores them and is drawn dimmed.
#pragma once

#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace velorand::ui {

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.93f, 0.93f, 0.93f, 1};
  Color pressed{0.72f, 0.72f, 0.72f, 1};
  Color disabled{0.75f, 0.75f, 0.75f, 0.5f};  // its alpha also fades the widget's children
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  // The graphic tinted by the state; unset: the graphic on the widget's own object.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable, active, and under no canvas group that forbids it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerEnter(PointerEventData& e) override { hovered_ = true; }
  void OnPointerExit(PointerEventData& e) override { hovered_ = false; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;
  void LateUpdate() override { ApplyTint(); }
  void ApplyTint();

 protected:
  virtual void PressedDown(PointerEventData& e) {}
  virtual void PressedUp(PointerEventData& e) {}
  Graphic* Target() const;

 private:
  bool interactable_ = true;
  bool hovered_ = false, pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  // Press and release, for controls held down (horn, nitro); only while interactable.
  Event<> onPointerDown;
  Event<> onPointerUp;

  void OnPointerClick(PointerEventData& e) override;
  // A click from code (a script, a keyboard shortcut), when interactable.
  void Press();

 protected:
  void PressedDown(PointerEventData& e) override { onPointerDown.Invoke(); }
  void PressedUp(PointerEventData& e) override { onPointerUp.Invoke(); }
};

// Keeps `flag` true while `button` is held down, for on-screen controls held like keys; the listeners
// belong to `owner`, so they go with it. A null button holds nothing.
void HoldFlagWhilePressed(Component& owner, const Ref<Button>& button, bool& flag);

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  // Shown when on (the check mark).
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);
  void OnPointerClick(PointerEventData& e) override;
  void Awake() override { ShowState(); }
  void LateUpdate() override;

 private:
  void ShowState();
  bool isOn_ = false;
};

// At most one toggle of the group is on (exactly one unless switching all off is allowed).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void NotifyOn(Toggle& toggle);
  std::vector<Ref<Toggle>> toggles;
};

enum class SliderDirection { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
 public:
  // The bar filled up to the value and the knob at the value; both are laid out by the slider.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::kLeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); listeners hear of a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

  void OnBeginDrag(PointerEventData& e) override {}
  void OnDrag(PointerEventData& e) override;
  void Awake() override { UpdateVisuals(); }
  void UpdateVisuals();

 protected:
  void PressedDown(PointerEventData& e) override;

 private:
  float Clamp(float v) const;
  void SetFromPointer(Vector2 screen);
  float value_ = 0;
};

enum class MovementType { kUnrestricted, kElastic, kClamped };

// A viewport showing part of a bigger content rectangle, moved by dragging and the wheel.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // unset: the scroll view's own rectangle
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::kElastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second
  float scrollSensitivity = 40;     // canvas units per wheel notch
  Event<Vector2> onValueChanged;

  Vector2 velocity;  // canvas units per second
  // 0..1 each way: (0, 0) shows the content's lower left, (0, 1) its top.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  void StopMovement() { velocity = {}; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // How far the content lies outside where it may be, in canvas units (0 when inside).
  Vector2 Overshoot(Vector2 extraMove = {});
  void Move(Vector2 delta);
  bool dragging_ = false;
  Vector2 dragStartPointer_, dragStartContent_;
  Vector2 lastPosition_;
};

// A panel over everything else that takes every click while open (a dim backdrop covers the screen).
class ModalPanel : public Component {
 public:
  // Shows it above its siblings.
  void Show();
  void Hide();
  bool isOpen() const;
  Event<> onClosed;
};

}  // namespace velorand::ui
