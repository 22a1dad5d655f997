// Colour texts ("#RRGGBB", "#RGBA", names): a colour parsed has channels in 0..1, and writing it out
// and parsing that again gives the same colour.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/core/math.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto color = velorand::Color::FromHtml(text);
  if (!color) return 0;
  for (float channel : {color->r, color->g, color->b, color->a})
    FUZZ_CHECK(channel >= 0 && channel <= 1);
  auto again = velorand::Color::FromHtml(color->ToHtml());
  FUZZ_CHECK(again && again->ToHtml() == color->ToHtml());
  return 0;
}
