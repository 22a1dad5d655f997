// A sheet of Persian samples, written as a PNG when VELORAND_TEXT_SAMPLES names a file, for looking at
// joins and order by eye:  VELORAND_TEXT_SAMPLES=/tmp/text.png build/velorand_tests
// --gtest_filter=TextSamples*
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/ui/text/text_renderer.h"

namespace velorand::ui {
namespace {

// Draws every sample through the shared renderer first, because the sheet's height is known only
// once all image heights are summed, then copies the images onto one grey sheet. Without the
// variable the test skips before it touches the renderer, so ordinary runs write no file.
TEST(TextSamplesTest, WritesSampleSheetWhenAsked) {
  const char* path = std::getenv("VELORAND_TEXT_SAMPLES");
  if (!path) GTEST_SKIP() << "set VELORAND_TEXT_SAMPLES to a PNG path";
  TextRenderer& renderer = TextRenderer::Instance();
  ASSERT_TRUE(renderer.available());
  struct Sample {
    const char* text;
    TextDirection direction;
    TextAlign align;
    bool bold;
    int maxWidth;
  };
  const auto rtl = TextDirection::kRightToLeft;
  const auto stored = TextDirection::kAsStored;
  const Sample samples[] = {
      {"سرعت 120 km", rtl, TextAlign::kRight, false, 0},
      {"به ولوراند خوش آمدید", rtl, TextAlign::kRight, false, 0},
      {"امتیاز: ۱۲۳۴۵ (رکورد)", rtl, TextAlign::kRight, false, 0},
      {"گاراژ و پیکربندی خودرو", rtl, TextAlign::kRight, true, 0},
      {"می‌خواهم", rtl, TextAlign::kRight, false, 0},
      {"\uFE96\uFECB\uFEAE\uFEB3   \uFEE1\uFEFC\uFEB3", stored, TextAlign::kLeft, false,
       0},  // reads "سلام   سرعت"
      {"FPS 60", stored, TextAlign::kLeft, false, 0},
      {"این یک متن طولانی است که باید در چند خط شکسته شود تا در عرض کادر جا بگیرد.", rtl, TextAlign::kCenter,
       false, 760},
  };
  const int sheetWidth = 1000, margin = 14;
  std::vector<TextImage> images;
  // Starts with the top margin; each image then adds its height and one margin below it. Three
  // images 50 high would give 14 + 3 * 64 = 206.
  int sheetHeight = margin;
  for (const Sample& s : samples) {
    TextStyle style;
    style.direction = s.direction;
    style.align = s.align;
    style.bold = s.bold;
    style.pixelSize = 44;
    images.push_back(renderer.RenderText(s.text, style, s.maxWidth));
    sheetHeight += images.back().height + margin;
  }
  // Dark text on white; right-to-left samples sit at the right edge, the others at the left.
  std::vector<uint8_t> sheet(size_t(sheetWidth) * sheetHeight, 255);
  int top = margin;
  for (size_t i = 0; i < images.size(); ++i) {
    const TextImage& image = images[i];
    // An image 300 wide starts at 1000 - 14 - 300 = 686 when right-to-left, otherwise at 14.
    int left = samples[i].direction == rtl ? sheetWidth - margin - image.width : margin;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        int sx = left + x;
        // An image wider than the sheet is cut at the side; without this its pixels would spill
        // into a neighbouring row. Rows need no such check, as the height was summed from these
        // same images.
        if (sx < 0 || sx >= sheetWidth) continue;
        // Coverage is inverted: 0 stays white, 255 becomes black.
        sheet[size_t(top + y) * sheetWidth + sx] = 255 - image.coverage[size_t(y) * image.width + x];
      }
    top += image.height + margin;
  }
  ASSERT_NE(stbi_write_png(path, sheetWidth, sheetHeight, 1, sheet.data(), sheetWidth), 0);
}

}  // namespace
}  // namespace velorand::ui
