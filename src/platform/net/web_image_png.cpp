// PNG pictures from outside, through libpng. libpng reports errors by longjmp, so the decoder keeps
// everything that owns memory in members and the function that calls setjmp holds no object a jump
// would skip the destructor of.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>

#include "platform/net/web_image_decode.h"

namespace velorand::net::picture {

namespace {

// An ancillary chunk (text, colour profile) may not make libpng hold more than this, nor may a file
// carry more than this many of them.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{1} << 20;
constexpr png_uint_32 kMaxChunks = 64;

struct Input {
  const std::uint8_t* data;
  size_t size;
  size_t at = 0;
};

void Read(png_structp png, png_bytep out, size_t length) {
  auto* in = static_cast<Input*>(png_get_io_ptr(png));
  if (length > in->size - in->at) png_error(png, "the file ends early");
  std::memcpy(out, in->data + in->at, length);
  in->at += length;
}

[[noreturn]] void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // a picture that is only odd still shows

class PngDecoder {
 public:
  PngDecoder(std::string_view bytes, const DecodeLimits& limits)
      : input_{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, limits_(limits) {}
  ~PngDecoder() {
    if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
  }
  PngDecoder(const PngDecoder&) = delete;
  PngDecoder& operator=(const PngDecoder&) = delete;

  render::TexturePtr Run() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png_) return nullptr;
    info_ = png_create_info_struct(png_);
    if (!info_) return nullptr;
    if (setjmp(png_jmpbuf(png_))) return nullptr;
    png_set_read_fn(png_, &input_, Read);
    // libpng refuses a larger header itself, before it allocates anything for the picture.
    png_set_user_limits(png_, static_cast<png_uint_32>(limits_.maxSide),
                        static_cast<png_uint_32>(limits_.maxSide));
    png_set_chunk_malloc_max(png_, kMaxChunkBytes);
    png_set_chunk_cache_max(png_, kMaxChunks);
    png_read_info(png_, info_);
    const png_uint_32 width = png_get_image_width(png_, info_);
    const png_uint_32 height = png_get_image_height(png_, info_);
    if (!WithinLimits(width, height, limits_)) return nullptr;

    // Whatever the file holds becomes 8-bit RGBA.
    const int colour = png_get_color_type(png_, info_);
    png_set_strip_16(png_);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png_);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png_, info_) < 8)
      png_set_expand_gray_1_2_4_to_8(png_);
    if (png_get_valid(png_, info_, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png_);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png_);
    png_set_add_alpha(png_, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    const size_t rowBytes = size_t{width} * 4;
    if (png_get_rowbytes(png_, info_) != rowBytes) return nullptr;

    const auto [w, h] = FitSize(static_cast<int>(width), static_cast<int>(height), limits_);
    scaler_.emplace(static_cast<int>(width), static_cast<int>(height), w, h);
    if (passes == 1) {
      row_.resize(rowBytes);
      for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png_, row_.data(), nullptr);
        scaler_->AddRow(row_.data());
      }
    } else {
      // Interlaced rows arrive in passes over the whole picture, so it is held whole; the pixel
      // budget bounds it.
      row_.resize(rowBytes * height);
      for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
          png_read_row(png_, row_.data() + rowBytes * y, nullptr);
      for (png_uint_32 y = 0; y < height; ++y)
        scaler_->AddRow(row_.data() + rowBytes * y);
    }
    // What follows the last row (text chunks, the end marker) is not read: the picture is complete.
    return scaler_->Finish();
  }

 private:
  Input input_;
  const DecodeLimits& limits_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::vector<std::uint8_t> row_;
  std::optional<BoxScaler> scaler_;
};

}  // namespace

render::TexturePtr DecodePng(std::string_view bytes, const DecodeLimits& limits) {
  PngDecoder decoder(bytes, limits);
  return decoder.Run();
}

}  // namespace velorand::net::picture
