// A list of listeners called in the order they were added (button clicks, slider changes, ...).
//
//   ListenerHandle h = button.onClick.AddListener([] { ... });   // lives as long as the event
//   button.onClick.AddListener(*this, [this] { Close(); });       // skipped once *this is destroyed
//   button.onClick.RemoveListener(h);
//
// An event usually outlives the component that listens to it (a button in a panel that stays while
// cars and panels come and go), so a listener that uses a component or an object is bound to it as
// its owner: once the owner reads empty the listener is skipped and later dropped, and never runs
// against freed memory.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velorand {

// Identifies one added listener, so that exactly that one can be removed again.
class ListenerHandle {
 public:
  ListenerHandle() = default;
  explicit ListenerHandle(long id) : id_(id) {}
  long id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  long id_ = 0;
};

namespace event_detail {
// Logs an exception thrown by a listener; the other listeners still run.
void ReportListenerException(std::exception_ptr error);
long NextListenerId();
}  // namespace event_detail

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerHandle AddListener(Listener listener) { return Add(std::move(listener), nullptr); }
  // Bound to an owner (anything with a lifeToken(): a component, an object, a transform).
  template <class Owner>
  ListenerHandle AddListener(const Owner& owner, Listener listener) {
    return Add(std::move(listener), owner.lifeToken().flag());
  }
  void RemoveListener(ListenerHandle handle) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.id == handle.id(); });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  // Listeners that would run now (those of destroyed owners do not count).
  size_t listenerCount() const {
    size_t n = 0;
    for (const Entry& e : listeners_)
      n += e.live() ? 1 : 0;
    return n;
  }

  // Listeners added or removed while the event runs take effect from its next invocation. A listener
  // that throws is logged and stops only itself.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (const Entry& e : snapshot) {
      if (!e.live()) continue;
      try {
        e.call(args...);
      } catch (...) {
        event_detail::ReportListenerException(std::current_exception());
      }
    }
  }

 private:
  struct Entry {
    long id;
    Listener call;
    std::shared_ptr<bool> ownerAlive;  // null: not bound to an owner
    bool live() const { return !ownerAlive || *ownerAlive; }
  };

  ListenerHandle Add(Listener listener, std::shared_ptr<bool> ownerAlive) {
    std::erase_if(listeners_, [](const Entry& e) { return !e.live(); });
    long id = event_detail::NextListenerId();
    listeners_.push_back({id, std::move(listener), std::move(ownerAlive)});
    return ListenerHandle(id);
  }

  std::vector<Entry> listeners_;
};

}  // namespace velorand
