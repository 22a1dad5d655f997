// Pictures that arrive as file bytes (PNG, JPEG) turned into textures.
#pragma once

#include <string_view>

#include "platform/render/texture.h"

namespace velorand::net {

// Null when the bytes are no picture this build can read, or larger than 4096 pixels a side.
render::TexturePtr DecodeTexture(std::string_view bytes);

}  // namespace velorand::net
