// What the player presses, read by name the way game components ask for it:
//   Input::GetAxis("Horizontal"), Input::GetButtonDown("Jump"), Input::GetKey("Space").
// Buttons are the player's actions (bindings.h: "Handbrake", "Jump", ...), which the player may move
// to other keys, and the interface's fixed "Submit" and "Cancel".
// Keys are named as SDL names them ("W", "Space", "Left Shift", "Up", "Escape", "Return").
// Backends (the SDL window, a scripted-input player, tests) feed events through InputState; the
// frame loop calls BeginFrame once per frame before any update so "down" and "up" last one frame.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace velorand {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin at the bottom left of the window
  Vector2 deltaPosition;  // movement during this frame
  TouchPhase phase = TouchPhase::kBegan;
  bool emulated = false;  // the left mouse button standing in for a finger on the desktop
};

// Device tilt on the desktop: these keys lean the "phone" left, right, forward and back.
inline constexpr std::string_view kTiltLeftKey = "[";
inline constexpr std::string_view kTiltRightKey = "]";
inline constexpr std::string_view kTiltForwardKey = "PageUp";
inline constexpr std::string_view kTiltBackKey = "PageDown";

class InputState {
 public:
  // --- fed by backends
  void BeginFrame(float unscaledDelta);  // ends last frame's edges, moves smoothed axes
  void SetKey(std::string_view key, bool down);
  void SetMouseButton(int button, bool down);
  void SetMousePosition(Vector2 pixels);  // origin at the bottom left of the window
  void AddMouseMotion(Vector2 delta);
  void AddScroll(float delta);
  // An axis value that overrides the keyboard (a scripted "axis" line); 0 clears it.
  void SetAxisOverride(std::string_view axis, float value);
  // A gamepad's contribution to a named axis (added to the keyboard's, no smoothing); 0 clears it.
  void SetGamepadAxis(std::string_view axis, float value);
  void SetAcceleration(Vector3 g) { acceleration_ = g; }
  // Fingers: begin, move and end by finger number. The left mouse button also makes finger 0
  // (emulated) while held, so touch code works with a mouse.
  void TouchBegin(int fingerId, Vector2 pixels, bool emulated = false);
  void TouchMove(int fingerId, Vector2 pixels);
  void TouchEnd(int fingerId, Vector2 pixels, bool canceled = false);
  void SetTouchSupported(bool on) { touchSupported_ = on; }
  void ReleaseAll();
  // Forgets everything (a fresh start for tests and new runs).
  void Reset() { *this = InputState(); }

  // --- read by Input
  bool Key(std::string_view key) const { return held_.count(std::string(key)) != 0; }
  bool KeyDown(std::string_view key) const { return pressed_.count(std::string(key)) != 0; }
  bool KeyUp(std::string_view key) const { return released_.count(std::string(key)) != 0; }
  float AxisRaw(std::string_view axis) const;
  float Axis(std::string_view axis) const;
  bool Button(std::string_view button) const;
  bool ButtonDown(std::string_view button) const;
  bool ButtonUp(std::string_view button) const;
  // The keys and buttons that went down this frame, in name order.
  std::vector<std::string> KeysDown() const;
  bool MouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
  bool MouseButtonDown(int b) const { return b >= 0 && b < 3 && mousePressed_[b]; }
  bool MouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseReleased_[b]; }
  Vector2 mousePosition() const { return mouse_; }
  Vector2 mouseDelta() const { return mouseDelta_; }
  float scroll() const { return scroll_; }
  Vector3 acceleration() const { return acceleration_; }
  const std::vector<Touch>& touches() const { return touches_; }
  // A real touch screen has been seen (the mouse's stand-in finger does not count).
  bool touchSupported() const { return touchSupported_; }

  // On-screen virtual axes ("PilotRoll", "PilotPitch"), registered by the controls that drive them.
  void SetVirtualAxis(std::string_view name, float value) { virtualAxes_[std::string(name)] = value; }
  void RemoveVirtualAxis(std::string_view name) { virtualAxes_.erase(std::string(name)); }
  bool HasVirtualAxis(std::string_view name) const { return virtualAxes_.count(std::string(name)) != 0; }
  float VirtualAxis(std::string_view name) const;

 private:
  float KeyboardAxis(std::string_view axis) const;
  template <typename Test>
  bool AnyKeyOf(std::string_view button, Test test) const;
  Touch* FindTouch(int fingerId);

  std::set<std::string, std::less<>> held_, pressed_, released_;
  std::map<std::string, float, std::less<>> overrides_, smoothed_, virtualAxes_, gamepad_;
  bool mouseHeld_[3] = {}, mousePressed_[3] = {}, mouseReleased_[3] = {};
  Vector2 mouse_, mouseDelta_, pendingMotion_;
  float scroll_ = 0, pendingScroll_ = 0;
  Vector3 acceleration_{0, -1, 0};
  Vector2 tilt_;  // degrees: x leans right, y leans forward
  std::vector<Touch> touches_;
  bool touchSupported_ = false;
};

// An on-screen control's axis ("PilotRoll", a joystick), readable by name through Input::GetAxis for
// as long as this object lives.
class VirtualAxis {
 public:
  explicit VirtualAxis(std::string name);
  ~VirtualAxis();
  VirtualAxis(const VirtualAxis&) = delete;
  VirtualAxis& operator=(const VirtualAxis&) = delete;
  const std::string& name() const { return name_; }
  void Update(float value);
  float value() const;

 private:
  std::string name_;
};

class Input {
 public:
  static InputState& State();

  static float GetAxis(std::string_view name) { return State().Axis(name); }
  static float GetAxisRaw(std::string_view name) { return State().AxisRaw(name); }
  static bool GetButton(std::string_view name) { return State().Button(name); }
  static bool GetButtonDown(std::string_view name) { return State().ButtonDown(name); }
  static bool GetButtonUp(std::string_view name) { return State().ButtonUp(name); }
  static bool GetKey(std::string_view key) { return State().Key(key); }
  static bool GetKeyDown(std::string_view key) { return State().KeyDown(key); }
  static bool GetKeyUp(std::string_view key) { return State().KeyUp(key); }
  static bool GetMouseButton(int button) { return State().MouseButton(button); }
  static bool GetMouseButtonDown(int button) { return State().MouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return State().MouseButtonUp(button); }
  static Vector2 mousePosition() { return State().mousePosition(); }
  static float mouseScrollDelta() { return State().scroll(); }
  static int touchCount() { return static_cast<int>(State().touches().size()); }
  static const Touch& GetTouch(int index) { return State().touches().at(index); }
  static bool touchSupported() { return State().touchSupported(); }
  // Device tilt as gravity in g (desktop: the tilt keys move it).
  static Vector3 acceleration() { return State().acceleration(); }
};

}  // namespace velorand
