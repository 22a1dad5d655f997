/*
 * Update fades and grows the titles from its own elapsed time while the Play routine waits
 * kSeconds, then clears playing_ to stop Update and loads the next scene.
 */
#include "game/shell/intro.h"

#include "platform/core/mathf.h"

namespace velorand::game {

void IntroAnimation::Update() {
  if (!playing_) return;
  elapsed_ += Time::deltaTime();
  float fade = mathf::Clamp01(elapsed_ / 1.2f);
  if (Title) Title->color.a = fade;
  if (Subtitle) Subtitle->color.a = mathf::Clamp01((elapsed_ - 1.0f) / 1.2f);
  if (Title) {
    float grow = 0.9f + 0.1f * mathf::Clamp01(elapsed_ / kSeconds);
    Title->transform().SetLocalScale({grow, grow, 1});
  }
}

Routine IntroAnimation::Play() {
  co_await Seconds(kSeconds);
  playing_ = false;
  world().scenes().LoadScene("Loading");
}

}  // namespace velorand::game
