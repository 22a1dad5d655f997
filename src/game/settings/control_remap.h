// The player's key bindings: kept in the save store, loaded when a scene starts, and the Controller
// tab's list where an action is moved by pressing its new key or gamepad button.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/input/bindings.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

// The save-store key of one device's binding of an action ("Bind_Handbrake_Key", "..._Pad").
std::string BindingKey(std::string_view action, input::BindingDevice device);
// Puts the stored bindings in force; a damaged stored set gives the defaults (and is left stored).
void LoadStoredBindings();
// The Persian name of an action, as the list shows it.
std::string ActionTitle(std::string_view action);

class ControlRemap : public Component {
 public:
  struct Row {
    std::string action;
    Ref<ui::Label> KeyText, PadText;
  };
  std::vector<Row> Rows;
  Ref<ui::Label> Message;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The next key (or gamepad button) pressed becomes the action's; Escape gives up.
  void BeginRebind(const std::string& action, input::BindingDevice device);
  // Presses `key` for the waiting rebinding (what Update does with the key pressed this frame).
  void TakeKey(const std::string& key);
  void ResetToDefaults();
  void Refresh();
  bool waiting() const { return !waitingAction_.empty(); }
  // Waiting for a key, or took one (Escape included) this frame: a key now is the list's.
  bool busy() const;

 private:
  void Say(std::string text);
  std::string waitingAction_;
  input::BindingDevice waitingDevice_ = input::BindingDevice::kKeyboard;
  long startedFrame_ = -1;
  long tookKeyFrame_ = -1;
};

}  // namespace velorand::game
