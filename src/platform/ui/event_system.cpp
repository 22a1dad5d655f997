/*
 * Turns mouse and touch input, or direct calls, into enter, exit, press, drag, click and scroll
 * events for interface objects. Each pointer id has its own state, with -1 for the mouse: a press
 * records its targets, moves update hover and drags, and a release settles the click and clears
 * the targets. Targets are found by a raycast followed by a climb to the nearest ancestor with a
 * suitable handler. Raycasts share one layout until a pointer call or a new frame marks it stale.
 */
#include "platform/ui/event_system.h"

#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace velorand::ui {

namespace {

// The nearest object from `start` up that has an enabled component handling H.
template <class H>
GameObject* HandlerOf(GameObject* start) {
  for (GameObject* o = start; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    // An inactive object is passed over, but the climb goes on to its parents.
    if (!o->activeInHierarchy()) continue;
    // The handler interfaces are separate from Component, so a cross-cast is needed to reach the
    // enabled flag.
    for (H* h : o->GetComponents<H>())
      if (auto* c = dynamic_cast<Component*>(h); c && c->enabled()) return o;
  }
  return nullptr;
}

// Calls `f` on every enabled handler of H on `o`; false when it has none.
template <class H, class F>
bool Send(GameObject* o, F&& f) {
  // Checked again here because a stored target may have been switched off since it was found.
  if (!o || !o->activeInHierarchy()) return false;
  bool any = false;
  for (H* h : o->GetComponents<H>()) {
    auto* c = dynamic_cast<Component*>(h);
    if (!c || !c->enabled()) continue;
    any = true;
    o->world().SafeCall(*c, "pointer event", [&] { f(*h); });
  }
  return any;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

EventSystem* EventSystem::current() {
  return World::HasCurrent() ? World::Current().FindSystem<EventSystem>() : nullptr;
}

bool IsPointerOverUI() {
  EventSystem* es = EventSystem::current();
  return es && es->IsPointerOverGameObject();
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
  return pointers_[id];
}

// A snapshot: handlers see the state at the moment it was taken, even if the pointer changes
// later. Movement and scroll amounts are left for the caller to fill in.
PointerEventData EventSystem::Data(const Pointer& p, int id) const {
  PointerEventData e;
  e.pointerId = id;
  e.position = p.position;
  e.pressPosition = p.pressPosition;
  e.dragging = p.dragging;
  e.pointerPress = p.press.get();
  return e;
}

RaycastHit EventSystem::Raycast(Vector2 screen) {
  UiSystem& ui = world_.System<UiSystem>();
  // Laying out everything is costly, so several raycasts within one pointer call reuse the result.
  if (!layoutFresh_) {
    ui.LayoutAll();
    layoutFresh_ = true;
  }
  return ui.Raycast(screen);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  // -1 asks about any pointer: pressed fingers first, then the mouse. Until a mouse event has been
  // seen, its position comes straight from the input state. Other ids that are not tracked give
  // false.
  if (pointerId == -1) {
    for (auto& [id, p] : pointers_)
      if (id != -1 && p.down && Raycast(p.position).object) return true;
    auto it = pointers_.find(-1);
    Vector2 at =
        it != pointers_.end() && it->second.known ? it->second.position : Input::State().mousePosition();
    return Raycast(at).object != nullptr;
  }
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && Raycast(it->second.position).object != nullptr;
}

// Compares the objects that handle hover, not the raw hits, so moving between two children of one
// button sends nothing. Exit goes out before enter, and a null hit only leaves.
void EventSystem::UpdateHover(Pointer& p, int id, GameObject* hit) {
  GameObject* enter = HandlerOf<IPointerEnterHandler>(hit);
  if (enter == p.hover.get()) return;
  PointerEventData e = Data(p, id);
  if (GameObject* old = p.hover.get()) Send<IPointerExitHandler>(old, [&](auto& h) { h.OnPointerExit(e); });
  p.hover = enter;
  if (enter) Send<IPointerEnterHandler>(enter, [&](auto& h) { h.OnPointerEnter(e); });
}

void EventSystem::PointerDown(Vector2 screen, int pointerId) {
  layoutFresh_ = false;
  Pointer& p = PointerFor(pointerId);
  if (p.down) PointerUp(p.position, pointerId);
  p.known = true;
  p.position = p.pressPosition = screen;
  p.down = true;
  p.dragging = false;
  p.eligibleForClick = true;
  GameObject* hit = Raycast(screen).object;
  // Hover is settled first, so an object receives its enter before its press.
  UpdateHover(p, pointerId, hit);
  PointerEventData e = Data(p, pointerId);
  GameObject* press = HandlerOf<IPointerDownHandler>(hit);
  // Without a press handler the click handler takes the press, so a plain clickable still clicks.
  GameObject* click = HandlerOf<IPointerClickHandler>(hit);
  if (press) Send<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(e); });
  p.press = press ? press : click;
  // Found separately from the press target: on a button inside a scrolling list, the button can
  // take the press while the list stands by for a drag.
  p.drag = HandlerOf<IDragHandler>(hit);
}

void EventSystem::PointerMove(Vector2 screen, int pointerId) {
  layoutFresh_ = false;
  Pointer& p = PointerFor(pointerId);
  // The first sighting of a pointer has no earlier position, so its movement counts as zero.
  Vector2 delta = p.known ? screen - p.position : Vector2{};
  p.known = true;
  p.position = screen;
  // A mouse hovers without a button held; a finger does so only while it is down.
  if (pointerId == -1 || p.down) UpdateHover(p, pointerId, Raycast(screen).object);
  if (!p.down || !p.drag) return;
  PointerEventData e = Data(p, pointerId);
  e.delta = delta;
  // Measured from the press position, not the last step, so slow movement adds up. If one object
  // takes both press and drag, its press survives and a release over it still clicks.
  if (!p.dragging && Vector2::Distance(screen, p.pressPosition) >= dragThreshold) {
    p.dragging = e.dragging = true;
    Send<IBeginDragHandler>(p.drag.get(), [&](auto& h) { h.OnBeginDrag(e); });
    // A drag taken by another object (a list under a button) cancels the press: no click follows.
    if (p.press && p.press.get() != p.drag.get()) {
      // Taken before the press is cleared, so the event still names the pressed object.
      PointerEventData up = Data(p, pointerId);
      Send<IPointerUpHandler>(p.press.get(), [&](auto& h) { h.OnPointerUp(up); });
      p.press.reset();
      p.eligibleForClick = false;
    }
  }
  // Also runs in the call that began the drag, so the movement that crossed the threshold is
  // delivered too.
  if (p.dragging && (delta.x != 0 || delta.y != 0))
    Send<IDragHandler>(p.drag.get(), [&](auto& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(Vector2 screen, int pointerId) {
  layoutFresh_ = false;
  Pointer& p = PointerFor(pointerId);
  if (!p.down) return;
  // A release at a new place first counts as a move, so hover and any drag reach the final
  // position.
  if (!(screen == p.position)) PointerMove(screen, pointerId);
  PointerEventData e = Data(p, pointerId);
  GameObject* press = p.press.get();
  if (press) Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(e); });
  GameObject* click = HandlerOf<IPointerClickHandler>(Raycast(screen).object);
  // The click handler under the release point must be the very object that took the press, so
  // sliding off a button before letting go cancels the click.
  if (press && p.eligibleForClick && click == press)
    Send<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(e); });
  // Sent after the click; `e` was taken before the state is cleared, so it still reports dragging.
  if (p.dragging) Send<IEndDragHandler>(p.drag.get(), [&](auto& h) { h.OnEndDrag(e); });
  p.down = p.dragging = p.eligibleForClick = false;
  p.press.reset();
  p.drag.reset();
  if (pointerId != -1) {
    // A lifted finger hovers nothing.
    UpdateHover(p, pointerId, nullptr);
    // Must come after the hover update, which still uses this entry. The mouse keeps its entry,
    // and so its position, between presses.
    pointers_.erase(pointerId);
  }
}

void EventSystem::Click(Vector2 screen, int pointerId) {
  PointerDown(screen, pointerId);
  PointerUp(screen, pointerId);
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  PointerDown(from, pointerId);
  steps = std::max(1, steps);
  // Starts at 1 because the press already covers the start: from 0 to 100 in 4 steps, the moves
  // land on 25, 50, 75 and 100.
  for (int i = 1; i <= steps; ++i)
    PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps), pointerId);
  PointerUp(to, pointerId);
}

void EventSystem::Scroll(Vector2 screen, Vector2 notches) {
  // One object takes the scroll: the nearest with a handler, so an inner list wins over the one
  // around it.
  GameObject* target = HandlerOf<IScrollHandler>(Raycast(screen).object);
  if (!target) return;
  PointerEventData e;
  e.position = screen;
  e.scrollDelta = notches;
  Send<IScrollHandler>(target, [&](auto& h) { h.OnScroll(e); });
}

void EventSystem::BeginFrame(World&) {
  // The layout of the last frame may be stale: objects moved, appeared or hid since it was drawn.
  layoutFresh_ = false;
  // With input reading off, events come only from direct calls such as Click or Drag.
  if (!readInput) return;
  InputState& in = Input::State();
  Vector2 mouse = in.mousePosition();
  Pointer& m = PointerFor(-1);
  // The move goes before the buttons, so a press lands with hover up to date. Press is handled
  // before release, so both within one frame still make a click.
  if (!m.known || !(mouse == m.position)) PointerMove(mouse, -1);
  if (in.MouseButtonDown(0)) PointerDown(mouse, -1);
  if (in.MouseButtonUp(0)) PointerUp(mouse, -1);
  if (in.scroll() != 0) Scroll(mouse, {0, in.scroll()});
  for (const Touch& t : in.touches()) {
    if (t.emulated) continue;  // the mouse itself, already handled above
    switch (t.phase) {
      case TouchPhase::kBegan:
        PointerDown(t.position, t.fingerId);
        break;
      case TouchPhase::kMoved:
        PointerMove(t.position, t.fingerId);
        break;
      case TouchPhase::kEnded:
      case TouchPhase::kCanceled:
        PointerUp(t.position, t.fingerId);
        break;
      // Fingers in other phases, such as resting ones, send nothing.
      default:
        break;
    }
  }
}

}  // namespace velorand::ui
