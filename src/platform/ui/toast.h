// Toasts: a short message near the bottom of the screen for about two seconds (short) or three and a
// half (long), one after another, over every other interface. They run on real time, so they also show
// while the game is paused.
#pragma once

#include <deque>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::ui {

class Label;

enum class ToastLength { kShort, kLong };

class Toast {
 public:
  static constexpr float kShortSeconds = 2.0f;
  static constexpr float kLongSeconds = 3.5f;
  // Queues a message (logical-order text, drawn right to left) in the current world.
  static void Show(std::string text, ToastLength length = ToastLength::kShort);
  // The message on screen now; empty when none.
  static std::string Showing();
};

// Shows the queued toasts; made by the first Toast::Show and kept across scene changes.
class ToastPresenter : public Component {
 public:
  ToastPresenter();
  ~ToastPresenter() override;
  void Enqueue(std::string text, float seconds);
  const std::string& showing() const { return showing_; }
  void Update() override;

 private:
  void Step(float dt);
  struct Item {
    std::string text;
    float seconds;
  };
  std::deque<Item> queue_;
  std::string showing_;
  float shownFor_ = 0, showFor_ = 0;
  Ref<GameObject> bubble_;
  Ref<Label> label_;
  friend class Toast;
};

}  // namespace velorand::ui
