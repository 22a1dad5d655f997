// Pictures from outside: whatever the bytes, decoding never crashes, and a picture that is accepted
// keeps within the limits it was decoded under, fits its box, and has exactly its pixels' bytes.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/net/web_image.h"

namespace {

using namespace velorand;

void Check(std::string_view bytes, const net::DecodeLimits& limits) {
  render::TexturePtr texture = net::DecodeTexture(bytes, limits);
  if (!texture) return;
  const int w = texture->width(), h = texture->height();
  FUZZ_CHECK(w > 0 && h > 0 && w <= limits.maxSide && h <= limits.maxSide);
  FUZZ_CHECK(std::int64_t{w} * h <= limits.maxPixels);
  if (limits.fitWidth > 0 && limits.fitHeight > 0) FUZZ_CHECK(w <= limits.fitWidth && h <= limits.fitHeight);
  FUZZ_CHECK(texture->pixels().size() == static_cast<size_t>(w) * h * 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Limits smaller than the game's keep each run quick; the code paths are the same.
  net::DecodeLimits whole;
  whole.maxSide = 2048;
  whole.maxPixels = 1 << 20;
  Check(bytes, whole);
  net::DecodeLimits cell = whole;
  cell.fitWidth = 37;
  cell.fitHeight = 23;
  Check(bytes, cell);
  return 0;
}
