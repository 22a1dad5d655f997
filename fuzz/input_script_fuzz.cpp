// The scripted-input file: whatever a file holds, parsing either fails with a line number or gives
// events with finite, non-negative times in order.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = velorand::input::ParseInputScript(source, error);
  if (!script) {
    FUZZ_CHECK(error.rfind("line ", 0) == 0);
    return 0;
  }
  double previous = 0;
  for (const auto& event : script->events) {
    FUZZ_CHECK(std::isfinite(event.at) && event.at >= 0);
    FUZZ_CHECK(event.at >= previous);
    FUZZ_CHECK(std::isfinite(event.value) && std::isfinite(event.x) && std::isfinite(event.y));
    FUZZ_CHECK(std::isfinite(event.x2) && std::isfinite(event.y2));
    previous = event.at;
  }
  return 0;
}
