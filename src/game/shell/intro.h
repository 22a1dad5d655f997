// The intro: the game's title fades in and grows; after 4 s the intro stops and loads "Loading"
// directly (without the loading screen, which does not exist yet).
#pragma once

#include "platform/engine/world.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

class IntroAnimation : public Component {
 public:
  static constexpr float kSeconds = 4;
  Ref<ui::Graphic> Title;
  Ref<ui::Graphic> Subtitle;

  void Start() override { StartRoutine(Play()); }
  void Update() override;

 private:
  Routine Play();
  bool playing_ = true;
  float elapsed_ = 0;
};

}  // namespace velorand::game
