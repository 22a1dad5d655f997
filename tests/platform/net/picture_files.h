// Picture files made in memory for the decoder's tests and its fuzz seeds: valid PNG and JPEG files of
// any size and colour type, and the hostile files the decoder must refuse.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/math.h"

namespace velorand::testing::pictures {

// The colour of the pixel at (x, y), y from the top as files store it.
using PixelFn = std::function<Color(int x, int y)>;

enum class PngKind { kRgba, kRgb, kGray, kGrayAlpha, kPalette, kRgb16 };

std::string Png(int width, int height, const PixelFn& pixel, PngKind kind = PngKind::kRgba,
                bool interlaced = false);
// A PNG whose header claims width x height and whose image data is a few rows of zeros.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height);

std::string Jpeg(int width, int height, const PixelFn& pixel, bool progressive = false, bool gray = false);
// A valid JPEG whose first Huffman table is replaced by one that declares more than 256 symbols.
std::string JpegWithOversizedHuffmanTable();
// A valid progressive colour JPEG sending each coefficient of each component in a scan of its own:
// 190 scans, where an ordinary progressive file has about ten.
std::string JpegOfManyScans();
// A JPEG header claiming width x height, its first scan begun and no picture data after it.
std::string JpegHeaderOnly(int width, int height, bool progressive = false);

// A 16-bit PGM whose header claims more samples than the file holds.
std::string LyingPgm16();

}  // namespace velorand::testing::pictures
