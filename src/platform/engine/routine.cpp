// The world's side of timed routines: starting, resuming by wait kind, stopping and cleaning up.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/world.h"

namespace velorand {

using routine_detail::Task;
using routine_detail::Wait;

void routine_detail::WaitAwaiter::await_suspend(Routine::Handle h) {
  Task& task = *h.promise().task;
  // In a nested routine h is the inner coroutine, so Resume continues there and not at the root.
  task.leaf = h;
  task.world->RecordWait(task, *this);
}

void World::RecordWait(Task& task, const routine_detail::WaitAwaiter& wait) {
  task.wait = wait.wait;
  // Frame-based waits need a later frame than this one, so even Seconds(0) waits at least one
  // frame.
  task.suspendFrame = clock_.frameCount;
  task.until = wait.until;
  // The deadline is absolute: Seconds(0.5f) at time 10 is due once time reaches 10.5.
  if (wait.wait == Wait::kSeconds) task.resumeAt = clock_.time + wait.seconds;
  if (wait.wait == Wait::kSecondsRealtime) task.resumeAt = clock_.unscaledTime + wait.seconds;
}

RoutineHandle World::StartRoutine(Component& owner, Routine routine, bool isInvoke) {
  if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
    log::Warning("Routine not started: \"" + owner.gameObject().name + "\" is inactive");
    return {};
  }
  auto task = std::make_unique<Task>();
  Task& t = *task;
  t.id = nextTaskId_++;
  t.world = this;
  t.owner = &owner;
  owner.startedRoutines_ = true;
  t.ownerAlive = owner.lifeToken().flag();
  t.isInvoke = isInvoke;
  Routine::Handle handle = routine.Release();
  // Must be set before the first resume, since the awaiters and the exception handler reach the
  // task through the promise.
  handle.promise().task = &t;
  t.root = t.leaf = handle;
  // The task lives on the heap, so t stays valid if the routine's first run starts others and
  // tasks_ grows.
  tasks_.push_back(std::move(task));
  RoutineHandle started(t.id, t.live);
  Resume(t);  // runs synchronously to its first wait
  return started;
}

// Only marks the task; its frame stays until PruneRoutines, so a routine can stop itself while it
// is running.
void World::EndTask(Task& task) {
  task.stopped = true;
  *task.live = false;
}

void World::Resume(Task& task) {
  task.running = true;
  task.wait = Wait::kNone;
  task.leaf.resume();
  task.running = false;
  if (task.finished) *task.live = false;
  // An exception in a nested routine ends the whole task: the final awaiter does not continue the
  // parent once error is set.
  if (task.error) {
    task.finished = true;
    *task.live = false;
    // The routine may have destroyed its own owner before throwing, and then the owner pointer
    // must not be used.
    if (*task.ownerAlive) {
      ReportException(*task.owner, "routine", task.error);
    } else {
      log::Error("Exception in a routine of a destroyed component");
    }
    task.error = nullptr;
  }
}

void World::ResumeRoutines(Wait phase) {
  // Decide first which tasks are due, so a task that waits again during this pass is not resumed twice.
  std::vector<long> due;
  const Clock& k = clock_;
  for (auto& task : tasks_) {
    Task& t = *task;
    if (t.finished || t.stopped || t.running || !*t.ownerAlive) continue;
    bool ready = false;
    switch (t.wait) {
      case Wait::kSeconds:
        ready = phase == Wait::kNextFrame && k.frameCount > t.suspendFrame && k.time >= t.resumeAt;
        break;
      case Wait::kSecondsRealtime:
        ready = phase == Wait::kNextFrame && k.frameCount > t.suspendFrame && k.unscaledTime >= t.resumeAt;
        break;
      case Wait::kNextFrame:
        ready = phase == Wait::kNextFrame && k.frameCount > t.suspendFrame;
        break;
      case Wait::kUntil:
        // Only a candidate so far; the predicate runs in the second pass, where it may start
        // routines without upsetting this loop.
        ready = phase == Wait::kNextFrame && k.frameCount > t.suspendFrame;
        break;
      case Wait::kEndOfFrame:
        ready = phase == Wait::kEndOfFrame;
        break;
      case Wait::kPhysicsStep:
        ready = phase == Wait::kPhysicsStep;
        break;
      case Wait::kNone:
        break;
    }
    if (ready) due.push_back(t.id);
  }
  for (long id : due) {
    // Looked up by id each time, because an earlier resume may have added tasks and invalidated
    // iterators.
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](auto& t) { return t->id == id; });
    if (it == tasks_.end()) continue;
    Task& t = **it;
    if (t.finished || t.stopped || !*t.ownerAlive) continue;
    if (t.wait == Wait::kUntil) {
      bool met = false;
      // Stays true unless the predicate returns, which tells a throw from a plain false.
      bool threw = true;
      SafeCall(*t.owner, "routine's Until condition", [&] {
        met = t.until();
        threw = false;
      });
      if (threw) {
        EndTask(t);  // as when the routine's body throws: logged once, and the routine ends
        continue;
      }
      if (!met) continue;
    }
    Resume(t);
  }
}

void World::PruneRoutines() {
  std::vector<std::unique_ptr<Task>> ended;
  for (auto& task : tasks_)
    if (!task->running && (task->finished || task->stopped || !*task->ownerAlive)) {
      *task->live = false;
      // Moved out first, so destructors in the frames run after tasks_ is no longer being walked.
      ended.push_back(std::move(task));
    }
  if (ended.empty()) return;
  std::erase(tasks_, nullptr);
  // Destroying the root frame destroys the nested routines it holds.
  for (auto& task : ended)
    task->root.destroy();
}

void World::StopRoutine(long id) {
  for (auto& task : tasks_)
    if (task->id == id) EndTask(*task);
}

void World::StopRoutinesOf(const Component& owner, bool invokesOnly) {
  // The flag is set in StartRoutine and spares a scan for owners that never started one.
  if (!owner.startedRoutines_) return;
  for (auto& task : tasks_)
    if (task->owner == &owner && (!invokesOnly || task->isInvoke)) EndTask(*task);
}

bool World::HasInvokes(const Component& owner) const {
  if (!owner.startedRoutines_) return false;
  return std::any_of(tasks_.begin(), tasks_.end(), [&](auto& t) {
    return t->owner == &owner && t->isInvoke && !t->finished && !t->stopped;
  });
}

}  // namespace velorand
