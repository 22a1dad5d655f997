#include "platform/net/web_image.h"

#include <stb/stb_image.h>

#include <cstring>

namespace velorand::net {

render::TexturePtr DecodeTexture(std::string_view bytes, const DecodeLimits& limits) {
  if (bytes.empty() || bytes.size() > (64u << 20)) return nullptr;
  int w = 0, h = 0, channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  // Check the size before decoding, so a tiny file that claims a huge picture costs nothing.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels) || w <= 0 || h <= 0 || w > limits.maxSide ||
      h > limits.maxSide || std::int64_t{w} * h > limits.maxPixels)
    return nullptr;
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) return nullptr;
  auto texture = std::make_shared<render::Texture>(w, h);
  auto& out = texture->pixels();
  // Files store rows top to bottom; textures keep them bottom to top.
  for (int y = 0; y < h; ++y)
    std::memcpy(out.data() + static_cast<size_t>(h - 1 - y) * w * 4, pixels + static_cast<size_t>(y) * w * 4,
                static_cast<size_t>(w) * 4);
  stbi_image_free(pixels);
  texture->filter = render::FilterMode::kBilinear;
  texture->wrap = render::WrapMode::kClamp;
  texture->Apply();
  return texture;
}

}  // namespace velorand::net
