#include "platform/net/web_image.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/net/web_image_decode.h"

namespace velorand::net {

namespace picture {

bool WithinLimits(std::int64_t width, std::int64_t height, const DecodeLimits& limits) {
  return width > 0 && height > 0 && width <= limits.maxSide && height <= limits.maxSide &&
         width * height <= limits.maxPixels;
}

std::pair<int, int> FitSize(int width, int height, const DecodeLimits& limits) {
  const std::int64_t boxW = limits.fitWidth, boxH = limits.fitHeight;
  if (boxW <= 0 || boxH <= 0 || (width <= boxW && height <= boxH)) return {width, height};
  // Compare the proportions in integers: the side that meets its edge of the box first decides.
  if (width * boxH >= height * boxW) {
    const std::int64_t h = (height * boxW * 2 + width) / (width * 2);  // rounded
    return {static_cast<int>(boxW), static_cast<int>(std::clamp<std::int64_t>(h, 1, boxH))};
  }
  const std::int64_t w = (width * boxH * 2 + height) / (height * 2);
  return {static_cast<int>(std::clamp<std::int64_t>(w, 1, boxW)), static_cast<int>(boxH)};
}

BoxScaler::BoxScaler(int sourceWidth, int sourceHeight, int width, int height)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      width_(width),
      height_(height),
      texture_(std::make_shared<render::Texture>(width, height)),
      column_(static_cast<size_t>(sourceWidth)),
      sums_(static_cast<size_t>(width) * 4),
      count_(static_cast<size_t>(width)) {
  for (int x = 0; x < sourceWidth; ++x)
    column_[static_cast<size_t>(x)] = static_cast<int>(std::int64_t{x} * width / sourceWidth);
}

void BoxScaler::AddRow(const std::uint8_t* rgba) {
  if (sourceRow_ >= sourceHeight_) return;
  const int row = static_cast<int>(std::int64_t{sourceRow_} * height_ / sourceHeight_);
  if (row != row_) FlushRow();
  row_ = row;
  for (int x = 0; x < sourceWidth_; ++x) {
    const size_t to = static_cast<size_t>(column_[static_cast<size_t>(x)]);
    const std::uint8_t* p = rgba + static_cast<size_t>(x) * 4;
    // Colours weighed by their opacity, so a transparent pixel's hidden colour does not bleed in.
    for (int c = 0; c < 3; ++c)
      sums_[to * 4 + c] += std::uint32_t{p[c]} * p[3];
    sums_[to * 4 + 3] += p[3];
    ++count_[to];
  }
  if (++sourceRow_ == sourceHeight_) FlushRow();
}

void BoxScaler::FlushRow() {
  // Files store rows top to bottom; textures keep them bottom to top.
  std::uint8_t* out = texture_->pixels().data() + static_cast<size_t>(height_ - 1 - row_) * width_ * 4;
  for (size_t x = 0; x < static_cast<size_t>(width_); ++x) {
    const std::uint64_t n = std::max<std::uint32_t>(count_[x], 1);
    const std::uint64_t opacity = sums_[x * 4 + 3];
    for (size_t c = 0; c < 3; ++c)
      out[x * 4 + c] = opacity ? static_cast<std::uint8_t>((sums_[x * 4 + c] + opacity / 2) / opacity) : 0;
    out[x * 4 + 3] = static_cast<std::uint8_t>((opacity + n / 2) / n);
  }
  std::fill(sums_.begin(), sums_.end(), 0);
  std::fill(count_.begin(), count_.end(), 0);
}

render::TexturePtr BoxScaler::Finish() {
  return sourceRow_ == sourceHeight_ ? texture_ : nullptr;
}

}  // namespace picture

namespace {

// Larger than any picture a cell or a map needs; a body this big is refused unread.
constexpr size_t kMaxPictureBytes = size_t{64} << 20;

bool StartsWith(std::string_view bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

}  // namespace

render::TexturePtr DecodeTexture(std::string_view bytes, const DecodeLimits& limits) {
  if (bytes.empty() || bytes.size() > kMaxPictureBytes) return nullptr;
  render::TexturePtr texture;
  try {
    // Only the two formats the game needs: every other decoder is code a hostile file could reach.
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) {
      texture = picture::DecodePng(bytes, limits);
    } else if (StartsWith(bytes, "\xff\xd8\xff")) {
      texture = picture::DecodeJpeg(bytes, limits);
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!texture) return nullptr;
  texture->filter = render::FilterMode::kBilinear;
  texture->wrap = render::WrapMode::kClamp;
  texture->Apply();
  return texture;
}

}  // namespace velorand::net
