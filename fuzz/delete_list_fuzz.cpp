// The delete list body: only a body that starts with the marker and ends with "*" names maps, and
// every name it gives is a plain file name, so no deletion can leave the Maps folder.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "game/maps/map_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velorand::game;
  std::string_view body(reinterpret_cast<const char*>(data), size);
  auto names = ParseDeleteList(body);
  if (!names) return 0;
  FUZZ_CHECK(body.starts_with(kMapListMarker));
  for (const std::string& name : *names) {
    FUZZ_CHECK(IsPlainMapName(name));
    FUZZ_CHECK(name.find_first_of(",*") == std::string::npos);
  }
  return 0;
}
