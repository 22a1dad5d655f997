// JPEG pictures from outside, through libjpeg-turbo. Errors end by longjmp out of the library, so, as
// for PNG, the decoder's memory lives in members and the function holding the jump point owns nothing.
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <optional>

#include <jpeglib.h>

#include "platform/net/web_image_decode.h"

namespace velorand::net::picture {

namespace {

// A progressive file keeps its whole picture's coefficients while its scans arrive: this much at most.
// It holds a 4096 x 4096 picture without colour subsampling.
constexpr long kMaxWorkingBytes = long{128} << 20;
// Ordinary progressive files have about ten scans; thousands of tiny ones only make decoding slow.
constexpr int kMaxScans = 64;
constexpr int kMaxScaleDenominator = 8;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}
void OnMessage(j_common_ptr, int) {}  // warnings of a damaged but readable file: it still shows
void OnOutput(j_common_ptr) {}

void OnProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) OnError(cinfo);
}

class JpegDecoder {
 public:
  JpegDecoder(std::string_view bytes, const DecodeLimits& limits) : bytes_(bytes), limits_(limits) {}
  ~JpegDecoder() { jpeg_destroy_decompress(&cinfo_); }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  render::TexturePtr Run() {
    cinfo_.err = jpeg_std_error(&errors_.base);
    errors_.base.error_exit = OnError;
    errors_.base.emit_message = OnMessage;
    errors_.base.output_message = OnOutput;
    if (setjmp(errors_.jump)) return nullptr;
    jpeg_create_decompress(&cinfo_);
    cinfo_.mem->max_memory_to_use = kMaxWorkingBytes;
    progress_.progress_monitor = OnProgress;
    cinfo_.progress = &progress_;
    jpeg_mem_src(&cinfo_, reinterpret_cast<const unsigned char*>(bytes_.data()),
                 static_cast<unsigned long>(bytes_.size()));
    if (jpeg_read_header(&cinfo_, TRUE) != JPEG_HEADER_OK) return nullptr;
    if (!WithinLimits(cinfo_.image_width, cinfo_.image_height, limits_)) return nullptr;
    const auto [w, h] =
        FitSize(static_cast<int>(cinfo_.image_width), static_cast<int>(cinfo_.image_height), limits_);
    // The library shrinks by 1/2, 1/4 or 1/8 while it decodes, far cheaper than decoding everything
    // and averaging it down; the box filter does the rest. Never below the size wanted.
    unsigned denominator = 1;
    while (denominator < kMaxScaleDenominator &&
           (cinfo_.image_width + denominator * 2 - 1) / (denominator * 2) >= static_cast<unsigned>(w) &&
           (cinfo_.image_height + denominator * 2 - 1) / (denominator * 2) >= static_cast<unsigned>(h))
      denominator *= 2;
    cinfo_.scale_num = 1;
    cinfo_.scale_denom = denominator;
    cinfo_.out_color_space = JCS_EXT_RGBA;  // from grey or colour; CMYK files fail to start here
    cinfo_.dct_method = JDCT_ISLOW;
    if (!jpeg_start_decompress(&cinfo_)) return nullptr;
    if (cinfo_.output_components != 4 || cinfo_.output_width == 0 || cinfo_.output_height == 0)
      return nullptr;
    scaler_.emplace(static_cast<int>(cinfo_.output_width), static_cast<int>(cinfo_.output_height),
                    std::min(w, static_cast<int>(cinfo_.output_width)),
                    std::min(h, static_cast<int>(cinfo_.output_height)));
    row_.resize(size_t{cinfo_.output_width} * 4);
    while (cinfo_.output_scanline < cinfo_.output_height) {
      JSAMPROW rows[1] = {row_.data()};
      if (jpeg_read_scanlines(&cinfo_, rows, 1) != 1) return nullptr;
      scaler_->AddRow(row_.data());
    }
    // The rest of the file (trailing markers) is not read: the picture is complete.
    return scaler_->Finish();
  }

 private:
  std::string_view bytes_;
  const DecodeLimits& limits_;
  jpeg_decompress_struct cinfo_{};
  ErrorManager errors_{};
  jpeg_progress_mgr progress_{};
  std::vector<std::uint8_t> row_;
  std::optional<BoxScaler> scaler_;
};

}  // namespace

render::TexturePtr DecodeJpeg(std::string_view bytes, const DecodeLimits& limits) {
  JpegDecoder decoder(bytes, limits);
  return decoder.Run();
}

}  // namespace velorand::net::picture
