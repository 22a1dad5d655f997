// Text for the interface: Persian labels laid out right to left, pre-shaped labels drawn as stored,
// rasterised to coverage images the UI uploads as textures.
//
// Two layouts:
//  * kAsStored draws code points left to right exactly as they are stored, one glyph each, with no
//    shaping and no reordering. Many of the game's Persian texts are stored already shaped (Arabic
//    presentation forms in visual order); any bidi or shaping step would reverse or re-join them.
//  * kRightToLeft takes logical-order text, shapes it and orders it for a right-to-left paragraph, so
//    Persian, digits and Latin mix correctly ("سرعت 120 km" reads right to left with 120 left to right).
//
// Lines break at spaces to fit maxWidth (a word longer than the width is cut between characters) and
// at '\n'. Lines are aligned against each other inside the image, whose width is the widest line's;
// the caller places the image inside its rectangle with the same alignment.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorand::ui {

enum class TextDirection { kAsStored, kRightToLeft };
enum class TextAlign { kLeft, kCenter, kRight };

struct TextStyle {
  float pixelSize = 32;  // the em size in pixels
  TextDirection direction = TextDirection::kRightToLeft;
  TextAlign align = TextAlign::kRight;
  bool bold = false;
  float lineSpacing = 1.2f;  // distance between baselines, in em
};

struct TextImage {
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;  // width*height, row 0 at top, 0..255
  float baseline = 0;             // rows from the top of the image to the first line's baseline
};

struct PositionedGlyph {
  uint32_t glyphIndex;  // in the face that drew it (the fallback chain may mix faces)
  uint32_t cluster;     // byte offset in the UTF-8 source
  float x;              // pen position of the glyph origin, pixels from the line's left edge
  float y;              // offset from the baseline, pixels, positive downwards
};

class TextRenderer {  // thread-compatible; one per process is fine (static Instance())
 public:
  static TextRenderer& Instance();
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool available()
      const;  // false when no usable font was found (then RenderText returns empty images and logs once)
  // Lays out and rasterises. maxWidth <= 0: no wrapping.
  TextImage RenderText(std::string_view utf8, const TextStyle& style, int maxWidth = 0);
  // Visual order of glyphs of a single line (for tests and hit-testing), left to right.
  std::vector<PositionedGlyph> LayoutLine(std::string_view utf8, const TextStyle& style);
  // Size the text would take, without rasterising. Equals the size of RenderText's image.
  std::pair<int, int> Measure(std::string_view utf8, const TextStyle& style, int maxWidth = 0);

  // The font files in fallback order ("family: path"), for diagnostics.
  std::vector<std::string> fontDescriptions() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velorand::ui
