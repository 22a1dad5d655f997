// Frame rate and view distance: the frame counter in the lower right corner, the screen's native
// resolution recorded on the first run, and a camera's view distance from the "CameraFar" setting.
#pragma once

#include <string>

#include "platform/engine/routine.h"
#include "platform/ui/immediate_gui.h"

namespace velorand::game {

class FPS_GUI : public ui::GuiBehaviour {
 public:
  static constexpr const char* kPaused = "::PAUSE";

  std::string label;
  float count = 0;

  void Start() override;
  void OnGUI() override;

  // "FPS : 60": the rate rounded to the nearest whole number, halves to the even one.
  static std::string FrameRateText(float framesPerSecond);

 private:
  Routine Measure();
};

// Stores the screen's size under "screenresolutionWid" and "screenresolutionHi" (plain entries)
// once, on the first run: later runs keep the first figures whatever the screen is then.
class PixelQualityScale : public Component {
 public:
  void Start() override;
};

// The camera on the same object draws as far as "CameraFar" says (150, 250 or 500 m). The city puts
// it on both the driving and the on-foot camera.
class TpsCameraViewSetting : public Component {
 public:
  void Start() override;
};

}  // namespace velorand::game
