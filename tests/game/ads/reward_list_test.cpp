/*
 * Checks which response bodies ParseRewardList accepts as a list, and what becomes of the entries
 * inside one. A table pairs bodies with an expected entry count, and a second test overfills a
 * list while keeping it under the byte limit.
 */
#include "game/ads/reward_list.h"

#include <gtest/gtest.h>

#include <string>

namespace velorand::game {
namespace {

const std::string kEntry = R"({"id": "com.a", "AppID": "app-a", "RewardID": "place-a"})";

TEST(RewardListTest, OnlyAnObjectWithARewardsArrayIsAList) {
  struct Case {
    std::string body;
    int entries;  // -1: no list
    const char* why;
  };
  const Case cases[] = {
      {"[" + kEntry + "]", -1, "a bare array"},
      {"", -1, "empty"},
      {"<html>502 Bad Gateway</html>", -1, "garbage"},
      {R"({"rewards": {"id": "x"}})", -1, "rewards not an array"},
      {R"({"rewarded": "test"})", -1, "no rewards member"},
      {R"({"rewards": []})", 0, "an empty list"},
      {R"({"rewards": [)" + kEntry + "]}", 1, "one entry"},
      {R"({"rewards": [1, "x", null, )" + kEntry + "]}", 1, "entries that are not objects are skipped"},
      {R"({"rewards": [{"id": "com.a", "AppID": 7}]})", 1, "a member of another type reads as absent"},
      {R"({"rewards": [{"id": ")" + std::string(kMaxRewardIdBytes + 1, 'a') +
           R"(", "AppID": "x", "RewardID": "y"}]})",
       0, "an overlong id drops its entry"},
      {R"({"rewards": [)" + kEntry + R"(], "pad": ")" + std::string(10 << 20, ' ') + "\"}", -1,
       "10 MB is more than a list of identifiers"},
  };
  for (const Case& c : cases) {
    const auto list = ParseRewardList(c.body);
    // Folds the optional into one number, so a refused body (-1) stays distinct from an accepted
    // but empty list (0).
    EXPECT_EQ(list ? static_cast<int>(list->rewards.size()) : -1, c.entries) << c.why;
  }
  // A count cannot show what a mistyped member turns into: the 7 must leave AppID empty without
  // disturbing its neighbours.
  const auto one = ParseRewardList(R"({"rewards": [{"id": "com.a", "AppID": 7, "RewardID": "p"}]})");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->rewards[0].id, "com.a");
  EXPECT_EQ(one->rewards[0].AppID, "");
  EXPECT_EQ(one->rewards[0].RewardID, "p");
}

TEST(RewardListTest, ALongListIsCutAtItsLimit) {
  std::string body = R"({"rewards": [)";
  for (size_t i = 0; i < kMaxRewardEntries + 50; ++i)
    body += (i ? "," : "") + kEntry;
  body += "]}";
  // Past the byte limit the body would be refused whole, and the dereference below would have no
  // list to read.
  ASSERT_LE(body.size(), kMaxRewardBodyBytes);
  EXPECT_EQ(ParseRewardList(body)->rewards.size(), kMaxRewardEntries);
}

}  // namespace
}  // namespace velorand::game
