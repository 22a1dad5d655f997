#include "platform/ui/text/line_breaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velorand::ui::text_internal {
namespace {

// Letters are 10 wide, spaces 5, '|' is a zero-width space and '\'' a zero-width mark.
std::vector<std::string> Break(const std::string& text, float maxWidth) {
  std::vector<BreakUnit> units;
  for (uint32_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    float advance = c == ' ' ? 5 : c == '|' || c == '\'' ? 0 : 10;
    units.push_back({i, i + 1, advance, c == ' ' || c == '|'});
  }
  std::vector<std::string> lines;
  for (const LineRange& r : BreakLines(units, maxWidth))
    lines.push_back(text.substr(r.begin, r.end - r.begin));
  return lines;
}

TEST(TextLineBreakerTest, BreaksGreedilyAtSpaces) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    float maxWidth;
    Lines expected;
  };
  const Case cases[] = {
      {"aa bb cc", 50, {"aa bb", "cc"}},
      {"aa bb cc", 1000, {"aa bb cc"}},
      {"aa bb cc", 45, {"aa bb", "cc"}},  // exactly full
      {"aa bb cc", 44, {"aa", "bb", "cc"}},
      {"aa    bb", 25, {"aa", "bb"}},  // the spaces at a break vanish
      {"aa  ", 100, {"aa"}},
      {"  aa", 100, {"  aa"}},  // leading spaces of a paragraph stay
      {"abcdefgh", 35, {"abc", "def", "gh"}},
      {"a abcdefgh", 35, {"a", "abc", "def", "gh"}},
      {"aaa|bbb", 40, {"aaa", "bbb"}},
      {"ab'c'", 20, {"ab'", "c'"}},  // a mark stays with its letter
      {"a", 5, {"a"}},               // a character wider than the line still goes somewhere
      {"", 50, {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Break(c.text, c.maxWidth), c.expected) << '"' << c.text << "\" in " << c.maxWidth;
}

}  // namespace
}  // namespace velorand::ui::text_internal
