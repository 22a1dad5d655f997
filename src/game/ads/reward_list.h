// The server's list of ad identifiers, one entry per application package:
//   {"rewards": [{"id": "<package>", "AppID": "<network app id>", "RewardID": "<placement>"}, ...]}
// A bare array, or anything but an object with a "rewards" array, is no list. The body comes from
// outside: entries that are not objects are skipped, a member of another type reads as absent, and
// limits keep a hostile answer from costing more than a small list would.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorand::game {

struct RewardData {
  std::string id;        // the application package name
  std::string AppID;     // the ad network's application identifier
  std::string RewardID;  // the rewarded placement
};

struct RewardList {
  std::vector<RewardData> rewards;
};

// Longest identifier kept; an entry naming a longer one is dropped whole.
inline constexpr size_t kMaxRewardIdBytes = 256;
// Entries read at most; the rest of a longer list is ignored.
inline constexpr size_t kMaxRewardEntries = 256;
// The largest answer the game asks the server for.
inline constexpr uint64_t kMaxRewardBodyBytes = 64 * 1024;

// The list, or nothing when the body is not an object with a "rewards" array.
std::optional<RewardList> ParseRewardList(std::string_view body);

}  // namespace velorand::game
