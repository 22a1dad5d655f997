// Feeds SDL's keyboard, mouse, wheel, touch and game-controller events into Input's state. Keys keep
// SDL's names ("W", "Left Shift"); gamepad buttons become keys "Gamepad A", "Gamepad RT", ...; the
// sticks and triggers drive the named axes (left stick: Horizontal and Vertical, right trigger
// forward and left trigger back on Vertical, right stick: Mouse X and Mouse Y).
#pragma once

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace velorand::input {

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // `windowHeight` is in SDL's window units; `pixelScale` turns them into drawable pixels.
  void Handle(const SDL_Event& event, int windowWidth, int windowHeight, float pixelScale);

 private:
  void UpdateStickAxes();
  std::map<int, _SDL_GameController*> controllers_;
  float leftX_ = 0, leftY_ = 0, rightX_ = 0, rightY_ = 0, leftTrigger_ = 0, rightTrigger_ = 0;
  bool controllerSystem_ = false;
};

}  // namespace velorand::input
