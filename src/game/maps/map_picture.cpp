/*
 * Shrinks an RGBA picture to fit a box by averaging blocks of source pixels, and hands back the
 * same picture when it is null, already fits, has another format or the box is empty.
 */
#include "game/maps/map_picture.h"

#include <algorithm>
#include <cmath>

namespace velorand::game {

render::TexturePtr FitPicture(render::TexturePtr picture, int fitWidth, int fitHeight) {
  if (!picture || fitWidth <= 0 || fitHeight <= 0 || picture->format() != render::TextureFormat::kRgba8)
    return picture;
  const int w = picture->width(), h = picture->height();
  if (w <= fitWidth && h <= fitHeight) return picture;
  // The smaller ratio fits both sides: 1000 x 500 into 100 x 100 gives 0.1, so 100 x 50. The clamp
  // keeps a very thin picture at least one pixel wide and high.
  const double scale = std::min(static_cast<double>(fitWidth) / w, static_cast<double>(fitHeight) / h);
  const int outW = std::clamp(static_cast<int>(std::floor(w * scale)), 1, fitWidth);
  const int outH = std::clamp(static_cast<int>(std::floor(h * scale)), 1, fitHeight);
  auto out = std::make_shared<render::Texture>(outW, outH);
  const auto& in = picture->pixels();
  auto& dst = out->pixels();
  for (int y = 0; y < outH; ++y) {
    // Neighbouring blocks share their bounds, so no source row is missed or counted twice: 5 rows
    // into 2 give rows 0-1 and 2-4.
    const int y0 = static_cast<int>(static_cast<int64_t>(y) * h / outH);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * h / outH));
    for (int x = 0; x < outW; ++x) {
      const int x0 = static_cast<int>(static_cast<int64_t>(x) * w / outW);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(x + 1) * w / outW));
      uint64_t sum[4] = {};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int k = 0; k < 4; ++k)
            sum[k] += in[(static_cast<size_t>(sy) * w + sx) * 4 + k];
      // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 3.
      const uint64_t n = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
      for (int k = 0; k < 4; ++k)
        dst[(static_cast<size_t>(y) * outW + x) * 4 + k] = static_cast<uint8_t>((sum[k] + n / 2) / n);
    }
  }
  out->filter = picture->filter;
  out->wrap = picture->wrap;
  out->Apply();
  return out;
}

}  // namespace velorand::game
