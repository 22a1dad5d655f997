#include "platform/ui/text/text_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velorand::ui {
namespace {

class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!renderer.available()) GTEST_SKIP() << "no font installed";
  }
  static TextStyle Style(TextDirection direction, TextAlign align = TextAlign::kRight) {
    TextStyle style;
    style.direction = direction;
    style.align = align;
    return style;
  }
  std::vector<uint32_t> Clusters(std::string_view s, TextDirection direction, bool skipSpaces = true) {
    std::vector<uint32_t> out;
    for (const PositionedGlyph& g : renderer.LayoutLine(s, Style(direction)))
      if (!skipSpaces || s[g.cluster] != ' ') out.push_back(g.cluster);
    return out;
  }
  TextRenderer& renderer = TextRenderer::Instance();
};

TEST_F(TextRendererTest, RightToLeftOrdersPersianDigitsAndLatin) {
  // "سرعت 120 km": Persian letters are 2 bytes each, so "120" starts at byte 9 and "km" at 13. Read
  // from the right: the word, then 120 left to right, then km left to right.
  const std::string text = "سرعت 120 km";
  EXPECT_EQ(Clusters(text, TextDirection::kRightToLeft),
            (std::vector<uint32_t>{13, 14, 9, 10, 11, 6, 4, 2, 0}));
  std::vector<PositionedGlyph> glyphs = renderer.LayoutLine(text, Style(TextDirection::kRightToLeft));
  for (size_t i = 1; i < glyphs.size(); ++i)
    EXPECT_GT(glyphs[i].x, glyphs[i - 1].x) << "glyph " << i;
}

TEST_F(TextRendererTest, LatinRunsAndDigitsKeepTheirOwnOrderInRightToLeftLabels) {
  // Visual order, left to right, as byte offsets of the logical text (spaces included). A label
  // without a Persian letter reads left to right as a whole; inside Persian, Latin and digit runs
  // still read left to right.
  struct Case {
    const char* text;
    std::vector<uint32_t> visual;
  };
  const Case cases[] = {
      {"GO !", {0, 1, 2, 3}},
      {"70 Km", {0, 1, 2, 3, 4}},
      {"3", {0}},
      {"120", {0, 1, 2}},
      {"۱۲۰", {0, 2, 4}},
      {"Km: 12.5", {0, 1, 2, 3, 4, 5, 6, 7}},
      // "فقط Km بماند": the Latin word in the middle, letters in their order, the sentence from the right.
      {"فقط Km بماند", {18, 16, 14, 12, 10, 9, 7, 8, 6, 4, 2, 0}},
      {"۱۲۰ متر", {11, 9, 7, 6, 0, 2, 4}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Clusters(c.text, TextDirection::kRightToLeft, false), c.visual) << c.text;
}

TEST_F(TextRendererTest, PreShapedTextAsStoredMatchesShapedLogicalText) {
  // The same word twice: logical "سرعت", and pre-shaped in visual order as presentation forms
  // (teh final, ain initial, reh final, seen initial). Drawn as stored, the pre-shaped one keeps its
  // code point order and shows exactly the glyphs shaping gives the logical one.
  const std::string logical = "سرعت";
  const std::string preShaped = "\uFE96\uFECB\uFEAE\uFEB3";
  EXPECT_EQ(Clusters(preShaped, TextDirection::kAsStored), (std::vector<uint32_t>{0, 3, 6, 9}));
  auto glyphIds = [&](std::string_view s, TextDirection direction) {
    std::vector<uint32_t> ids;
    for (const PositionedGlyph& g : renderer.LayoutLine(s, Style(direction)))
      ids.push_back(g.glyphIndex);
    return ids;
  };
  EXPECT_EQ(glyphIds(preShaped, TextDirection::kAsStored), glyphIds(logical, TextDirection::kRightToLeft));
  // As stored means unshaped: the logical word drawn that way shows isolated letters, not joined ones.
  EXPECT_NE(glyphIds(logical, TextDirection::kAsStored), glyphIds(logical, TextDirection::kRightToLeft));
}

TEST_F(TextRendererTest, FallbackChainLeavesNoMissingGlyph) {
  // The Persian face has no Latin letters and no "( ) ? @ # /"; the fallback faces must supply them.
  const char* texts[] = {"(امتیاز) ?@#/ Velorand ۱۲۳۴۵", "می‌خواهم", "FPS 60",
                         "\uFEFB \uFEF5 \uFB8A"};
  for (const char* text : texts)
    for (TextDirection direction : {TextDirection::kRightToLeft, TextDirection::kAsStored})
      for (const PositionedGlyph& g : renderer.LayoutLine(text, Style(direction)))
        EXPECT_NE(g.glyphIndex, 0u) << text << " byte " << g.cluster << " direction " << int(direction);
}

TEST_F(TextRendererTest, RenderedTextHasInkAndTheMeasuredSize) {
  struct Case {
    const char* text;
    TextDirection direction;
    bool bold;
  };
  const Case cases[] = {
      {"به ولوراند خوش آمدید", TextDirection::kRightToLeft, false},
      {"به ولوراند خوش آمدید", TextDirection::kRightToLeft, true},
      {"\uFEE1\uFEFC\uFEB3", TextDirection::kAsStored, false},  // "سلام" pre-shaped
      {"FPS 60", TextDirection::kAsStored, true},
  };
  for (const Case& c : cases) {
    TextStyle style = Style(c.direction);
    style.bold = c.bold;
    TextImage image = renderer.RenderText(c.text, style);
    ASSERT_GT(image.width, 0) << c.text;
    EXPECT_EQ(std::make_pair(image.width, image.height), renderer.Measure(c.text, style)) << c.text;
    ASSERT_EQ(image.coverage.size(), size_t(image.width) * image.height);
    auto solid =
        std::count_if(image.coverage.begin(), image.coverage.end(), [](uint8_t v) { return v > 128; });
    EXPECT_GT(solid, image.width) << c.text;
    EXPECT_GT(image.baseline, 0.5f * image.height) << c.text;
  }
  EXPECT_EQ(renderer.RenderText("", TextStyle{}).coverage.size(), 0u);
}

TEST_F(TextRendererTest, WrapsAtSpacesInLogicalOrderAndAlignsLines) {
  TextStyle style = Style(TextDirection::kRightToLeft);
  style.pixelSize = 30;  // a whole-pixel line pitch of 36
  const std::string firstLine = "خوش آمدید به";
  const std::string text = firstLine + " ولوراند";
  int oneLineHeight = renderer.Measure(firstLine, style).second;
  int firstWidth = renderer.Measure(firstLine, style).first;
  ASSERT_GT(renderer.Measure("ولوراند", style).first, firstWidth / 3);
  // Just room for the first three words: the fourth goes to a second line, not the first word.
  auto [width, height] = renderer.Measure(text, style, firstWidth + 1);
  EXPECT_EQ(width, firstWidth);
  EXPECT_EQ(height, oneLineHeight + 36);
  EXPECT_EQ(renderer.Measure(text, style, 0).second, oneLineHeight);
  EXPECT_EQ(renderer.Measure("خوش\nآمدید", style).second, oneLineHeight + 36);

  // The short second line sits where its alignment puts it.
  struct Case {
    TextAlign align;
    float expectedCentre;  // of the second line's ink, as a fraction of the width
  };
  const int shortWidth = renderer.Measure("ولوراند", style).first;
  const float half = 0.5f * shortWidth / width;
  const Case cases[] = {{TextAlign::kRight, 1 - half}, {TextAlign::kCenter, 0.5f}, {TextAlign::kLeft, half}};
  for (const Case& c : cases) {
    style.align = c.align;
    TextImage image = renderer.RenderText(text, style, firstWidth + 1);
    int minX = image.width, maxX = -1;
    for (int y = static_cast<int>(image.baseline) + 36 - 15; y < static_cast<int>(image.baseline) + 36; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.coverage[size_t(y) * image.width + x] > 64) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    ASSERT_GE(maxX, 0) << "align " << int(c.align);
    EXPECT_NEAR((minX + maxX) / 2.0f / image.width, c.expectedCentre, 0.03f) << "align " << int(c.align);
  }
}

}  // namespace
}  // namespace velorand::ui
