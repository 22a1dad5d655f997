// Timed routines: C++20 coroutines owned by a component and resumed by the world's frame loop.
//
//   Routine Blink() {
//     while (true) { lamp->SetActive(!lamp->activeSelf()); co_await Seconds(0.5f); }
//   }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait, like a function call. Waits: Seconds (game time,
// never ends at time scale 0), SecondsRealtime, NextFrame, EndOfFrame (after rendering),
// NextPhysicsStep and Until(predicate). `co_await OtherRoutine()` runs a nested routine to its end.
// A routine stops when its owner's object is deactivated or destroyed, or by StopRoutine(handle).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace velorand {

class Component;
class World;

namespace routine_detail {

enum class Wait { kNone, kSeconds, kSecondsRealtime, kNextFrame, kEndOfFrame, kPhysicsStep, kUntil };

// One running routine as the world schedules it: the innermost suspended coroutine and what it waits for.
struct Task {
  long id = 0;
  World* world = nullptr;  // the owner's world, whose clock times the waits
  Component* owner = nullptr;
  std::shared_ptr<bool> ownerAlive;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  // the coroutine to resume (the innermost nested routine)
  Wait wait = Wait::kNone;
  double resumeAt = 0;
  long suspendFrame = 0;
  std::function<bool()> until;
  std::exception_ptr error;
  bool finished = false;
  bool stopped = false;
  bool running = false;
  bool isInvoke = false;
  // True until the task ends in any way (finished, failed, stopped, its owner gone); handles read it.
  std::shared_ptr<bool> live = std::make_shared<bool>(true);
};

}  // namespace routine_detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    routine_detail::Task* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation && !p.task->error) return p.continuation;
        p.task->finished = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { task->error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = other.handle_;
      other.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Nested routine: starts it now and resumes the caller when it has finished.
  auto operator co_await() noexcept {
    struct Awaiter {
      Handle child;
      bool await_ready() noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        child.promise().task = parent.promise().task;
        child.promise().continuation = parent;
        parent.promise().task->leaf = child;
        return child;
      }
      void await_resume() noexcept {}
    };
    return Awaiter{handle_};
  }

  // Hands the coroutine to the scheduler, which destroys it when the task ends.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace routine_detail {

// The common part of every wait: record what the task waits for; the world resumes it.
struct WaitAwaiter {
  Wait wait;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() noexcept {}
};

}  // namespace routine_detail

inline routine_detail::WaitAwaiter Seconds(float seconds) {
  return {routine_detail::Wait::kSeconds, seconds, {}};
}
inline routine_detail::WaitAwaiter SecondsRealtime(float seconds) {
  return {routine_detail::Wait::kSecondsRealtime, seconds, {}};
}
inline routine_detail::WaitAwaiter NextFrame() {
  return {routine_detail::Wait::kNextFrame, 0, {}};
}
inline routine_detail::WaitAwaiter EndOfFrame() {
  return {routine_detail::Wait::kEndOfFrame, 0, {}};
}
inline routine_detail::WaitAwaiter NextPhysicsStep() {
  return {routine_detail::Wait::kPhysicsStep, 0, {}};
}
inline routine_detail::WaitAwaiter Until(std::function<bool()> predicate) {
  return {routine_detail::Wait::kUntil, 0, std::move(predicate)};
}

// Identifies a started routine so it can be stopped. Reads empty once the routine has ended: run to
// its end, thrown, been stopped, or stopped with its owner's deactivation or destroy.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(long id, std::shared_ptr<const bool> live) : id_(id), live_(std::move(live)) {}
  long id() const { return id_; }
  explicit operator bool() const { return id_ != 0 && live_ && *live_; }

 private:
  long id_ = 0;
  std::shared_ptr<const bool> live_;
};

}  // namespace velorand
