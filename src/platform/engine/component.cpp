/*
 * Connects a component to its owner and world: state changes and routines are passed to the world,
 * which is reached through the owning object. Delayed calls are coroutines started with an invoke
 * mark. The owner pointer starts null, so none of this works from a component's constructor.
 */
#include "platform/engine/component.h"

#include "platform/engine/world.h"

namespace velorand {

Transform& Component::transform() const {
  return owner_->transform();
}
World& Component::world() const {
  return owner_->world();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already updated when the world is told, and setting the same value again tells it
  // nothing.
  world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle) world().StopRoutine(handle.id());
}

void Component::StopAllRoutines() {
  world().StopRoutinesOf(*this);
}

namespace {

// `fn` is taken by value so that the coroutine frame keeps it alive across the wait.
Routine InvokeAfter(std::function<void()> fn, float delay) {
  co_await Seconds(delay);
  fn();
}

Routine InvokeEvery(std::function<void()> fn, float delay, float every) {
  co_await Seconds(delay);
  while (true) {
    fn();
    // With delay 2 and every 5, calls are due at about 2, 7 and 12 seconds.
    co_await Seconds(every);
  }
}

}  // namespace

void Component::Invoke(std::function<void()> fn, float delay) {
  world().StartRoutine(*this, InvokeAfter(std::move(fn), delay), /*isInvoke=*/true);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float every) {
  world().StartRoutine(*this, InvokeEvery(std::move(fn), delay, every), /*isInvoke=*/true);
}

void Component::CancelInvoke() {
  // Routines begun with StartRoutine keep running.
  world().StopRoutinesOf(*this, /*invokesOnly=*/true);
}

bool Component::IsInvoking() const {
  return world().HasInvokes(*this);
}

}  // namespace velorand
