// A list of listeners called in the order they were added (button clicks, slider changes, ...).
#pragma once

#include <functional>
#include <vector>

namespace velorand {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Listeners added or removed while the event runs take effect from its next invocation.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& listener : snapshot)
      listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace velorand
