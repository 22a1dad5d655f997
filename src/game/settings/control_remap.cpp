/*
 * Connects the shared Bindings set, the save store and the on-screen list. BeginRebind notes the
 * action and device to wait for, Update passes on the next key pressed, and TakeKey cancels, asks
 * for another key or makes the change. After a change or a reset the order is the same: Bindings
 * first, then StoreAll to the save, then a message and Refresh for the labels. A non-empty
 * waitingAction_ is what marks a pending rebind, so clearing it ends the wait.
 */
#include "game/settings/control_remap.h"

#include <map>

#include "game/shell/data.h"
#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"

namespace velorand::game {

using input::BindingDevice;
using input::Bindings;

std::string BindingKey(std::string_view action, BindingDevice device) {
  // These names are the save format: changing a prefix or suffix would leave bindings that players
  // have already stored unread.
  return "Bind_" + std::string(action) + (device == BindingDevice::kKeyboard ? "_Key" : "_Pad");
}

namespace {

std::string StoredText(std::string_view action, BindingDevice device) {
  const std::string key = BindingKey(action, device);
  // A key that was never stored gives empty text, so RestoreAll can ask for every action without
  // the caller checking first.
  if (!DATA::Exist(key)) return {};
  return DATA::GetString(key);
}

void StoreAll() {
  const Bindings& b = Bindings::Current();
  for (const input::ActionBinding& a : b.actions()) {
    if (a.fixed) continue;
    for (BindingDevice d : {BindingDevice::kKeyboard, BindingDevice::kGamepad}) {
      const std::string text = b.StoredText(a.action, d);
      const std::string key = BindingKey(a.action, d);
      // Only what differs from the defaults is written, so a fresh save stays free of these keys.
      Bindings defaults;
      // A key that already exists is rewritten even when its text equals the default. Without
      // that, a reset would leave the old binding in the save and it would return at the next
      // load.
      if (text == defaults.StoredText(a.action, d) && !DATA::Exist(key)) continue;
      DATA::SetString(key, text);
    }
  }
}

std::string Keys(const input::ActionBinding& a, BindingDevice device) {
  const auto& keys = device == BindingDevice::kKeyboard ? a.keys : a.pad;
  std::string text;
  for (const std::string& k : keys) {
    if (!text.empty()) text += " / ";
    text += input::KeyDisplayName(k);
  }
  return text.empty() ? "-" : text;
}

}  // namespace

void LoadStoredBindings() {
  if (!Bindings::Current().RestoreAll(StoredText))
    log::Warning("stored key bindings name unknown or shared keys; the default keys are in force");
}

std::string ActionTitle(std::string_view action) {
  // std::less<> lets find take the string_view directly, without building a string for each
  // lookup.
  static const std::map<std::string, std::string, std::less<>> titles = {
      {"Forward", "گاز / جلو"},
      {"Back", "ترمز / عقب"},
      {"Left", "فرمان چپ / چپ"},
      {"Right", "فرمان راست / راست"},
      {"EnterExit", "سوار و پیاده شدن"},
      {"Pause", "توقف بازی"},
      {"Handbrake", "ترمز دستی"},
      {"Nitro", "نیترو"},
      {"Horn", "بوق"},
      {"LightBar", "چراغ و آژیر پلیس"},
      {"SuspensionUp", "بالا بردن کمک‌فنر"},
      {"SuspensionDown", "پایین آوردن کمک‌فنر"},
      {"GearUp", "دنده بالا"},
      {"GearDown", "دنده پایین"},
      {"HeadLights", "چراغ جلو"},
      {"Engine", "روشن و خاموش کردن موتور"},
      {"FlyUp", "اوج گرفتن"},
      {"FlyDown", "پایین آمدن"},
      {"YawLeft", "چرخش به چپ در پرواز"},
      {"YawRight", "چرخش به راست در پرواز"},
      {"ThrottleUp", "گاز بیشتر هواپیما"},
      {"ThrottleDown", "گاز کمتر هواپیما"},
      {"Run", "دویدن"},
      {"Jump", "پریدن"},
      {"Roll", "غلت زدن"},
      {"Crouch", "نشستن"},
      {"Fire1", "مشت یا شلیک"},
      {"Fire2", "نشانه گرفتن"},
      {"NextWeapon", "سلاح بعدی"},
      {"PreviousWeapon", "سلاح قبلی"},
  };
  auto it = titles.find(action);
  // An action missing from the table shows under its own name, so a new action still gets a
  // readable row.
  return it == titles.end() ? std::string(action) : it->second;
}

void ControlRemap::OnEnable() {
  // A wait left from an earlier visit must not catch the first key pressed after the list opens
  // again.
  waitingAction_.clear();
  Refresh();
}

void ControlRemap::OnDisable() {
  waitingAction_.clear();
}

void ControlRemap::Update() {
  // The frame that began the wait is skipped, since a key that pressed the button may still count
  // as down in it and would be bound at once.
  if (!waiting() || Time::frameCount() == startedFrame_) return;
  for (const std::string& key : Input::State().KeysDown()) {
    if (key.rfind("mouse ", 0) == 0) continue;  // a click is for the interface
    TakeKey(key);
    // One key per frame is enough: with two pressed together, the first in the list is used and
    // the second ignored.
    return;
  }
}

void ControlRemap::BeginRebind(const std::string& action, BindingDevice device) {
  const input::ActionBinding* a = Bindings::Current().Find(action);
  if (!a) return;
  if (a->fixed) {
    Say("کلید «" + ActionTitle(action) + "» ثابت است و عوض نمی‌شود.");
    return;
  }
  waitingAction_ = action;
  waitingDevice_ = device;
  startedFrame_ = Time::frameCount();
  Say(std::string(device == BindingDevice::kKeyboard ? "کلید تازهٔ" : "دکمهٔ تازهٔ دسته برای") + " «" +
      ActionTitle(action) + "» را بزن (Escape: انصراف)");
}

bool ControlRemap::busy() const {
  return waiting() || tookKeyFrame_ == Time::frameCount();
}

void ControlRemap::TakeKey(const std::string& key) {
  if (!waiting()) return;
  // Noted before any outcome is known, so busy() stays true for the rest of this frame even when
  // the wait ends below. Other code can then tell that this press, Escape included, was used here.
  tookKeyFrame_ = Time::frameCount();
  // A copy is needed because waitingAction_ is cleared before the name is used for the rebind, the
  // log and the messages.
  const std::string action = waitingAction_;
  if (key == "Escape" || key == "Gamepad Start") {
    waitingAction_.clear();
    Say("کلیدها تغییری نکردند.");
    return;
  }
  // An unsuitable key does not end the wait: waitingAction_ stays set, and the next press is tried
  // instead.
  if (!input::BindableKey(key, waitingDevice_)) {
    Say("«" + input::KeyDisplayName(key) +
        "» را نمی‌شود به این کار داد؛ کلید دیگری بزن.");
    return;  // still waiting
  }
  waitingAction_.clear();
  input::RebindResult r = Bindings::Current().Rebind(action, waitingDevice_, key);
  if (!r.changed) {
    Say("«" + input::KeyDisplayName(key) +
        "» برای «توقف بازی» است و عوض نمی‌شود.");
    Refresh();
    return;
  }
  // A swap changes a second action as well, so the whole set is stored and not just the action
  // that was waiting.
  StoreAll();
  log::Info("key binding: " + action + " -> " + key +
            (r.swappedWith.empty() ? "" : " (swapped with " + r.swappedWith + ")"));
  if (r.swappedWith.empty()) {
    Say("«" + ActionTitle(action) + "» حالا با «" + input::KeyDisplayName(key) + "» است.");
  } else {
    Say("«" + input::KeyDisplayName(key) + "» مال «" + ActionTitle(r.swappedWith) +
        "» بود؛ جای دو کلید عوض شد.");
  }
  Refresh();
}

void ControlRemap::ResetToDefaults() {
  waitingAction_.clear();
  Bindings::Current().ResetToDefaults();
  StoreAll();
  Say("همهٔ کلیدها به حالت اول برگشتند.");
  Refresh();
}

void ControlRemap::Refresh() {
  const Bindings& b = Bindings::Current();
  for (Row& row : Rows) {
    const input::ActionBinding* a = b.Find(row.action);
    // A row whose action is unknown keeps the text it had. Either label may also be absent, so a
    // row can show one device only.
    if (!a) continue;
    if (row.KeyText) row.KeyText->text = Keys(*a, BindingDevice::kKeyboard);
    if (row.PadText) row.PadText->text = Keys(*a, BindingDevice::kGamepad);
  }
}

void ControlRemap::Say(std::string text) {
  if (Message) Message->text = std::move(text);
}

}  // namespace velorand::game
