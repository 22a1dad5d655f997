/*
 * Collects key, mouse, touch, gamepad and scripted events into one shared InputState and answers
 * questions about axes and buttons by name. Setters record what is held and what changed, while
 * BeginFrame ends the previous frame's edges, publishes gathered motion and steps the tilt and the
 * smoothed axes. Reads choose a source in a fixed order: an axis asks overrides, then virtual
 * axes, then keyboard and gamepad together, and a button asks the bindings before the fixed table.
 * VirtualAxis objects write to the same state, so whatever they register is seen by axis reads at
 * once.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/input/bindings.h"

namespace velorand {

namespace {

// A keyboard axis: the actions whose keys push it negative and positive.
struct KeyAxis {
  std::string_view name;
  std::string_view negative, positive;
};

// Each row gets keyboard input and smoothing together, since BeginFrame and KeyboardAxis both walk
// this table. An axis without a row reads 0 from the keyboard.
const std::vector<KeyAxis>& KeyAxes() {
  static const std::vector<KeyAxis> axes = {
      {"Horizontal", "Left", "Right"},
      {"Vertical", "Back", "Forward"},
  };
  return axes;
}

// The interface's own buttons, which the player does not move; the player's actions are in Bindings.
// Gamepad buttons arrive as keys named "Gamepad A", "Gamepad RT", ... (see the SDL backend).
struct NamedButton {
  std::string_view name;
  std::vector<std::string_view> keys;
};

const std::vector<NamedButton>& Buttons() {
  static const std::vector<NamedButton> buttons = {
      {"Submit", {"Return", "Gamepad A"}},
      {"Cancel", {"Escape", "Gamepad Start"}},
  };
  return buttons;
}

// The result points into the static table, so it stays valid; looping by value would return the
// address of a dead copy.
const NamedButton* FindButton(std::string_view name) {
  for (auto& b : Buttons())
    if (b.name == name) return &b;
  return nullptr;
}

// Keyboard axes move towards their raw value at this rate (units per second), like a light stick.
constexpr float kAxisSensitivity = 3.0f;
// Tilt keys lean the device this far, at this rate (degrees, degrees per second).
constexpr float kMaxTilt = 40.0f;
constexpr float kTiltRate = 90.0f;

}  // namespace

InputState& Input::State() {
  static InputState state;
  return state;
}

// Key edges fed before this call in the same frame are wiped here, whereas motion and scroll fed
// before it become this frame's values.
void InputState::BeginFrame(float unscaledDelta) {
  pressed_.clear();
  released_.clear();
  for (int b = 0; b < 3; ++b)
    mousePressed_[b] = mouseReleased_[b] = false;
  mouseDelta_ = pendingMotion_;
  pendingMotion_ = {};
  scroll_ = pendingScroll_;
  pendingScroll_ = 0;
  // Last frame's lifted fingers are gone; the rest start this frame at rest.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled;
                                }),
                 touches_.end());
  // Clearing the movement here lets TouchMove add up a fresh total for the new frame.
  for (Touch& t : touches_) {
    t.phase = TouchPhase::kStationary;
    t.deltaPosition = {};
  }
  // Opposite keys cancel: right and left together give 40 - 40 = 0.
  Vector2 tiltTarget{(Key(kTiltRightKey) ? kMaxTilt : 0) - (Key(kTiltLeftKey) ? kMaxTilt : 0),
                     (Key(kTiltForwardKey) ? kMaxTilt : 0) - (Key(kTiltBackKey) ? kMaxTilt : 0)};
  // Tested before tilt_ moves, so the step that brings the lean back to zero still writes level
  // gravity. With no keys and no lean left, a value from SetAcceleration stays untouched.
  bool tiltKeys = tiltTarget.x != 0 || tiltTarget.y != 0 || tilt_.x != 0 || tilt_.y != 0;
  tilt_.x = mathf::MoveTowards(tilt_.x, tiltTarget.x, kTiltRate * unscaledDelta);
  tilt_.y = mathf::MoveTowards(tilt_.y, tiltTarget.y, kTiltRate * unscaledDelta);
  if (tiltKeys) {
    // Gravity as a landscape phone held upright feels it, leaned by the keys.
    float roll = tilt_.x * kDeg2Rad, pitch = tilt_.y * kDeg2Rad;
    // No lean gives (0, -1, 0); a full 40 degree lean to the right gives about (0.64, -0.77, 0).
    acceleration_ = {std::sin(roll), -std::cos(roll) * std::cos(pitch), std::sin(pitch)};
  }
  for (auto& axis : KeyAxes()) {
    float target = KeyboardAxis(axis.name);
    // Creates the entry on the first frame. Axis takes the presence of an entry to mean that the
    // axis is smoothed.
    float& value = smoothed_[std::string(axis.name)];
    // Reversing snaps through zero so the car answers a change of direction at once.
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
    // A 0.02 s frame moves the value by 0.06, so a full press takes about a third of a second.
    // Going from 0.8 to a target of -1, the value is first set to 0 and ends that frame at -0.06.
    value = mathf::MoveTowards(value, target, kAxisSensitivity * unscaledDelta);
  }
}

// Repeated downs and stray ups change nothing, so key repeat makes no new edge. A key tapped
// within one frame lands in both pressed_ and released_.
void InputState::SetKey(std::string_view key, bool down) {
  std::string k(key);
  if (down && !held_.count(k)) {
    held_.insert(k);
    pressed_.insert(k);
  } else if (!down && held_.count(k)) {
    held_.erase(k);
    released_.insert(k);
  }
}

void InputState::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= 3 || mouseHeld_[button] == down) return;
  mouseHeld_[button] = down;
  (down ? mousePressed_ : mouseReleased_)[button] = true;
  // Mirrored as a key so that bindings can list "mouse 0" like any other key.
  SetKey("mouse " + std::to_string(button), down);
  // The finger starts at the stored mouse position, so callers set the position before the button.
  // On release the emulated flag keeps a real finger 0 from being ended by the mouse.
  if (button == 0) {
    if (down) {
      TouchBegin(0, mouse_, true);
    } else if (Touch* t = FindTouch(0); t && t->emulated) {
      TouchEnd(0, mouse_);
    }
  }
}

void InputState::SetMousePosition(Vector2 pixels) {
  if (Touch* t = FindTouch(0); t && t->emulated && mouseHeld_[0]) TouchMove(0, pixels);
  mouse_ = pixels;
}

// Lifted touches are skipped, so a finger number can begin again while its ended entry is still
// listed. The pointer is good only until touches_ grows or shrinks.
Touch* InputState::FindTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::kEnded && t.phase != TouchPhase::kCanceled)
      return &t;
  return nullptr;
}

void InputState::TouchBegin(int fingerId, Vector2 pixels, bool emulated) {
  if (!emulated) touchSupported_ = true;
  // A second begin for a finger already down only moves it, which keeps one live touch per number.
  if (Touch* t = FindTouch(fingerId)) {
    t->position = pixels;
    return;
  }
  touches_.push_back({fingerId, pixels, {}, TouchPhase::kBegan, emulated});
}

void InputState::TouchMove(int fingerId, Vector2 pixels) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  // Several moves in one frame add up: x going 10, 12, 15 gives a movement of 5.
  t->deltaPosition += pixels - t->position;
  t->position = pixels;
  // A new touch keeps kBegan for its whole first frame, or readers would miss the start.
  if (t->phase != TouchPhase::kBegan) t->phase = TouchPhase::kMoved;
}

void InputState::TouchEnd(int fingerId, Vector2 pixels, bool canceled) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  t->deltaPosition += pixels - t->position;
  t->position = pixels;
  // The entry stays in the list until the next BeginFrame so that readers can see how the touch
  // finished.
  t->phase = canceled ? TouchPhase::kCanceled : TouchPhase::kEnded;
}

void InputState::SetGamepadAxis(std::string_view axis, float value) {
  if (value == 0) {
    gamepad_.erase(std::string(axis));
  } else {
    gamepad_[std::string(axis)] = mathf::Clamp(value, -1.0f, 1.0f);
  }
}
void InputState::AddMouseMotion(Vector2 delta) {
  pendingMotion_ += delta;
}
void InputState::AddScroll(float delta) {
  pendingScroll_ += delta;
}

// Clearing must erase the entry, because a stored 0 would still win in AxisRaw and pin the axis at
// rest. Values beyond the range are clamped, so -3 is kept as -1.
void InputState::SetAxisOverride(std::string_view axis, float value) {
  if (value == 0) {
    overrides_.erase(std::string(axis));
  } else {
    overrides_[std::string(axis)] = mathf::Clamp(value, -1.0f, 1.0f);
  }
}

void InputState::ReleaseAll() {
  // SetKey erases from held_, so the loop needs a copy to walk.
  auto held = held_;
  for (auto& k : held)
    SetKey(k, false);
  for (int b = 0; b < 3; ++b)
    SetMouseButton(b, false);
  // Virtual axes are left alone, as they belong to live VirtualAxis objects; smoothed values glide
  // back to rest in later frames.
  overrides_.clear();
  gamepad_.clear();
  for (Touch& t : touches_)
    t.phase = TouchPhase::kCanceled;
}

float InputState::AxisRaw(std::string_view axis) const {
  if (auto it = overrides_.find(axis); it != overrides_.end()) return it->second;
  if (auto it = virtualAxes_.find(axis); it != virtualAxes_.end()) return it->second;
  float pad = 0;
  if (auto it = gamepad_.find(axis); it != gamepad_.end()) pad = it->second;
  // Mouse axes are scaled but not clamped: a motion of 25 reads as 2.5.
  if (axis == "Mouse X") return mouseDelta_.x * 0.1f + pad;
  if (axis == "Mouse Y") return mouseDelta_.y * 0.1f + pad;
  if (axis == "Mouse ScrollWheel") return scroll_ * 0.1f + pad;
  return mathf::Clamp(KeyboardAxis(axis) + pad, -1.0f, 1.0f);
}

float InputState::KeyboardAxis(std::string_view axis) const {
  const input::Bindings& bindings = input::Bindings::Current();
  // An action without a binding counts as not held. Only its keys are checked here, not its pad
  // list.
  auto anyHeld = [&](std::string_view action) {
    const input::ActionBinding* b = bindings.Find(action);
    return b && std::any_of(b->keys.begin(), b->keys.end(), [&](const std::string& k) { return Key(k); });
  };
  for (auto& a : KeyAxes()) {
    if (a.name != axis) continue;
    return (anyHeld(a.positive) ? 1.0f : 0.0f) - (anyHeld(a.negative) ? 1.0f : 0.0f);
  }
  return 0;
}

float InputState::Axis(std::string_view axis) const {
  // Overrides and virtual axes skip smoothing and take effect at once.
  if (overrides_.count(axis) || virtualAxes_.count(axis)) return AxisRaw(axis);
  if (auto it = smoothed_.find(axis); it != smoothed_.end()) {
    // Sticks are analogue already: only the keyboard's share is smoothed.
    float pad = 0;
    if (auto g = gamepad_.find(axis); g != gamepad_.end()) pad = g->second;
    // With the keyboard's share at 0.3 and the stick at 0.5 the axis reads 0.8.
    return mathf::Clamp(it->second + pad, -1.0f, 1.0f);
  }
  return AxisRaw(axis);
}

// Unlike AxisRaw, this ignores overrides and returns what the control last set.
float InputState::VirtualAxis(std::string_view name) const {
  auto it = virtualAxes_.find(name);
  return it == virtualAxes_.end() ? 0.0f : it->second;
}

// A bound action hides a fixed button of the same name. The test decides whether held, pressed or
// released keys count.
template <typename Test>
bool InputState::AnyKeyOf(std::string_view button, Test test) const {
  if (const input::ActionBinding* b = input::Bindings::Current().Find(button)) {
    return std::any_of(b->keys.begin(), b->keys.end(), test) ||
           std::any_of(b->pad.begin(), b->pad.end(), test);
  }
  const NamedButton* b = FindButton(button);
  return b && std::any_of(b->keys.begin(), b->keys.end(), test);
}

bool InputState::Button(std::string_view button) const {
  return AnyKeyOf(button, [&](std::string_view k) { return Key(k); });
}

// With two keys on one button, pressing the second while the first is held counts as down again.
bool InputState::ButtonDown(std::string_view button) const {
  return AnyKeyOf(button, [&](std::string_view k) { return KeyDown(k); });
}

bool InputState::ButtonUp(std::string_view button) const {
  return AnyKeyOf(button, [&](std::string_view k) { return KeyUp(k); });
}

std::vector<std::string> InputState::KeysDown() const {
  return {pressed_.begin(), pressed_.end()};
}

// Registering at 0 already takes the name away from keyboard and gamepad. Entries are keyed by
// name alone, so keep one live object per name.
VirtualAxis::VirtualAxis(std::string name) : name_(std::move(name)) {
  Input::State().SetVirtualAxis(name_, 0);
}

VirtualAxis::~VirtualAxis() {
  Input::State().RemoveVirtualAxis(name_);
}

// Neither this nor AxisRaw clamps the value, so the control must keep its own range.
void VirtualAxis::Update(float value) {
  Input::State().SetVirtualAxis(name_, value);
}

float VirtualAxis::value() const {
  return Input::State().VirtualAxis(name_);
}

}  // namespace velorand
