// The map list body: whatever the server sends, every map that makes a cell has a plain file name,
// fields that cannot split a record, and either no hash or 64 lower-case hexadecimal digits.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "game/maps/map_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velorand::game;
  std::string_view body(reinterpret_cast<const char*>(data), size);
  MapList list = ParseMapList(body);
  FUZZ_CHECK((list.state == MapListState::kOk) == body.starts_with(kMapListMarker));
  FUZZ_CHECK(list.state == MapListState::kOk || list.maps.empty());
  for (const MapRecord& r : list.maps) {
    FUZZ_CHECK(IsPlainMapName(r.name));
    for (const std::string* field : {&r.link, &r.title, &r.name, &r.imageUrl, &r.version})
      FUZZ_CHECK(field->find_first_of(",*") == std::string::npos);
    FUZZ_CHECK(r.sha256.empty() || r.sha256.size() == 64);
    for (char c : r.sha256)
      FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  }
  return 0;
}
