/*
 * Turns SDL events into calls on the shared Input::State(), one event per Handle call. Keys, mouse
 * and touch go straight through, with positions converted to drawable pixels whose y grows upward.
 * Stick and trigger events first land in the float members, from which UpdateStickAxes recomputes
 * the four named axes, because Vertical mixes three of those values. The members are shared by all
 * open controllers, so the latest event wins whichever pad sent it. Controllers are opened and
 * closed as SDL announces them, and the destructor closes the rest before it leaves the subsystem.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace velorand::input {

namespace {

// Stick travel below this is noise from a worn or resting stick.
constexpr float kDeadZone = 0.2f;

// Sint16 reaches -32768, which divides to slightly under -1 and is held at -1. A raw 16384 is
// about 0.5 and comes out as (0.5 - 0.2) / 0.8 = 0.375; just past the dead zone the result starts
// near 0 instead of jumping to 0.2.
float StickValue(Sint16 raw) {
  float v = std::max(-1.0f, raw / 32767.0f);
  if (std::fabs(v) < kDeadZone) return 0;
  // Rescaled so the value still reaches 1 at full travel.
  return (v - (v > 0 ? kDeadZone : -kDeadZone)) / (1 - kDeadZone);
}

// Null for a button that has no name here; Handle then ignores the event.
const char* ButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Gamepad A";
    case SDL_CONTROLLER_BUTTON_B:
      return "Gamepad B";
    case SDL_CONTROLLER_BUTTON_X:
      return "Gamepad X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Gamepad Y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Gamepad Back";
    case SDL_CONTROLLER_BUTTON_START:
      return "Gamepad Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "Gamepad LS";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "Gamepad RS";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "Gamepad LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "Gamepad RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Gamepad Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Gamepad Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Gamepad Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Gamepad Right";
    default:
      return nullptr;
  }
}

}  // namespace

SdlInput::SdlInput() {
  // SDL returns 0 on success. A failure is only logged, since keyboard, mouse and touch events
  // don't need this subsystem.
  controllerSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllerSystem_) log::Info(std::string("no game controller support: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  for (auto& [id, c] : controllers_)
    SDL_GameControllerClose(c);
  // SDL counts the starts of a subsystem, so only a start that succeeded may be paired with a
  // quit.
  if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::UpdateStickAxes() {
  InputState& in = Input::State();
  in.SetGamepadAxis("Horizontal", leftX_);
  // SDL's stick y grows downward, hence the minus. Stick and triggers add up: a full forward stick
  // plus a full right trigger gives 2, which the clamp brings back to 1.
  in.SetGamepadAxis("Vertical", std::clamp(-leftY_ + rightTrigger_ - leftTrigger_, -1.0f, 1.0f));
  in.SetGamepadAxis("Mouse X", rightX_);
  in.SetGamepadAxis("Mouse Y", -rightY_);
}

void SdlInput::Handle(const SDL_Event& e, int windowWidth, int windowHeight, float pixelScale) {
  InputState& in = Input::State();
  // In a window 600 units high at scale 2, y = 100 becomes (600 - 100) * 2 = 1000.
  auto toPixels = [&](float x, float y) { return Vector2{x * pixelScale, (windowHeight - y) * pixelScale}; };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key keeps sending key-down events; only the first is a real press.
      if (e.key.repeat) break;
      in.SetKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, handled as a touch
      in.SetMousePosition(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      in.AddMouseMotion({e.motion.xrel * pixelScale, -e.motion.yrel * pixelScale});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Buttons other than left and right, the side buttons included, share number 2.
      int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      in.SetMousePosition(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      in.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      // With a flipped wheel direction SDL reports the opposite sign, which is undone here.
      in.AddScroll(e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates are shares of the window.
      Vector2 p = toPixels(e.tfinger.x * windowWidth, e.tfinger.y * windowHeight);
      int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff) + 1;  // 0 is the mouse's stand-in
      if (e.type == SDL_FINGERDOWN) in.TouchBegin(id, p);
      if (e.type == SDL_FINGERMOTION) in.TouchMove(id, p);
      if (e.type == SDL_FINGERUP) in.TouchEnd(id, p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_IsGameController(e.cdevice.which)) {
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          // An added event carries a device index, a removed event the instance id, so the map is
          // keyed by the latter.
          int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
          controllers_[id] = c;
          log::Info(std::string("game controller connected: ") + SDL_GameControllerName(c));
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // A pad unplugged with its stick held sends no return to centre; without this the axes
        // would stay deflected.
        leftX_ = leftY_ = rightX_ = rightY_ = leftTrigger_ = rightTrigger_ = 0;
        UpdateStickAxes();
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      float v = StickValue(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          leftX_ = v;
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          leftY_ = v;
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          rightX_ = v;
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          rightY_ = v;
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          leftTrigger_ = std::max(0.0f, v);
          // The value has already been through the dead zone: 0.5 is (0.6 - 0.2) / 0.8, so the key
          // goes down past 60% of the trigger's travel.
          in.SetKey("Gamepad LT", leftTrigger_ > 0.5f);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          rightTrigger_ = std::max(0.0f, v);
          in.SetKey("Gamepad RT", rightTrigger_ > 0.5f);
          break;
        default:
          break;
      }
      UpdateStickAxes();
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = ButtonName(e.cbutton.button))
        in.SetKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      // Keys held while the window loses focus would never see their release.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.ReleaseAll();
      break;
    default:
      break;
  }
}

}  // namespace velorand::input
