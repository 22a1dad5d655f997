#include "platform/net/web_image.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/net/picture_files.h"

namespace velorand::net {
namespace {

namespace pictures = testing::pictures;

// Red on the left half, blue on the right.
Color Halves(int x, int width) {
  return x < width / 2 ? Color::Rgb(220, 30, 30) : Color::Rgb(30, 30, 220);
}

void ExpectNear(Color actual, Color expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
  EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

TEST(WebImageTest, EveryPngKindBecomesRgbaWithTheFilesBottomRowFirst) {
  const Color half = Color::Rgb(40, 200, 120, 128);
  auto pixel = [&](int x, int y) {
    return y == 0 ? Color::White() : (x == 0 ? half : Color::Rgb(10, 10, 10));
  };
  struct Case {
    const char* what;
    pictures::PngKind kind;
    bool interlaced;
    Color expected;  // of the pixel at (0, 1) in the file
  };
  const Color opaque = Color::Rgb(40, 200, 120);
  const Color grey = Color::Rgb(40, 40, 40);
  const Case cases[] = {
      {"rgba", pictures::PngKind::kRgba, false, half},
      {"rgba interlaced", pictures::PngKind::kRgba, true, half},
      {"rgb", pictures::PngKind::kRgb, false, opaque},
      {"rgb 16-bit", pictures::PngKind::kRgb16, false, opaque},
      {"grey", pictures::PngKind::kGray, false, grey},
      {"grey and alpha", pictures::PngKind::kGrayAlpha, false, Color::Rgb(40, 40, 40, 128)},
      {"palette with transparency", pictures::PngKind::kPalette, false, half},
  };
  for (const Case& c : cases) {
    auto texture = DecodeTexture(pictures::Png(3, 2, pixel, c.kind, c.interlaced));
    ASSERT_TRUE(texture) << c.what;
    ASSERT_EQ(texture->width(), 3) << c.what;
    ASSERT_EQ(texture->height(), 2) << c.what;
    // Texture rows run bottom to top: row 0 is the file's last row.
    ExpectNear(texture->GetPixel(0, 0), c.expected, 0.01f, c.what);
    ExpectNear(texture->GetPixel(1, 1), Color::White(), 0.01f, c.what);
  }
}

TEST(WebImageTest, OnlyPngAndJpegAreRead) {
  const std::string bmp = std::string("BM") + std::string(60, '\0');
  const std::string cases[] = {
      pictures::LyingPgm16(),
      "P5\n2 2\n255\n\x01\x02\x03\x04",  // a plain, valid PGM
      "GIF89a\x01\x00\x01\x00\x00\x00\x00;",
      bmp,
      "",
      "\x89PNG\r\n\x1a\n",  // the signature and nothing else
      "\xff\xd8\xff",
      "not a picture at all",
  };
  for (const std::string& bytes : cases)
    EXPECT_FALSE(DecodeTexture(bytes)) << bytes.substr(0, 8);
  ASSERT_TRUE(DecodeTexture(pictures::Jpeg(8, 8, [](int, int) { return Color::White(); })));
}

// The decoder these replaced wrote past a Huffman table given more than 256 symbols, and read past the
// samples of a 16-bit PGM; damaged files of the two formats we keep must fail cleanly too.
TEST(WebImageTest, HostileAndDamagedFilesAreRefused) {
  const std::string png = pictures::Png(16, 16, [](int x, int) { return Halves(x, 16); });
  const std::string jpeg = pictures::Jpeg(16, 16, [](int x, int) { return Halves(x, 16); });
  std::string badCrc = png;
  badCrc[29] ^= 0x55;  // inside the header chunk's checksum
  const std::string cases[] = {
      pictures::JpegWithOversizedHuffmanTable(),
      pictures::LyingPgm16(),
      png.substr(0, png.size() / 2),
      badCrc,
      jpeg.substr(0, 200),
  };
  for (const std::string& bytes : cases)
    EXPECT_FALSE(DecodeTexture(bytes)) << bytes.size() << " bytes";
}

TEST(WebImageTest, AFileOverTheLimitsIsRefusedBeforeAnyPixelIsDecoded) {
  auto pixel = [](int, int) { return Color::White(); };
  DecodeLimits small;
  small.maxSide = 64;
  small.maxPixels = 64 * 32;
  DecodeLimits wide;  // libpng's own side limit out of the way: the pixel budget alone decides
  wide.maxSide = 1 << 20;
  DecodeLimits unlimited = wide;
  unlimited.maxPixels = std::int64_t{1} << 40;
  struct Case {
    const char* what;
    std::string bytes;
    DecodeLimits limits;
    bool decodes;
  };
  const Case cases[] = {
      // A decoder that sized its buffer from these headers first would ask for 40 GB.
      {"100000 x 100000 png", pictures::PngHeaderOnly(100000, 100000), {}, false},
      {"100000 x 100000 png, wide side limit", pictures::PngHeaderOnly(100000, 100000), wide, false},
      {"60000 x 60000 jpeg", pictures::JpegHeaderOnly(60000, 60000), {}, false},
      {"png one wider than the side", pictures::Png(65, 8, pixel), small, false},
      {"png over the pixel budget", pictures::Png(64, 33, pixel), small, false},
      {"png at both limits", pictures::Png(64, 32, pixel), small, true},
      {"jpeg one taller than the side", pictures::Jpeg(8, 65, pixel), small, false},
      {"jpeg over the pixel budget", pictures::Jpeg(33, 64, pixel), small, false},
      {"jpeg at both limits", pictures::Jpeg(32, 64, pixel), small, true},
      // Each scan is another pass over the whole picture's coefficients.
      {"jpeg of 190 scans", pictures::JpegOfManyScans(), {}, false},
      {"jpeg of 10 scans", pictures::Jpeg(16, 16, pixel, true), {}, true},
      // Progressive: the library would hold 192 MB of coefficients for it, past its working memory.
      {"progressive jpeg of 8000 x 8000", pictures::JpegHeaderOnly(8000, 8000, true), unlimited, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeTexture(c.bytes, c.limits) != nullptr, c.decodes) << c.what;
}

TEST(WebImageTest, APictureIsDecodedDownToFitItsBox) {
  struct Case {
    const char* what;
    bool jpeg;
    bool progressive;
    int width, height, fitWidth, fitHeight;
    int expectedWidth, expectedHeight;
  };
  const Case cases[] = {
      {"png, wide", false, false, 400, 300, 100, 100, 100, 75},
      {"png, tall", false, false, 300, 400, 100, 100, 75, 100},
      {"png, smaller than the box", false, false, 50, 40, 100, 100, 50, 40},
      {"png, no box", false, false, 120, 90, 0, 0, 120, 90},
      {"png, a line", false, false, 1000, 2, 64, 64, 64, 1},
      {"jpeg, shrunk by the library and the filter", true, false, 2048, 1536, 100, 100, 100, 75},
      {"jpeg", true, false, 800, 600, 100, 100, 100, 75},
      {"jpeg, odd sizes", true, false, 803, 601, 64, 64, 64, 48},
      {"jpeg, progressive", true, true, 640, 480, 160, 160, 160, 120},
      {"jpeg, box just under the size", true, false, 256, 256, 255, 255, 255, 255},
  };
  for (const Case& c : cases) {
    auto pixel = [&](int x, int) { return Halves(x, c.width); };
    const std::string bytes = c.jpeg ? pictures::Jpeg(c.width, c.height, pixel, c.progressive)
                                     : pictures::Png(c.width, c.height, pixel);
    DecodeLimits limits;
    limits.fitWidth = c.fitWidth;
    limits.fitHeight = c.fitHeight;
    auto texture = DecodeTexture(bytes, limits);
    ASSERT_TRUE(texture) << c.what;
    EXPECT_EQ(texture->width(), c.expectedWidth) << c.what;
    EXPECT_EQ(texture->height(), c.expectedHeight) << c.what;
    // The averaging keeps each half's colour.
    const float tolerance = c.jpeg ? 0.06f : 0.01f;
    ExpectNear(texture->GetPixel(0, 0), Color::Rgb(220, 30, 30), tolerance, c.what);
    ExpectNear(texture->GetPixel(texture->width() - 1, 0), Color::Rgb(30, 30, 220), tolerance, c.what);
  }
}

TEST(WebImageTest, ShrinkingWeighsColoursByTheirOpacity) {
  // A transparent red pixel beside an opaque blue one: the average is half-transparent blue, not a
  // purple that nobody drew.
  auto pixel = [](int x, int) { return x == 0 ? Color::Rgb(255, 0, 0, 0) : Color::Rgb(0, 0, 255); };
  DecodeLimits limits;
  limits.fitWidth = limits.fitHeight = 1;
  auto texture = DecodeTexture(pictures::Png(2, 1, pixel), limits);
  ASSERT_TRUE(texture);
  ASSERT_EQ(texture->width(), 1);
  ExpectNear(texture->GetPixel(0, 0), Color{0, 0, 1, 0.5f}, 0.01f, "the average");
}

}  // namespace
}  // namespace velorand::net
