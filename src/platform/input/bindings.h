// Which keys and gamepad buttons press each of the player's actions ("Handbrake", "Jump", ...).
// Game code asks Input::GetButton("Handbrake"); the player may move an action to another key, and
// scripts and tours keep naming keys as before (a scripted "key Space down" is the Space key, which
// presses whatever action the player has on it).
//
// Actions live in groups: driving, on foot, and both (the movement keys, getting in and out, the
// pause key). Two actions of one group never share a key; driving and on-foot actions may, since only
// one of the two is ever read at a time (Space is the handbrake and the jump).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velorand::input {

enum class ActionGroup { kDriving, kOnFoot, kBoth };
enum class BindingDevice { kKeyboard, kGamepad };

struct ActionBinding {
  std::string action;  // the name game code asks for
  ActionGroup group = ActionGroup::kBoth;
  std::vector<std::string> keys;  // keyboard keys, and mouse buttons as "mouse 0" (never rebound)
  std::vector<std::string> pad;   // gamepad buttons ("Gamepad A"); empty where the pad uses a stick
  bool fixed = false;             // listed for the player but not movable (the pause key)
};

// What a rebinding did.
struct RebindResult {
  bool changed = false;     // false: refused (a key that cannot be bound, or a fixed action)
  std::string swappedWith;  // the action that held the key and now has this action's old one
};

class Bindings {
 public:
  // The bindings every run starts from (the README's tables).
  static const std::vector<ActionBinding>& Defaults();
  // The bindings in force for the whole process, as Input::State() is.
  static Bindings& Current();

  Bindings() : actions_(Defaults()) {}

  const std::vector<ActionBinding>& actions() const { return actions_; }
  const ActionBinding* Find(std::string_view action) const;

  // Moves `action` on `device` to `key` alone (the mouse buttons of an action stay). A key another
  // action of an overlapping group holds goes to that action in exchange for this action's old key.
  RebindResult Rebind(std::string_view action, BindingDevice device, std::string_view key);
  void ResetToDefaults() { actions_ = Defaults(); }

  // The action of an overlapping group that holds `key` on `device`, other than `except`.
  const ActionBinding* Holder(std::string_view key, BindingDevice device, ActionGroup group,
                              std::string_view except = {}) const;

  // One device's keys of an action as stored text ("B", "Gamepad X"; several joined by ",").
  std::string StoredText(std::string_view action, BindingDevice device) const;
  // Takes a whole stored set back: `stored(action, device)` gives an action's stored text, empty when
  // nothing is stored. A set naming a key that cannot be bound, or making two actions share a key, is
  // not trusted: the defaults hold then and the answer is false.
  bool RestoreAll(const std::function<std::string(std::string_view, BindingDevice)>& stored);
  // True when no two actions of overlapping groups share a key.
  bool Consistent() const;

 private:
  ActionBinding* FindMutable(std::string_view action);
  std::vector<ActionBinding> actions_;
};

// True for a key or gamepad button name the player may bind an action to on that device (Escape and
// the mouse buttons are the interface's own).
bool BindableKey(std::string_view key, BindingDevice device);
// The name a player reads for a key ("Left Shift" as it is, "Gamepad A" as "A (pad)").
std::string KeyDisplayName(std::string_view key);

}  // namespace velorand::input
