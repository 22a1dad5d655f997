/*
 * Keeps one modal on screen and queues the rest. The work hangs on activation: OnEnable either
 * joins the open list or queues the modal and hides it again, and OnDisable takes a closed modal
 * off the list and activates the first one waiting. Both lists hold Refs that can become empty, so
 * Prune clears those before decisions are made.
 */
#include "platform/ui/modal.h"

#include <algorithm>

#include "platform/ui/ui_system.h"

namespace velorand::ui {

void ModalStack::Prune() {
  auto empty = [](const Ref<Modal>& m) { return !m; };
  open_.erase(std::remove_if(open_.begin(), open_.end(), empty), open_.end());
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), empty), waiting_.end());
}

Modal* ModalStack::open() const {
  // Searches from the newest entry and skips emptied references.
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if (*it) return it->get();
  return nullptr;
}

bool ModalStack::waiting(const Modal& m) const {
  return std::any_of(waiting_.begin(), waiting_.end(), [&](const Ref<Modal>& w) { return w.get() == &m; });
}

void ModalStack::Withdraw(const Modal& m) {
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                [&](const Ref<Modal>& w) { return !w || w.get() == &m; }),
                 waiting_.end());
}

void Modal::OnEnable() {
  ModalStack& stack = world().System<ModalStack>();
  stack.Prune();
  Modal* current = stack.open();
  // opening_ lets a modal the stack is activating pass this check instead of being queued again.
  if (current && current != this && !opening_) {
    // Another panel has the screen: wait for it, hidden.
    if (!stack.waiting(*this)) stack.waiting_.emplace_back(this);
    // The OnDisable this leads to finds no entry in the open list and returns, so the queue does
    // not advance.
    gameObject().SetActive(false);
    return;
  }
  opening_ = false;
  stack.Withdraw(*this);
  if (current != this) stack.open_.emplace_back(this);
  transform().SetAsLastSibling();  // drawn over, and hit before, everything beside it
}

void Modal::OnDisable() {
  ModalStack& stack = world().System<ModalStack>();
  auto& open = stack.open_;
  auto it = std::find_if(open.begin(), open.end(), [&](const Ref<Modal>& m) { return m.get() == this; });
  if (it == open.end()) return;  // it was only waiting
  open.erase(it);
  stack.Prune();
  if (!stack.open() && !stack.waiting_.empty()) {
    Ref<Modal> next = stack.waiting_.front();
    // Taken off the queue and marked before activation, because SetActive leads into OnEnable,
    // which reads both.
    stack.waiting_.erase(stack.waiting_.begin());
    next->opening_ = true;
    next->gameObject().SetActive(true);
  }
}

void Modal::OnDestroy() {
  // A modal destroyed while waiting must also leave the queue.
  if (auto* stack = world().FindSystem<ModalStack>()) stack->Withdraw(*this);
}

void ModalBackdrop::Paint(UiPainter& painter, const Rect&, float alpha) {
  // Covers the screen whatever the object's own rectangle is.
  Vector2 screen = painter.system().screenSize();
  Image::Paint(painter, {0, 0, screen.x, screen.y}, alpha);
}

bool AnyModalOpen() {
  return OpenModal() != nullptr;
}

GameObject* OpenModal() {
  if (!World::HasCurrent()) return nullptr;
  auto* stack = World::Current().FindSystem<ModalStack>();
  Modal* m = stack ? stack->open() : nullptr;
  return m && m->gameObject().activeInHierarchy() ? &m->gameObject() : nullptr;
}

}  // namespace velorand::ui
