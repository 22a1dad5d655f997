// Pointer events for the interface. Each frame the event system reads the mouse (and real touches) from
// Input and sends enter, exit, down, up, click, drag and scroll events to the widget under the pointer:
// the top-most graphic that takes the pointer (active, raycast target, not clipped away, not under a
// group that lets the pointer through), or the nearest parent of it that handles the event. Hidden
// objects never get events. A widget that cannot be used (not interactable) still catches the pointer
// but does nothing, as a dimmed control should.
//
// Tests drive it directly: PointerDown/Move/Up and Click at screen points, with no input device.
#pragma once

#include <map>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace velorand::ui {

class Graphic;

// One pointer event. Positions and deltas are screen pixels, lower left origin.
struct PointerEventData {
  int pointerId = -1;  // -1: the mouse; touches by their finger number
  Vector2 position;
  Vector2 delta;          // movement since the previous event of this pointer
  Vector2 pressPosition;  // where the current press began
  Vector2 scrollDelta;    // wheel notches (y up)
  bool dragging = false;
  GameObject* pointerPress = nullptr;  // the object that took the press (valid during the call only)
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

// Pointer events as plain events, for scene builders that wire behaviour to an object without a
// widget of its own (touch fields, hold-to-use buttons).
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  Event<PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;
  void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

struct RaycastHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
};

class EventSystem : public WorldSystem {
 public:
  explicit EventSystem(World& world);

  // The current world's event system, if its scene has an interface.
  static EventSystem* current();

  // Pixels a pressed pointer must travel before a drag begins (a small wobble is still a click).
  float dragThreshold = 10;
  // When false, BeginFrame does not read Input (tests feed pointers themselves).
  bool readInput = true;

  void PointerDown(Vector2 screen, int pointerId = -1);
  void PointerMove(Vector2 screen, int pointerId = -1);
  void PointerUp(Vector2 screen, int pointerId = -1);
  // Down and up at one point.
  void Click(Vector2 screen, int pointerId = -1);
  // Down at `from`, moves in `steps` to `to`, up.
  void Drag(Vector2 from, Vector2 to, int steps = 8, int pointerId = -1);
  void Scroll(Vector2 screen, Vector2 notches);

  // The top-most graphic that takes the pointer at a screen point (with an up-to-date layout).
  RaycastHit Raycast(Vector2 screen);
  // Whether the mouse, or any pointer currently down, is over the interface.
  bool IsPointerOverGameObject(int pointerId = -1);
  bool IsPointerOverUI(Vector2 screen) { return Raycast(screen).object != nullptr; }

  void BeginFrame(World& world) override;

 private:
  struct Pointer {
    Vector2 position, pressPosition;
    bool down = false, dragging = false, eligibleForClick = false, known = false;
    Ref<GameObject> press, drag, hover;
  };
  Pointer& PointerFor(int id);
  PointerEventData Data(const Pointer& p, int id) const;
  void UpdateHover(Pointer& p, int id, GameObject* hit);

  World& world_;
  std::map<int, Pointer> pointers_;
  bool layoutFresh_ = false;
};

// Whether the pointer or any touch is over the interface (false when the scene has none).
bool IsPointerOverUI();

}  // namespace velorand::ui
