/*
 * Turns the server's answer into a list of ad identifiers, checking size and shape before it
 * copies anything into the list.
 */
#include "game/ads/reward_list.h"

#include <nlohmann/json.hpp>

namespace velorand::game {

namespace {

// A string member, or empty when absent or of another type; false when it is too long to keep.
bool Member(const nlohmann::json& entry, const char* name, std::string& out) {
  auto it = entry.find(name);
  // Returning true leaves the field empty and still keeps the entry.
  if (it == entry.end() || !it->is_string()) return true;
  const auto& text = it->get_ref<const std::string&>();
  if (text.size() > kMaxRewardIdBytes) return false;
  out = text;
  return true;
}

}  // namespace

std::optional<RewardList> ParseRewardList(std::string_view body) {
  if (body.size() > kMaxRewardBodyBytes) return std::nullopt;
  // With false as the last argument, malformed text gives a discarded value instead of an
  // exception.
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  auto rewards = doc.find("rewards");
  if (rewards == doc.end() || !rewards->is_array()) return std::nullopt;
  RewardList list;
  for (const nlohmann::json& entry : *rewards) {
    // The limit counts entries kept, so skipped ones do not use it up.
    if (list.rewards.size() >= kMaxRewardEntries) break;
    if (!entry.is_object()) continue;
    RewardData data;
    if (Member(entry, "id", data.id) && Member(entry, "AppID", data.AppID) &&
        Member(entry, "RewardID", data.RewardID))
      list.rewards.push_back(std::move(data));
  }
  return list;
}

}  // namespace velorand::game
