/*
 * Matches written key and axis names against two fixed lists and returns the listed spelling.
 * Script lookups fold both sides before comparing, while IsKeyName wants the exact text. The lists
 * are built on first use and then shared by later calls.
 */
#include "platform/input/input_names.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace velorand::input {

namespace {

// Every key the keyboard, mouse and gamepad backends report, by the name the game reads.
const std::vector<std::string>& KeyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (char c = 'A'; c <= 'Z'; ++c)
      n.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c)
      n.emplace_back(1, c);
    for (int f = 1; f <= 12; ++f)
      n.push_back("F" + std::to_string(f));
    for (const char* s : {"[", "]", "-", "=", ".", ",", "/", ";", "'", "\\", "`"})
      n.emplace_back(s);
    for (const char* s :
         {"Space",    "Return",     "Escape",      "Tab",       "Backspace",  "Delete",   "Insert",
          "Home",     "End",        "PageUp",      "PageDown",  "Up",         "Down",     "Left",
          "Right",    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
          "CapsLock", "mouse 0",    "mouse 1",     "mouse 2"})
      n.emplace_back(s);
    // The prefix keeps these apart from keyboard keys with the same short name, such as "A" or
    // "Up".
    for (const char* s : {"A", "B", "X", "Y", "Back", "Start", "LS", "RS", "LB", "RB", "LT", "RT", "Up",
                          "Down", "Left", "Right"})
      n.push_back(std::string("Gamepad ") + s);
    return n;
  }();
  return names;
}

// A script can name only these axes; a virtual axis such as "PilotRoll" is not found.
const std::vector<std::string>& AxisNames() {
  static const std::vector<std::string> names = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                                 "Mouse ScrollWheel"};
  return names;
}

// "Left Shift" and "LEFTSHIFT" both become "leftshift". The cast to unsigned char is needed
// because tolower is undefined for negative values.
std::string Folded(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::string> Find(const std::vector<std::string>& names, std::string_view written) {
  const std::string key = Folded(written);
  // Empty text, or text of nothing but spaces, names nothing.
  if (key.empty()) return std::nullopt;
  auto it = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return Folded(n) == key; });
  if (it == names.end()) return std::nullopt;
  return *it;
}

}  // namespace

std::optional<std::string> KeyFromScriptName(std::string_view written) {
  return Find(KeyNames(), written);
}

std::optional<std::string> AxisFromScriptName(std::string_view written) {
  return Find(AxisNames(), written);
}

// "leftshift" is accepted by KeyFromScriptName but not here.
bool IsKeyName(std::string_view name) {
  const auto& names = KeyNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace velorand::input
