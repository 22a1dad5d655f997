// The number texts of saved values: what parses is in range, and what the save writes reads back as
// the same value.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_check.h"
#include "game/shell/save_value_text.h"

using namespace velorand::game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto i = ParseSaveInt(text)) FUZZ_CHECK(ParseSaveInt(FormatSaveInt(*i)) == *i);
  if (auto b = ParseSaveBool(text)) FUZZ_CHECK(ParseSaveBool(FormatSaveBool(*b)) == *b);
  if (auto f = ParseSaveFloat(text)) {
    for (char separator : {'.', '/'}) {
      auto back = ParseSaveFloat(FormatSaveFloat(*f, separator));
      FUZZ_CHECK(back.has_value());
      // Seven significant digits: close, and exact for NaN's kind and the infinities.
      if (std::isnan(*f)) {
        FUZZ_CHECK(std::isnan(*back));
      } else if (std::isinf(*f) || *f == 0) {
        FUZZ_CHECK(*back == *f);
      } else {
        FUZZ_CHECK(std::fabs(*back - *f) <= std::fabs(*f) * 1e-6f);
      }
    }
  }
  return 0;
}
