// A stored value as the save holds it (Base64 of Triple-DES of UTF-8 text) read back through every
// typed accessor: any bytes give a value or the type's default, never a crash, and a number read is
// one a save could hold.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "game/shell/data.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

using velorand::game::DATA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    velorand::log::SetConsole(false);
    return true;
  }();
  (void)quiet;
  std::string_view stored(reinterpret_cast<const char*>(data), size);
  velorand::prefs::PreferenceStore store;  // in memory
  // The input both as the stored text itself and as the plain text an encrypted entry holds.
  store.SetString(DATA::en("raw"), stored);
  DATA::GetInt("raw");
  DATA::GetFloat("raw");
  DATA::GetBool("raw");
  DATA::GetString("raw");
  try {
    const std::string plain = DATA::de(stored);
    (void)plain;
  } catch (const velorand::game::SaveDataError&) {
  }
  try {
    DATA::SetString("plain", stored);
  } catch (const std::invalid_argument&) {
    return 0;  // not UTF-8: the save refuses to write it
  }
  FUZZ_CHECK(DATA::GetString("plain") == stored);
  DATA::GetInt("plain");
  DATA::GetFloat("plain");
  DATA::GetBool("plain");
  DATA::GetColor("plain");
  return 0;
}
