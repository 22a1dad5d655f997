// The ad identifiers' body: whatever the server sends, a list is only ever an object's "rewards",
// within its entry count, and every identifier kept is within its length.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "game/ads/reward_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velorand::game;
  std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto list = ParseRewardList(body);
  if (!list) return 0;
  FUZZ_CHECK(body.size() <= kMaxRewardBodyBytes);
  FUZZ_CHECK(list->rewards.size() <= kMaxRewardEntries);
  for (const RewardData& r : list->rewards)
    for (const std::string* field : {&r.id, &r.AppID, &r.RewardID})
      FUZZ_CHECK(field->size() <= kMaxRewardIdBytes);
  return 0;
}
