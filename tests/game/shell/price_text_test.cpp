/*
 * Checks that MoneyText writes an amount with a comma between groups of three digits and any minus
 * sign in front, and that ParsePriceText reads such text back.
 */
#include "game/shell/price_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace velorand::game {
namespace {

TEST(MoneyTextTest, GroupsOfThreeFromTheRightAndReadsBackAsTheSameAmount) {
  struct Case {
    int64_t amount;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {12500, "12,500"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {-5000, "-5,000"},
      {-999, "-999"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoneyText(c.amount), c.text) << c.amount;
    // Negative rows check the writing alone; just amounts from 0 to the int32 maximum are read
    // back.
    if (c.amount >= 0 && c.amount <= std::numeric_limits<int32_t>::max()) {
      EXPECT_EQ(ParsePriceText(MoneyText(c.amount)), c.amount);
    }
  }
}

}  // namespace
}  // namespace velorand::game
