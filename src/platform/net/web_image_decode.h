// Inside the picture decoder: the shrinking row sink both file formats feed, and the two decoders.
// Nothing here is for callers; they use DecodeTexture (web_image.h).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/web_image.h"
#include "platform/render/texture.h"

namespace velorand::net::picture {

// The file's size checked against the limits before a pixel is decoded.
bool WithinLimits(std::int64_t width, std::int64_t height, const DecodeLimits& limits);

// The size a width x height picture ends up: itself, or shrunk (never grown) to fit the limits' box
// with its proportions kept.
std::pair<int, int> FitSize(int width, int height, const DecodeLimits& limits);

// Takes RGBA rows top to bottom and averages each box of source pixels into one texture pixel, so only
// one row of the source is ever held. The texture's rows run bottom to top.
class BoxScaler {
 public:
  BoxScaler(int sourceWidth, int sourceHeight, int width, int height);
  void AddRow(const std::uint8_t* rgba);
  // The texture once every source row came; null before that.
  render::TexturePtr Finish();

 private:
  void FlushRow();

  int sourceWidth_, sourceHeight_, width_, height_;
  render::TexturePtr texture_;
  std::vector<int> column_;           // source column -> texture column
  std::vector<std::uint64_t> sums_;   // of the row being filled: colour times opacity, and opacity
  std::vector<std::uint32_t> count_;  // source pixels summed into each pixel of that row
  int sourceRow_ = 0;
  int row_ = 0;  // the texture row being filled, counted from the top
};

render::TexturePtr DecodePng(std::string_view bytes, const DecodeLimits& limits);
render::TexturePtr DecodeJpeg(std::string_view bytes, const DecodeLimits& limits);

}  // namespace velorand::net::picture
