// Textures and cube maps in main memory, uploaded by the backend when first drawn or changed, and the
// procedural images the game's art is made of. Pixel rows run bottom to top (row 0 is v = 0).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gpu_handle.h"

namespace velorand::render {

enum class TextureFormat {
  kRgba8,   // four bytes per pixel
  kAlpha8,  // one byte of coverage per pixel, drawn as white with that opacity (text, masks)
};
enum class FilterMode { kPoint, kBilinear, kTrilinear };
enum class WrapMode { kRepeat, kClamp };

// A picture in main memory: RGBA, rows top to bottom as image files store them.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Color Pixel(int x, int y) const;  // y from the top
  bool SavePng(const std::string& path, std::string& error) const;
};

class Texture {
 public:
  Texture(int width, int height, TextureFormat format = TextureFormat::kRgba8);
  // A texture a camera renders into (a minimap, a second view); its pixels live only on the GPU.
  static std::shared_ptr<Texture> RenderTarget(int width, int height);

  std::string name;
  FilterMode filter = FilterMode::kTrilinear;
  WrapMode wrap = WrapMode::kRepeat;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool isRenderTarget() const { return renderTarget_; }
  int bytesPerPixel() const { return format_ == TextureFormat::kRgba8 ? 4 : 1; }

  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes the size (a render target follows its viewer; an atlas grows); clears the pixels.
  void Resize(int width, int height);
  // Call after changing pixels so the GPU copy is refreshed.
  void Apply() {
    ++version_;
    dirtyRowsFrom_ = 0;
    dirtyRowsTo_ = height_;
  }
  // Only rows [from, to) changed: a backend that has the texture already re-sends just those.
  void ApplyRows(int from, int to);
  uint64_t version() const { return version_; }
  // Rows changed since the backend last took them (from == to: none); the backend resets them.
  int dirtyRowsFrom() const { return dirtyRowsFrom_; }
  int dirtyRowsTo() const { return dirtyRowsTo_; }
  void ClearDirtyRows() const { dirtyRowsFrom_ = dirtyRowsTo_ = 0; }

  mutable GpuSlot gpu;  // the backend's copy

 private:
  int width_, height_;
  TextureFormat format_;
  bool renderTarget_ = false;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  mutable int dirtyRowsFrom_ = 0, dirtyRowsTo_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

// Six square faces in the order +x, -x, +y, -y, +z, -z; RGBA, rows top to bottom as GL expects.
class CubeMap {
 public:
  explicit CubeMap(int size);
  std::string name;
  int size() const { return size_; }
  std::array<std::vector<uint8_t>, 6>& faces() { return faces_; }
  const std::array<std::vector<uint8_t>, 6>& faces() const { return faces_; }
  // The direction a face pixel looks along, for building maps from a function of direction.
  static Vector3 Direction(int face, float u, float v);
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

  mutable GpuSlot gpu;  // the backend's copy

 private:
  int size_;
  std::array<std::vector<uint8_t>, 6> faces_;
  uint64_t version_ = 1;
};

using CubeMapPtr = std::shared_ptr<CubeMap>;

// Procedural pictures.
namespace textures {

TexturePtr Solid(Color c, int size = 4);
TexturePtr Checker(int size, int cells, Color a, Color b);
// Value noise between two colours; `scale` is the number of noise cells across the picture.
TexturePtr Noise(int size, float scale, Color a, Color b, uint32_t seed = 1);
// Rows of bricks with mortar lines, tiling seamlessly.
TexturePtr Bricks(int size, Color brick, Color mortar, uint32_t seed = 1);
// Wooden crate planks with a frame, for boxes.
TexturePtr Crate(int size, Color wood, Color frame);
// A round spot fading to transparent at its rim (particles, glows); alpha only.
TexturePtr SoftDisc(int size, float hardness = 0.3f);
// A vertical gradient from bottom to top colour.
TexturePtr Gradient(int width, int height, Color bottom, Color top);

// A sky: zenith colour fading to the horizon colour, ground colour below it.
CubeMapPtr SkyCube(int size, Color zenith, Color horizon, Color ground);
// A cube map from any function of direction (reflections of a made-up environment).
CubeMapPtr CubeFromFunction(int size, Color (*fn)(Vector3 direction, const void* context),
                            const void* context);

}  // namespace textures

}  // namespace velorand::render
