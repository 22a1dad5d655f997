// The save store's read cost: one typed read of an existing key, and a batch of 100 (what a full refresh
// of one car's appearance reads), against the same lookups in a plain in-memory map of decoded values.
// Every DATA read reaches the preference store and decrypts the value; only the encrypted key names
// are kept between reads.
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_registry.h"
#include "game/shell/data.h"
#include "platform/prefs/preference_store.h"

namespace velorand::bench {
namespace {

using game::DATA;

enum class Kind { kInt, kBool, kFloat };
struct Key {
  std::string name;
  Kind kind;
};

// A hundred keys shaped like car 3's options: selections, ownership flags and float settings.
std::vector<Key> CarKeys() {
  const std::string car = DATA::CAR + "3";
  const std::string* selections[] = {
      &DATA::Option_Ring,      &DATA::Option_Spoiler,    &DATA::Option_Hoods,  &DATA::Option_Roofs,
      &DATA::Option_Egzoz,     &DATA::Option_BokselBand, &DATA::Option_Decals, &DATA::Option_PolicyLight,
      &DATA::Option_EmojiDash, &DATA::Option_AvizAyneh};
  std::vector<Key> keys;
  for (const std::string* s : selections) {
    keys.push_back({car + *s, Kind::kInt});
    for (int item = 0; item < 6; ++item)
      keys.push_back({car + *s + std::to_string(item), Kind::kBool});
  }
  for (const char* channel : {"R", "G", "B", "A"})
    for (const std::string* c :
         {&DATA::Option_BodyColor, &DATA::Option_RimColor, &DATA::Option_NeonColor, &DATA::Option_WindowColor,
          &DATA::Option_DecalsColor, &DATA::Option_DoodzaColor, &DATA::Option_InteriorColor})
      keys.push_back({car + *c + channel, Kind::kFloat});
  keys.resize(100);
  return keys;
}

void SaveStore() {
  prefs::PreferenceStore store;  // reads never touch the file, so a memory store measures the same path
  const std::vector<Key> keys = CarKeys();
  std::unordered_map<std::string, float> plain;
  for (size_t i = 0; i < keys.size(); ++i) {
    const Key& k = keys[i];
    const float value =
        k.kind == Kind::kFloat ? 0.1f * static_cast<float>(i % 10) : static_cast<float>(i % 2);
    if (k.kind == Kind::kInt) DATA::SetInt(k.name, static_cast<int32_t>(i));
    if (k.kind == Kind::kBool) DATA::SetBool(k.name, i % 2 == 0);
    if (k.kind == Kind::kFloat) DATA::SetFloat(k.name, value);
    plain[k.name] = value;
  }

  volatile float sink = 0;
  const std::string& one = keys[0].name;
  double read = MedianMicros([&] { sink = sink + static_cast<float>(DATA::GetInt(one)); }, 31, 2000);
  auto batch = [&] {
    float sum = 0;
    for (const Key& k : keys) {
      if (k.kind == Kind::kInt) sum += static_cast<float>(DATA::GetInt(k.name));
      if (k.kind == Kind::kBool) sum += DATA::GetBool(k.name) ? 1.0f : 0.0f;
      if (k.kind == Kind::kFloat) sum += DATA::GetFloat(k.name);
    }
    sink = sink + sum;
  };
  double batch100 = MedianMicros(batch, 31, 50);
  double mapBatch100 = MedianMicros(
      [&] {
        float sum = 0;
        for (const Key& k : keys)
          sum += plain.find(k.name)->second;
        sink = sink + sum;
      },
      31, 500);
  std::printf("BENCH save_store read_median=%.3fus batch100_median=%.2fus ratio_vs_map=%.1f\n", read,
              batch100, batch100 / mapBatch100);
}

Registrar registrar("save_store", SaveStore);

}  // namespace
}  // namespace velorand::bench
