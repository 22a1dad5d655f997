// The notice that the player's progress cannot be saved: a small banner at the top of every scene,
// shown for as long as the save cannot be written (a full disk, a read-only or unreadable save, a
// commit that keeps failing) and hidden again once a commit gets through.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::game {

class SaveNotice : public Component {
 public:
  // «Saving is not possible: the game's progress is not saved».
  static constexpr std::string_view kText =
      "ذخیره‌سازی ممکن نیست: پیشرفت بازی ذخیره نمی‌شود";

  // The world's notice, made on first use on its own canvas that survives scene changes.
  static SaveNotice& Install(World& world);

  bool showing() const;
  void Update() override;

 private:
  void Build();
  Ref<GameObject> banner_;
};

}  // namespace velorand::game
