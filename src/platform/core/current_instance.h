// "The current one" of a kind of object that is made and destroyed in nested scopes: the world game
// code talks to, the open preference store. Each instance links itself in on construction and out on
// destruction, in any order: when an older instance dies first, the newer ones skip it, so the
// current one never points at freed memory.
#pragma once

namespace velorand {

template <class T>
class CurrentInstance {
 public:
  explicit CurrentInstance(T& self) : self_(&self), previous_(Top()) { Top() = this; }
  CurrentInstance(const CurrentInstance&) = delete;
  CurrentInstance& operator=(const CurrentInstance&) = delete;
  ~CurrentInstance() {
    if (Top() == this) {
      Top() = previous_;
      return;
    }
    for (CurrentInstance* link = Top(); link; link = link->previous_)
      if (link->previous_ == this) {
        link->previous_ = previous_;
        return;
      }
  }

  // The most recently made instance still alive, or null.
  static T* current() { return Top() ? Top()->self_ : nullptr; }

 private:
  static CurrentInstance*& Top() {
    static CurrentInstance* top = nullptr;
    return top;
  }

  T* self_;
  CurrentInstance* previous_;
};

}  // namespace velorand
