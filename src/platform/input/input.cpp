#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/mathf.h"

namespace velorand {

namespace {

// A keyboard axis: keys that push it negative and positive.
struct KeyAxis {
  std::string_view name;
  std::vector<std::string_view> negative, positive;
};

const std::vector<KeyAxis>& KeyAxes() {
  static const std::vector<KeyAxis> axes = {
      {"Horizontal", {"A", "Left"}, {"D", "Right"}},
      {"Vertical", {"S", "Down"}, {"W", "Up"}},
  };
  return axes;
}

// A named button and the keys or mouse buttons (as "mouse 0") that press it.
struct NamedButton {
  std::string_view name;
  std::vector<std::string_view> keys;
};

const std::vector<NamedButton>& Buttons() {
  static const std::vector<NamedButton> buttons = {
      {"Fire1", {"Left Ctrl", "mouse 0"}},
      {"Fire2", {"Left Alt", "mouse 1"}},
      {"Jump", {"Space"}},
      {"Run", {"Left Shift"}},
      {"Roll", {"Q"}},
      {"Crouch", {"C"}},
      {"Submit", {"Return"}},
      {"Cancel", {"Escape"}},
  };
  return buttons;
}

const NamedButton* FindButton(std::string_view name) {
  for (auto& b : Buttons())
    if (b.name == name) return &b;
  return nullptr;
}

// Keyboard axes move towards their raw value at this rate (units per second), like a light stick.
constexpr float kAxisSensitivity = 3.0f;

}  // namespace

InputState& Input::State() {
  static InputState state;
  return state;
}

void InputState::BeginFrame(float unscaledDelta) {
  pressed_.clear();
  released_.clear();
  for (int b = 0; b < 3; ++b)
    mousePressed_[b] = mouseReleased_[b] = false;
  mouseDelta_ = pendingMotion_;
  pendingMotion_ = {};
  scroll_ = pendingScroll_;
  pendingScroll_ = 0;
  for (auto& axis : KeyAxes()) {
    float target = AxisRaw(axis.name);
    float& value = smoothed_[std::string(axis.name)];
    // Reversing snaps through zero so the car answers a change of direction at once.
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
    value = mathf::MoveTowards(value, target, kAxisSensitivity * unscaledDelta);
  }
}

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
  SetKey("mouse " + std::to_string(button), down);
}

void InputState::SetMousePosition(Vector2 pixels) {
  mouse_ = pixels;
}
void InputState::AddMouseMotion(Vector2 delta) {
  pendingMotion_ += delta;
}
void InputState::AddScroll(float delta) {
  pendingScroll_ += delta;
}

void InputState::SetAxisOverride(std::string_view axis, float value) {
  if (value == 0) {
    overrides_.erase(std::string(axis));
  } else {
    overrides_[std::string(axis)] = mathf::Clamp(value, -1.0f, 1.0f);
  }
}

void InputState::ReleaseAll() {
  auto held = held_;
  for (auto& k : held)
    SetKey(k, false);
  for (int b = 0; b < 3; ++b)
    SetMouseButton(b, false);
  overrides_.clear();
}

float InputState::AxisRaw(std::string_view axis) const {
  if (auto it = overrides_.find(axis); it != overrides_.end()) return it->second;
  if (axis == "Mouse X") return mouseDelta_.x * 0.1f;
  if (axis == "Mouse Y") return mouseDelta_.y * 0.1f;
  if (axis == "Mouse ScrollWheel") return scroll_ * 0.1f;
  if (auto it = virtualAxes_.find(axis); it != virtualAxes_.end()) return it->second;
  for (auto& a : KeyAxes()) {
    if (a.name != axis) continue;
    float v = 0;
    for (auto k : a.negative)
      if (Key(k)) v -= 1;
    for (auto k : a.positive)
      if (Key(k)) v += 1;
    return mathf::Clamp(v, -1.0f, 1.0f);
  }
  return 0;
}

float InputState::Axis(std::string_view axis) const {
  if (overrides_.count(axis) || virtualAxes_.count(axis)) return AxisRaw(axis);
  if (auto it = smoothed_.find(axis); it != smoothed_.end()) return it->second;
  return AxisRaw(axis);
}

float InputState::VirtualAxis(std::string_view name) const {
  auto it = virtualAxes_.find(name);
  return it == virtualAxes_.end() ? 0.0f : it->second;
}

bool InputState::Button(std::string_view button) const {
  const NamedButton* b = FindButton(button);
  return b && std::any_of(b->keys.begin(), b->keys.end(), [&](auto k) { return Key(k); });
}

bool InputState::ButtonDown(std::string_view button) const {
  const NamedButton* b = FindButton(button);
  return b && std::any_of(b->keys.begin(), b->keys.end(), [&](auto k) { return KeyDown(k); });
}

bool InputState::ButtonUp(std::string_view button) const {
  const NamedButton* b = FindButton(button);
  return b && std::any_of(b->keys.begin(), b->keys.end(), [&](auto k) { return KeyUp(k); });
}

}  // namespace velorand
