/*
 * Keeps pictures as bytes in main memory, tracks which rows changed for the GPU copy, and
 * generates textures and sky cubes from formulas. Colours travel as floats and become bytes only
 * when written. Writing a pixel does not raise the version, so later edits need Apply or
 * ApplyRows, while the generators here return fresh textures without calling either. The noise
 * comes from a hash without state, so the same arguments give the same picture.
 */
#include "platform/render/texture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace velorand::render {

namespace {

// Clamping first keeps the rounded value within 0..255; 0.5 becomes 127.5 and rounds up to 128.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f));
}

// Scrambles the cell and seed with unsigned arithmetic, which wraps without undefined behaviour.
// The low 24 bits fit a float exactly and are scaled to 0..1, both ends included.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h =
      static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
}

// Smooth value noise that wraps every `period` cells, so textures tile.
float ValueNoise(float x, float y, int period, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // The remainder of a negative number is negative in C++, so the period is added and the
  // remainder taken again: with period 8, cell -1 becomes 7. The period must be above zero.
  auto at = [&](int i, int j) {
    return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  // Eases the fractions so the slope is zero at cell borders, which hides the grid; 0.25 becomes
  // 0.15625.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

Color Mix(Color a, Color b, float t) {
  return Color::Lerp(a, b, t);
}

}  // namespace

// The position must lie inside the picture, as it is used directly as an index.
Color Image::Pixel(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// `error` is touched only on failure. The last argument of the writer is the length of a row in
// bytes, so the rows must be packed without padding.
bool Image::SavePng(const std::string& path, std::string& error) const {
  if (width <= 0 || height <= 0 || !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write the picture " + path;
    return false;
  }
  return true;
}

// Both sides are at least 1, and the bytes start at 255: opaque white, or full coverage for the
// alpha format.
Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
  pixels_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 255);
}

// Built as a tiny texture, then stripped of its pixels, so the real size never costs main memory.
// The flag makes SetPixel do nothing and GetPixel return a default colour.
std::shared_ptr<Texture> Texture::RenderTarget(int width, int height) {
  auto t = std::make_shared<Texture>(1, 1);
  t->renderTarget_ = true;
  t->pixels_.clear();
  t->width_ = std::max(1, width);
  t->height_ = std::max(1, height);
  t->filter = FilterMode::kBilinear;
  t->wrap = WrapMode::kClamp;
  return t;
}

// The old picture is not carried over: the bytes become 0, transparent rather than the
// constructor's white, and every row is marked changed.
void Texture::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  if (!renderTarget_) pixels_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 0);
  Apply();
}

// Keeps one range covering all pending changes: rows 2..5 followed by 10..12 become 2..12, with
// the untouched rows between. `to` is clamped against the clamped `from`, so a reversed range
// becomes empty. The version rises even then.
void Texture::ApplyRows(int from, int to) {
  from = std::clamp(from, 0, height_);
  to = std::clamp(to, from, height_);
  if (dirtyRowsFrom_ == dirtyRowsTo_) {
    dirtyRowsFrom_ = from;
    dirtyRowsTo_ = to;
  } else {
    dirtyRowsFrom_ = std::min(dirtyRowsFrom_, from);
    dirtyRowsTo_ = std::max(dirtyRowsTo_, to);
  }
  ++version_;
}

// Writes outside the picture are dropped, so shapes may run over its edge. The alpha format keeps
// only the colour's alpha.
void Texture::SetPixel(int x, int y, Color c) {
  if (renderTarget_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  size_t i = (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
  if (format_ == TextureFormat::kAlpha8) {
    pixels_[i] = ToByte(c.a);
    return;
  }
  pixels_[i] = ToByte(c.r);
  pixels_[i + 1] = ToByte(c.g);
  pixels_[i + 2] = ToByte(c.b);
  pixels_[i + 3] = ToByte(c.a);
}

// Unlike SetPixel, reads outside the picture take the nearest edge pixel: x = -3 reads column 0.
Color Texture::GetPixel(int x, int y) const {
  if (renderTarget_ || pixels_.empty()) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  size_t i = (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
  if (format_ == TextureFormat::kAlpha8) return {1, 1, 1, pixels_[i] / 255.0f};
  return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

CubeMap::CubeMap(int size) : size_(std::max(1, size)) {
  for (auto& f : faces_)
    f.assign(static_cast<size_t>(size_) * size_ * 4, 255);
}

// Each face fixes one axis at 1 or -1 and spreads s and t over the other two, so the face centre
// looks straight along its axis: face 2 at (0.5, 0.5) gives (0, 1, 0). Any index outside 0..4 is
// treated as -z.
Vector3 CubeMap::Direction(int face, float u, float v) {
  // u, v in 0..1 across the face as GL lays cube faces out (s to the right, t downwards).
  float s = 2 * u - 1, t = 2 * v - 1;
  switch (face) {
    case 0:
      return Vector3{1, -t, -s}.Normalized();
    case 1:
      return Vector3{-1, -t, s}.Normalized();
    case 2:
      return Vector3{s, 1, t}.Normalized();
    case 3:
      return Vector3{s, -1, -t}.Normalized();
    case 4:
      return Vector3{s, -t, 1}.Normalized();
    default:
      return Vector3{-s, -t, -1}.Normalized();
  }
}

namespace textures {

TexturePtr Solid(Color c, int size) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      t->SetPixel(x, y, c);
  t->name = "Solid";
  return t;
}

TexturePtr Checker(int size, int cells, Color a, Color b) {
  auto t = std::make_shared<Texture>(size, size);
  // Whole pixels per square: size 64 with 8 cells gives 8. An uneven split adds squares instead:
  // size 10 with 4 cells gives 2 pixels, thus 5 squares.
  int cell = std::max(1, size / std::max(1, cells));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
  t->name = "Checker";
  return t;
}

TexturePtr Noise(int size, float scale, Color a, Color b, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  // A whole number of cells is what makes the edges meet, so a scale of 4.7 is cut to 4.
  int period = std::max(1, static_cast<int>(scale));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float fx = static_cast<float>(x) / size * period, fy = static_cast<float>(y) / size * period;
      // The finer layer doubles its period along with its coordinates, so it wraps at the same
      // edge. The weights add up to 1, which keeps n in 0..1.
      float n =
          0.6f * ValueNoise(fx, fy, period, seed) + 0.4f * ValueNoise(fx * 2, fy * 2, period * 2, seed + 7);
      t->SetPixel(x, y, Mix(a, b, n));
    }
  t->name = "Noise";
  return t;
}

TexturePtr Bricks(int size, Color brick, Color mortar, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  const int rows = 8, cols = 4;
  float bh = static_cast<float>(size) / rows, bw = static_cast<float>(size) / cols;
  float line = std::max(1.0f, size / 128.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int row = static_cast<int>(y / bh);
      // Odd rows move by half a brick. At size 256 a brick is 64 wide, so x = 240 in row 1 shifts
      // to 272, column 4, which wraps to 0: the same brick that continues at the left edge.
      float shifted = x + (row % 2) * bw * 0.5f;
      int col = static_cast<int>(shifted / bw) % cols;
      float inY = y - row * bh, inX = std::fmod(shifted, bw);
      bool isMortar = inY < line || inX < line;
      // One hash per brick sets its tone and a weaker one per pixel adds grain. The sum can reach
      // 1.23; ToByte clamps what that pushes past white.
      float shade = 0.85f + 0.3f * Hash(col, row, seed) + 0.08f * Hash(x, y, seed + 3);
      Color c = isMortar ? mortar : Color{brick.r * shade, brick.g * shade, brick.b * shade, 1};
      t->SetPixel(x, y, c);
    }
  t->name = "Bricks";
  return t;
}

TexturePtr Crate(int size, Color wood, Color frame) {
  auto t = std::make_shared<Texture>(size, size);
  float border = size * 0.1f;
  const int planks = 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool edge = x < border || y < border || x >= size - border || y >= size - border;
      // The diagonal brace of a crate side.
      bool brace = std::fabs(static_cast<float>(x - y)) < border * 0.6f;
      // The noise shifts the phase of the sine, bending the grain lines; the result stays within
      // 0.8..1.
      float grain = 0.9f + 0.1f * std::sin(x * 0.35f + 3 * ValueNoise(x * 0.05f, y * 0.3f, 64, 5));
      int plank = y * planks / size;
      bool gap = (y % (size / planks)) < std::max(1, size / 128);
      // Hashed by plank number alone, so a whole plank shares one tone.
      float shade = grain * (0.92f + 0.12f * Hash(plank, 0, 11));
      Color c = edge || brace ? frame * grain : (gap ? wood * 0.55f : wood * shade);
      // Set after the colour arithmetic, so the crate is opaque whatever colours were passed.
      c.a = 1;
      t->SetPixel(x, y, c);
    }
  t->name = "Crate";
  return t;
}

TexturePtr SoftDisc(int size, float hardness) {
  auto t = std::make_shared<Texture>(size, size, TextureFormat::kAlpha8);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Full opacity up to radius `hardness`, then a fade to 0 at radius 1: with 0.3, a distance
      // of 0.65 gives 0.5. The lower bound avoids dividing by zero when hardness is 1.
      float a = mathf::Clamp01((1 - d) / std::max(1e-3f, 1 - hardness));
      t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  // Clamped so filtering at the border does not pick up the opposite edge.
  t->wrap = WrapMode::kClamp;
  t->name = "SoftDisc";
  return t;
}

TexturePtr Gradient(int width, int height, Color bottom, Color top) {
  auto t = std::make_shared<Texture>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      t->SetPixel(x, y, Mix(bottom, top, height > 1 ? static_cast<float>(y) / (height - 1) : 0));
  t->wrap = WrapMode::kClamp;
  t->name = "Gradient";
  return t;
}

// Calls `fn` once per face pixel, with the unit direction through the pixel's centre. A plain
// function pointer cannot capture, so its data goes through `context`, which is needed only during
// this call. The alpha `fn` returns is ignored.
CubeMapPtr CubeFromFunction(int size, Color (*fn)(Vector3, const void*), const void* context) {
  auto cube = std::make_shared<CubeMap>(size);
  for (int f = 0; f < 6; ++f)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        Color c = fn(CubeMap::Direction(f, (x + 0.5f) / size, (y + 0.5f) / size), context);
        uint8_t* p = &cube->faces()[f][(static_cast<size_t>(y) * size + x) * 4];
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = 255;
      }
  return cube;
}

CubeMapPtr SkyCube(int size, Color zenith, Color horizon, Color ground) {
  struct Colors {
    Color zenith, horizon, ground;
  } colors{zenith, horizon, ground};
  auto cube = CubeFromFunction(
      size,
      [](Vector3 d, const void* ctx) {
        auto& c = *static_cast<const Colors*>(ctx);
        // A power below 1 lets the zenith colour come in quickly: at d.y = 0.1 the blend is
        // already about 0.25. Below the horizon the ground colour is complete at d.y = -0.25.
        if (d.y >= 0) return Color::Lerp(c.horizon, c.zenith, std::pow(d.y, 0.6f));
        return Color::Lerp(c.horizon, c.ground, std::min(1.0f, -d.y * 4));
      },
      &colors);
  cube->name = "Sky";
  return cube;
}

}  // namespace textures

}  // namespace velorand::render
