// velorand-web-image-seeds FOLDER: writes the seed inputs of the picture decoder's fuzz target
// (fuzz/corpus/web_image): small valid files of each kind it reads, and the hostile ones it refuses.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/net/picture_files.h"

// Exits with 2 on wrong usage, 1 when a file cannot be written and 0 once every seed is out.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velorand-web-image-seeds FOLDER\n");
    return 2;
  }
  namespace pictures = velorand::testing::pictures;
  using velorand::Color;
  const std::filesystem::path folder = argv[1];
  // Accepts a folder that already exists, so a second run overwrites the seeds in place.
  std::filesystem::create_directories(folder);
  // The remainder keeps red and green below 256: at x = 7 red is 280 % 256 = 24. The alpha of 200
  // reaches just the kinds that store it.
  auto pixel = [](int x, int y) { return Color::Rgb(x * 40 % 256, y * 60 % 256, 128, 200); };
  // All the pictures are built before the first file is opened.
  const std::pair<const char*, std::string> seeds[] = {
      {"rgba.png", pictures::Png(6, 5, pixel)},
      {"rgb16.png", pictures::Png(5, 4, pixel, pictures::PngKind::kRgb16)},
      {"grey.png", pictures::Png(4, 4, pixel, pictures::PngKind::kGray)},
      {"palette.png", pictures::Png(5, 3, pixel, pictures::PngKind::kPalette)},
      {"interlaced.png", pictures::Png(9, 9, pixel, pictures::PngKind::kRgba, true)},
      {"huge_header.png", pictures::PngHeaderOnly(100000, 100000)},
      {"colour.jpg", pictures::Jpeg(16, 12, pixel)},
      {"grey.jpg", pictures::Jpeg(9, 7, pixel, false, true)},
      {"progressive.jpg", pictures::Jpeg(24, 16, pixel, true)},
      {"huge_header.jpg", pictures::JpegHeaderOnly(60000, 60000)},
      {"many_scans.jpg", pictures::JpegOfManyScans()},
      {"oversized_huffman_table.jpg", pictures::JpegWithOversizedHuffmanTable()},
      {"lying_16bit.pgm", pictures::LyingPgm16()},
  };
  for (const auto& [name, bytes] : seeds) {
    // Binary mode stops newline translation, which on Windows would change bytes such as those in
    // the PNG signature.
    std::ofstream out(folder / name, std::ios::binary);
    out << bytes;
    if (!out) {
      std::fprintf(stderr, "velorand-web-image-seeds: cannot write %s\n", name);
      return 1;
    }
  }
  return 0;
}
