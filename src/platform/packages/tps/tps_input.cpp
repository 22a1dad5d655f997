/*
 * Turns device state and on-screen controls into the logical values kept on the component. Poll
 * lets one refresh through per frame number, and Refresh then rewrites the button, move and look
 * values, so callers within a frame read the same ones. Screen controls are held as plain
 * components and asked for their ButtonSource or LookSource interface at each refresh. isMobile
 * picks the source for shoot and look, while move and the other buttons combine engine and screen
 * input.
 */
#include "platform/packages/tps/tps_input.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/bindings.h"
#include "platform/input/input.h"
#include "platform/packages/tps/joystick.h"
#include "platform/ui/event_system.h"

namespace velorand::tps {

namespace {

// A component that does not implement the interface yields null, which the callers treat as no
// button.
const ButtonSource* AsButton(const Ref<Component>& c) {
  return dynamic_cast<const ButtonSource*>(c.get());
}

const LookSource* AsLook(const Ref<Component>& c) {
  return dynamic_cast<const LookSource*>(c.get());
}

// The engine button or the on-screen one.
LogicalButton Either(std::string_view engineButton, const ButtonSource* screen) {
  LogicalButton b;
  b.down = Input::GetButtonDown(engineButton) || (screen && screen->pressedThisFrame());
  b.held = Input::GetButton(engineButton) || (screen && screen->held());
  b.up = Input::GetButtonUp(engineButton) || (screen && screen->releasedThisFrame());
  return b;
}

}  // namespace

void TpsInput::Poll() {
  long frame = Time::frameCount();
  if (frame == polledFrame_) return;
  // Marked before the HUD check, so a HUD shown later in the same frame first refreshes on the
  // next one.
  polledFrame_ = frame;
  if (hud && !hud->activeInHierarchy()) return;
  Refresh();
}

void TpsInput::Refresh() {
  if (isMobile) {
    const ButtonSource* s = AsButton(shootButton);
    shoot = s ? LogicalButton{s->held(), s->pressedThisFrame(), s->releasedThisFrame()} : LogicalButton{};
  } else if (ui::IsPointerOverUI() &&
             (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0))) {
    // A click on a button of the interface is not a shot: only the keys of "Fire1" count then.
    shoot = {};
    if (const input::ActionBinding* fire = input::Bindings::Current().Find("Fire1")) {
      std::vector<std::string> keys = fire->keys;
      keys.insert(keys.end(), fire->pad.begin(), fire->pad.end());
      for (const std::string& k : keys) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (k.rfind("mouse ", 0) == 0) continue;
        shoot.down = shoot.down || Input::GetKeyDown(k);
        shoot.held = shoot.held || Input::GetKey(k);
        shoot.up = shoot.up || Input::GetKeyUp(k);
      }
    }
  } else {
    shoot = Either("Fire1", nullptr);
  }
  jump = Either("Jump", AsButton(jumpButton));
  run = Either("Run", AsButton(runButton));
  roll = Either("Roll", AsButton(rollButton));
  crouch = Either("Crouch", AsButton(crouchButton));

  float stickX = joystick ? joystick->horizontal() : 0.0f;
  float stickY = joystick ? joystick->vertical() : 0.0f;
  // Keys and stick add up before the clamp: 1 and 0.5 give 1, while 1 and -1 cancel to 0.
  moveHorizontal = std::clamp(Input::GetAxis("Horizontal") + stickX, -1.0f, 1.0f);
  moveVertical = std::clamp(Input::GetAxis("Vertical") + stickY, -1.0f, 1.0f);

  if (isMobile) {
    const LookSource* a = AsLook(touchfield);
    const LookSource* b = AsLook(touchfieldShot);
    lookHorizontal = (a ? a->lookHorizontal() : 0) + (b ? b->lookHorizontal() : 0);
    lookVertical = (a ? a->lookVertical() : 0) + (b ? b->lookVertical() : 0);
  } else {
    lookHorizontal = Input::GetAxis("Mouse X");
    lookVertical = Input::GetAxis("Mouse Y");
  }
}

}  // namespace velorand::tps
