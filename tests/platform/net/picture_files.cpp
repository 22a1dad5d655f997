/*
 * Builds PNG, JPEG and PGM files as byte strings, some well formed and some made to break a rule.
 * Png and Jpeg ask a callback for each pixel's colour, top row first, and let libpng and libjpeg
 * encode it. PngHeaderOnly assembles its chunks by hand, so the header can claim a size that the
 * data does not back. Two of the JPEG builders patch the output of Jpeg, finding segments by their
 * markers, so they depend on the layout libjpeg writes.
 */
#include "platform/net/picture_files.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace velorand::testing::pictures {

namespace {

// Clamps first, so a colour outside 0 to 1 cannot wrap, then adds a half to round to the nearest:
// 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t Byte(float f) {
  return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f);
}

// Most significant byte first, the order PNG stores integers in: 100000 is 0x000186a0 and goes out
// as 00 01 86 a0.
void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers type and data: a 13-byte header says
// 13 and is summed over 17 bytes.
void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  Put32(out, static_cast<std::uint32_t>(
                 crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// libpng requires that its error handler never return, so the message leaves as an exception.
void Fail(png_structp, png_const_charp message) {
  throw std::runtime_error(message);
}

}  // namespace

std::string Png(int width, int height, const PixelFn& pixel, PngKind kind, bool interlaced) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string out;
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
      },
      nullptr);
  const int colour = kind == PngKind::kRgba        ? PNG_COLOR_TYPE_RGBA
                     : kind == PngKind::kRgb       ? PNG_COLOR_TYPE_RGB
                     : kind == PngKind::kRgb16     ? PNG_COLOR_TYPE_RGB
                     : kind == PngKind::kGray      ? PNG_COLOR_TYPE_GRAY
                     : kind == PngKind::kGrayAlpha ? PNG_COLOR_TYPE_GRAY_ALPHA
                                                   : PNG_COLOR_TYPE_PALETTE;
  const int depth = kind == PngKind::kRgb16 ? 16 : 8;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, colour,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // A palette picture uses the colours of its pixels, in order of first use, up to 256.
  std::vector<png_color> palette;
  // Runs parallel to palette, since PNG keeps a palette's alpha values in a separate chunk; entry
  // i of both describes one colour.
  std::vector<png_byte> alphas;
  std::vector<std::vector<png_byte>> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    auto& row = rows[static_cast<size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const Color c = pixel(x, y);
      const std::uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
      switch (kind) {
        case PngKind::kRgba:
          row.insert(row.end(), {r, g, b, a});
          break;
        case PngKind::kRgb:
          row.insert(row.end(), {r, g, b});
          break;
        case PngKind::kRgb16:
          // Writing the byte twice multiplies it by 257, which keeps the fraction exact: 40
          // becomes 0x2828 = 10280, and 10280/65535 equals 40/255.
          row.insert(row.end(), {r, r, g, g, b, b});
          break;
        case PngKind::kGray:
          row.push_back(r);
          break;
        case PngKind::kGrayAlpha:
          row.insert(row.end(), {r, a});
          break;
        case PngKind::kPalette: {
          size_t i = 0;
          while (i < palette.size() &&
                 !(palette[i].red == r && palette[i].green == g && palette[i].blue == b && alphas[i] == a))
            ++i;
          if (i == palette.size()) {
            palette.push_back({r, g, b});
            alphas.push_back(a);
          }
          // An index must fit one byte, so the 300th distinct colour (i = 299) is stored as 255
          // and shows as the 256th.
          row.push_back(static_cast<png_byte>(std::min<size_t>(i, 255)));
          break;
        }
      }
    }
  }
  if (kind == PngKind::kPalette) {
    palette.resize(std::min<size_t>(palette.size(), 256));
    alphas.resize(palette.size());
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  }
  // png_set_rows keeps these pointers rather than the samples, so rows must stay untouched until
  // png_write_png has run.
  std::vector<png_bytep> pointers;
  for (auto& row : rows)
    pointers.push_back(row.data());
  png_set_rows(png, info, pointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, width);
  Put32(header, height);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
  Chunk(out, "IHDR", header);
  // Four rows' worth of zeros: enough for a decoder that trusts the header to start.
  std::vector<Bytef> raw(static_cast<size_t>(std::min<std::uint32_t>(width, 1u << 16)) * 4 * 4 + 4, 0);
  // packedSize goes in as the room available and comes back from compress as the bytes used, so
  // only that much of packed belongs in the chunk. The width cap holds raw to 65536 * 16 + 4 =
  // 1048580 bytes.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<Bytef> packed(packedSize);
  compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
  Chunk(out, "IDAT", std::string(reinterpret_cast<char*>(packed.data()), packedSize));
  Chunk(out, "IEND", "");
  return out;
}

std::string Jpeg(int width, int height, const PixelFn& pixel, bool progressive, bool gray) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates and grows the memory itself; buffer and size hold the
  // result after jpeg_finish_compress, and the caller must free it.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = gray ? 1 : 3;
  cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color c = pixel(x, y);
      if (gray) {
        row[static_cast<size_t>(x)] = Byte(c.r);
      } else {
        row[static_cast<size_t>(x) * 3] = Byte(c.r);
        row[static_cast<size_t>(x) * 3 + 1] = Byte(c.g);
        row[static_cast<size_t>(x) * 3 + 2] = Byte(c.b);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<char*>(buffer), size);
  free(buffer);
  return out;
}

std::string JpegOfManyScans() {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = cinfo.image_height = 16;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  std::vector<jpeg_scan_info> scans;
  scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});  // every component's DC coefficient
  // Progressive JPEG lets a scan above the DC coefficient carry a single component, so the count
  // is 1 + 3 * 63 = 190.
  for (int component = 0; component < 3; ++component)
    for (int k = 1; k < 64; ++k)
      scans.push_back({1, {component, 0, 0, 0}, k, k, 0, 0});
  // libjpeg stores this pointer, so scans must live and stay unchanged until compression ends. The
  // script's coefficient ranges alone make the file progressive.
  cinfo.scan_info = scans.data();
  cinfo.num_scans = static_cast<int>(scans.size());
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(16 * 3, 128);
  for (int y = 0; y < 16; ++y) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<char*>(buffer), size);
  free(buffer);
  return out;
}

std::string JpegWithOversizedHuffmanTable() {
  std::string jpeg = Jpeg(16, 16, [](int x, int y) { return Color::Rgb(x * 16, y * 16, 90); });
  const size_t at = jpeg.find("\xff\xc4");
  if (at == std::string::npos) throw std::runtime_error("no Huffman table");
  // A segment's length counts its own two bytes but not the marker, hence the length + 2 bytes
  // replaced below.
  const size_t length =
      (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
  // One DC table whose sixteen counts say 255 codes each: 4080 symbols where 256 is the most there are.
  std::string table(1, '\0');
  table += std::string(16, '\xff');
  table += std::string(16 * 255, '\x01');
  std::string segment = "\xff\xc4";
  // 1 + 16 + 4080 + 2 = 4099, or 0x1003, stored as 10 03: the segment's length is true, and only
  // the counts inside it are out of range.
  const size_t segmentLength = table.size() + 2;
  segment.push_back(static_cast<char>(segmentLength >> 8));
  segment.push_back(static_cast<char>(segmentLength & 0xff));
  segment += table;
  return jpeg.replace(at, length + 2, segment);
}

std::string JpegHeaderOnly(int width, int height, bool progressive) {
  std::string jpeg = Jpeg(
      8, 8, [](int, int) { return Color::Rgb(128, 128, 128); }, progressive);
  const size_t sof = jpeg.find(progressive ? "\xff\xc2" : "\xff\xc0");
  if (sof == std::string::npos) throw std::runtime_error("no frame header");
  // After the marker (2 bytes), the length (2) and the precision (1) come height, then width, two
  // bytes each: 60000 is stored as ea 60. A side above 65535 would lose its upper bits.
  jpeg[sof + 5] = static_cast<char>(height >> 8);
  jpeg[sof + 6] = static_cast<char>(height & 0xff);
  jpeg[sof + 7] = static_cast<char>(width >> 8);
  jpeg[sof + 8] = static_cast<char>(width & 0xff);
  // Keep the first scan's header, so the file reads as a picture about to start, and end it there.
  const size_t scan = jpeg.find("\xff\xda");
  if (scan == std::string::npos) throw std::runtime_error("no scan");
  const size_t length =
      (static_cast<unsigned char>(jpeg[scan + 2]) << 8) | static_cast<unsigned char>(jpeg[scan + 3]);
  return jpeg.substr(0, scan + 2 + length) + "\xff\xd9";
}

std::string LyingPgm16() {
  // The header claims 16 x 16 two-byte samples (512 bytes); the file carries 100.
  std::string pgm = "P5\n16 16\n65535\n";
  // The cast keeps the low byte of i * 37, so 7 gives 259 - 256 = 3. The 100 bytes make 50 of the
  // 256 samples claimed.
  for (int i = 0; i < 100; ++i)
    pgm.push_back(static_cast<char>(i * 37));
  return pgm;
}

}  // namespace velorand::testing::pictures
