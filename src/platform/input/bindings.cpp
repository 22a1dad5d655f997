#include "platform/input/bindings.h"

#include <algorithm>
#include <optional>

#include "platform/input/input_names.h"

namespace velorand::input {

namespace {

constexpr std::string_view kPadPrefix = "Gamepad ";
constexpr std::string_view kMousePrefix = "mouse ";

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool Overlap(ActionGroup a, ActionGroup b) {
  return a == b || a == ActionGroup::kBoth || b == ActionGroup::kBoth;
}

std::vector<std::string>& Slot(ActionBinding& b, BindingDevice device) {
  return device == BindingDevice::kKeyboard ? b.keys : b.pad;
}

const std::vector<std::string>& Slot(const ActionBinding& b, BindingDevice device) {
  return device == BindingDevice::kKeyboard ? b.keys : b.pad;
}

bool Holds(const ActionBinding& b, BindingDevice device, std::string_view key) {
  const auto& keys = Slot(b, device);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The keys a rebinding replaces: every key of the device but the mouse buttons.
std::string FirstMovable(const ActionBinding& b, BindingDevice device) {
  for (const std::string& k : Slot(b, device))
    if (!StartsWith(k, kMousePrefix)) return k;
  return {};
}

void Replace(ActionBinding& b, BindingDevice device, std::string_view key) {
  auto& keys = Slot(b, device);
  std::erase_if(keys, [](const std::string& k) { return !StartsWith(k, kMousePrefix); });
  if (!key.empty()) keys.insert(keys.begin(), std::string(key));
}

}  // namespace

const std::vector<ActionBinding>& Bindings::Defaults() {
  using G = ActionGroup;
  static const std::vector<ActionBinding> defaults = {
      // Both tables: the movement keys double as accelerate and brake, steer and walk.
      {"Forward", G::kBoth, {"W", "Up"}, {}},
      {"Back", G::kBoth, {"S", "Down"}, {}},
      {"Left", G::kBoth, {"A", "Left"}, {}},
      {"Right", G::kBoth, {"D", "Right"}, {}},
      // Driving.
      {"Handbrake", G::kDriving, {"Space"}, {"Gamepad A"}},
      {"Nitro", G::kDriving, {"Left Shift"}, {"Gamepad B"}},
      {"Horn", G::kDriving, {"H"}, {}},
      {"LightBar", G::kDriving, {"P"}, {}},
      {"SuspensionUp", G::kDriving, {"U"}, {}},
      {"SuspensionDown", G::kDriving, {"J"}, {}},
      {"GearUp", G::kDriving, {"E"}, {}},
      {"GearDown", G::kDriving, {"Q"}, {}},
      {"HeadLights", G::kDriving, {"L"}, {}},
      {"Engine", G::kDriving, {"I"}, {}},
      // Flying: the movement keys tilt, these climb, sink and turn (the airplane: throttle up and down).
      {"FlyUp", G::kDriving, {"R"}, {"Gamepad RT"}},
      {"FlyDown", G::kDriving, {"V"}, {"Gamepad LT"}},
      {"YawLeft", G::kDriving, {"Z"}, {"Gamepad LB"}},
      {"YawRight", G::kDriving, {"X"}, {"Gamepad RB"}},
      // The tank: the movement keys drive the tracks, these turn the turret, raise the gun and fire
      // (the mouse or the pad's right stick aims as well).
      {"TurretLeft", G::kDriving, {","}, {}},
      {"TurretRight", G::kDriving, {"."}, {}},
      {"GunUp", G::kDriving, {"T"}, {}},
      {"GunDown", G::kDriving, {"G"}, {}},
      {"TankFire", G::kDriving, {"Left Ctrl"}, {"Gamepad RS"}},
      {"TankMiniGun", G::kDriving, {"Left Alt"}, {"Gamepad LS"}},
      {"EnterExit", G::kBoth, {"F", "Return"}, {"Gamepad Y"}},
      {"Pause", G::kBoth, {"Escape"}, {"Gamepad Start"}, true},
      // On foot.
      {"Run", G::kOnFoot, {"Left Shift"}, {"Gamepad B"}},
      {"Jump", G::kOnFoot, {"Space"}, {"Gamepad A"}},
      {"Roll", G::kOnFoot, {"Q"}, {"Gamepad X"}},
      {"Crouch", G::kOnFoot, {"C"}, {"Gamepad RS"}},
      {"Fire1", G::kOnFoot, {"Left Ctrl", "mouse 0"}, {"Gamepad RT"}},
      {"Fire2", G::kOnFoot, {"Left Alt", "mouse 1"}, {"Gamepad LT"}},
      {"NextWeapon", G::kOnFoot, {}, {"Gamepad RB"}},
      {"PreviousWeapon", G::kOnFoot, {}, {"Gamepad LB"}},
  };
  return defaults;
}

Bindings& Bindings::Current() {
  static Bindings bindings;
  return bindings;
}

const ActionBinding* Bindings::Find(std::string_view action) const {
  for (const ActionBinding& b : actions_)
    if (b.action == action) return &b;
  return nullptr;
}

ActionBinding* Bindings::FindMutable(std::string_view action) {
  return const_cast<ActionBinding*>(Find(action));
}

const ActionBinding* Bindings::Holder(std::string_view key, BindingDevice device, ActionGroup group,
                                      std::string_view except) const {
  for (const ActionBinding& b : actions_)
    if (b.action != except && Overlap(b.group, group) && Holds(b, device, key)) return &b;
  return nullptr;
}

RebindResult Bindings::Rebind(std::string_view action, BindingDevice device, std::string_view key) {
  RebindResult result;
  ActionBinding* self = FindMutable(action);
  if (!self || self->fixed || !BindableKey(key, device)) return result;
  const std::string old = FirstMovable(*self, device);
  std::vector<ActionBinding*> holders;
  for (ActionBinding& other : actions_) {
    if (&other == self || !Overlap(other.group, self->group) || !Holds(other, device, key)) continue;
    if (other.fixed) return result;  // the pause key is never taken away
    holders.push_back(&other);
  }
  Replace(*self, device, key);
  // Every action of an overlapping group that held the key takes the old one instead (an action of
  // both tables can clash with a driving and an on-foot action at once), where that clashes with
  // nothing else.
  for (ActionBinding* other : holders) {
    auto& keys = Slot(*other, device);
    std::erase(keys, std::string(key));
    if (!old.empty() && !Holder(old, device, other->group, other->action)) keys.insert(keys.begin(), old);
    if (result.swappedWith.empty()) result.swappedWith = other->action;
  }
  result.changed = true;
  return result;
}

std::string Bindings::StoredText(std::string_view action, BindingDevice device) const {
  const ActionBinding* b = Find(action);
  std::string text;
  if (!b) return text;
  for (const std::string& k : Slot(*b, device)) {
    if (StartsWith(k, kMousePrefix)) continue;
    if (!text.empty()) text += ',';
    text += k;
  }
  return text;
}

namespace {

// Parses stored text into the device's keys, or nullopt when any part is not a bindable key.
std::optional<std::vector<std::string>> ParseKeys(std::string_view text, BindingDevice device) {
  std::vector<std::string> keys;
  while (true) {
    const size_t comma = text.find(',');
    std::string_view k = text.substr(0, comma);
    if (!BindableKey(k, device) || keys.size() >= 4) return std::nullopt;
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.emplace_back(k);
    if (comma == std::string_view::npos) return keys;
    text = text.substr(comma + 1);
  }
}

}  // namespace

bool Bindings::RestoreAll(const std::function<std::string(std::string_view, BindingDevice)>& stored) {
  Bindings candidate;
  for (ActionBinding& b : candidate.actions_) {
    if (b.fixed) continue;
    for (BindingDevice device : {BindingDevice::kKeyboard, BindingDevice::kGamepad}) {
      const std::string text = stored(b.action, device);
      if (text.empty()) continue;
      auto keys = ParseKeys(text, device);
      if (!keys) {
        ResetToDefaults();
        return false;
      }
      auto& slot = Slot(b, device);
      std::erase_if(slot, [](const std::string& k) { return !StartsWith(k, kMousePrefix); });
      slot.insert(slot.begin(), keys->begin(), keys->end());
    }
  }
  if (!candidate.Consistent()) {
    ResetToDefaults();
    return false;
  }
  actions_ = std::move(candidate.actions_);
  return true;
}

bool Bindings::Consistent() const {
  for (const ActionBinding& b : actions_)
    for (BindingDevice device : {BindingDevice::kKeyboard, BindingDevice::kGamepad})
      for (const std::string& k : Slot(b, device))
        if (Holder(k, device, b.group, b.action)) return false;
  return true;
}

bool BindableKey(std::string_view key, BindingDevice device) {
  if (!IsKeyName(key) || key == "Escape" || StartsWith(key, kMousePrefix)) return false;
  const bool pad = StartsWith(key, kPadPrefix);
  // Start pauses the game and Back is the interface's, as Escape is on the keyboard.
  if (pad && (key == "Gamepad Start" || key == "Gamepad Back")) return false;
  return pad == (device == BindingDevice::kGamepad);
}

std::string KeyDisplayName(std::string_view key) {
  if (StartsWith(key, kPadPrefix)) return std::string(key.substr(kPadPrefix.size()));
  if (key == "mouse 0") return "Mouse L";
  if (key == "mouse 1") return "Mouse R";
  return std::string(key);
}

}  // namespace velorand::input
