// The stand-in network's video: a full-screen panel of our own drawing with an animated card, a
// jingle and a countdown; the close button appears when the countdown ends. It goes through the
// interface's modal queue, so it is the one panel on screen and driving input leaves the car alone.
// The countdown runs on the unscaled clock: game time stands still while it shows.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace velorand::ads {

class AdVideoPanel : public Component {
 public:
  Ref<ui::Image> Card;
  Ref<ui::Label> Countdown;
  Ref<ui::Image> Progress;  // the video's progress bar, filling from the right
  Ref<ui::Button> CloseButton;
  float remaining = 0;  // seconds of video left
  float length = 0;     // seconds of the whole video
  std::function<void()> closed;

  // Shows the panel (built on first use, kept across scene changes) for `seconds` of video.
  static AdVideoPanel& Open(World& world, float seconds, std::function<void()> closed);

  void Update() override;
  void Close();

 private:
  float shownFor_ = 0;
};

// "۱۲" for 12: the countdown speaks Persian digits.
std::string PersianDigits(int value);

}  // namespace velorand::ads
