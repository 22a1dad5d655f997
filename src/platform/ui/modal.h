// Panels that take the screen one at a time. A `Modal` on a panel object keeps a world-wide order:
// shown while another modal is open, it waits hidden and opens when the ones before it have closed.
// While any modal is open, game input that is not the interface's (driving, shortcuts) should leave
// the scene alone: ask AnyModalOpen.
#pragma once

#include <vector>

#include "platform/engine/world.h"
#include "platform/ui/graphic.h"

namespace velorand::ui {

class Modal;

// The open modal and the ones waiting for it, in the order they were shown.
class ModalStack : public WorldSystem {
 public:
  explicit ModalStack(World&) {}
  Modal* open() const;
  bool waiting(const Modal& m) const;
  // Drops a waiting modal (its owner no longer wants it shown).
  void Withdraw(const Modal& m);

 private:
  friend class Modal;
  std::vector<Ref<Modal>> open_, waiting_;
  void Prune();
};

class Modal : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool opening_ = false;  // set while a waiting modal is being opened by the stack
};

// A dim cover of the whole screen, drawn and hit wherever its object is: put it on a modal panel's
// object before the panel's own image, and clicks that miss the panel stop at it.
class ModalBackdrop : public Image {
 public:
  using Image::Image;
  void Paint(UiPainter& painter, const Rect& screenRect, float alpha) override;
  bool HitTest(Vector2, const Rect&) const override { return true; }
};

// True while a modal panel is open in the current world.
bool AnyModalOpen();
// The open modal's object, or null.
GameObject* OpenModal();

}  // namespace velorand::ui
