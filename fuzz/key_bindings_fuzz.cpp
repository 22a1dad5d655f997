// A stored set of key bindings read back: the bytes are split into one stored text per action and
// device. Whatever they hold, the set in force afterwards has no two actions of one table on a key,
// names only keys the player may bind, and keeps the pause key where it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/input/bindings.h"

using velorand::input::ActionBinding;
using velorand::input::BindableKey;
using velorand::input::BindingDevice;
using velorand::input::Bindings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // One line per action and device, in the order of the defaults: keyboard then gamepad.
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    lines.emplace_back(bytes.substr(0, end));
    bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
  }
  Bindings bindings;
  bindings.RestoreAll([&](std::string_view action, BindingDevice device) {
    const auto& actions = Bindings::Defaults();
    for (size_t k = 0; k < actions.size(); ++k)
      if (actions[k].action == action) {
        const size_t line = 2 * k + (device == BindingDevice::kGamepad ? 1 : 0);
        return line < lines.size() ? lines[line] : std::string();
      }
    return std::string();
  });
  FUZZ_CHECK(bindings.Consistent());
  for (const ActionBinding& a : bindings.actions()) {
    for (const std::string& k : a.keys)
      FUZZ_CHECK(BindableKey(k, BindingDevice::kKeyboard) || k.rfind("mouse ", 0) == 0 || a.fixed);
    for (const std::string& k : a.pad)
      FUZZ_CHECK(BindableKey(k, BindingDevice::kGamepad) || a.fixed);
  }
  FUZZ_CHECK(bindings.Find("Pause")->keys == std::vector<std::string>{"Escape"});
  return 0;
}
