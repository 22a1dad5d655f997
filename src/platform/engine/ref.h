// Weak references to objects and components. Cars, pedestrians and UI panels are destroyed while other
// components still point at them; a Ref reads as empty once its target is destroyed, so a stored
// reference can never dangle.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace velorand {

// Shared "still alive" flag of one object or component. The owner clears it when it is destroyed.
class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<bool>(true)) {}
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;
  ~LifeToken() { *alive_ = false; }

  void End() { *alive_ = false; }
  bool alive() const { return *alive_; }
  const std::shared_ptr<bool>& flag() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) alive_ = target->lifeToken().flag();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.get()) {
    if (target_) alive_ = target_->lifeToken().flag();
  }

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() {
    target_ = nullptr;
    alive_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace velorand
