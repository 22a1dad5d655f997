// Pictures that arrive as file bytes from outside (the server, map packages) turned into textures.
// Only PNG and JPEG are read, by libpng and libjpeg-turbo: decoders made for hostile files and kept
// patched by the distribution. Every other format is refused by its first bytes, unread.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/render/texture.h"

namespace velorand::net {

// What a picture from outside may cost. The header is checked against maxSide and maxPixels before a
// pixel is decoded. With fitWidth and fitHeight above 0, the picture is decoded down (keeping its
// proportions) until it fits that box, so a list cell never holds more pixels than it shows.
struct DecodeLimits {
  int maxSide = 4096;
  std::int64_t maxPixels = std::int64_t{4096} * 4096;
  int fitWidth = 0;
  int fitHeight = 0;
};

// Null when the bytes are no picture this build can read, or break the limits.
render::TexturePtr DecodeTexture(std::string_view bytes, const DecodeLimits& limits = {});

}  // namespace velorand::net
