#include "platform/ui/text/text_renderer.h"

#include <fribidi.h>
#include <raqm.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/ui/text/font_set.h"
#include "platform/ui/text/line_breaker.h"

namespace velorand::ui {
namespace {

using text_internal::BreakUnit;
using text_internal::FontSet;
using text_internal::LineRange;

// Labels are re-laid out whenever their text changes (a frame counter: every frame), so shaped lines
// are kept; past this many the cache starts over.
constexpr size_t kMaxCachedRuns = 2048;

struct CodePoint {
  char32_t value;
  uint32_t begin, end;  // bytes in the string it came from
};

// `s` is valid UTF-8 (the entry points replace malformed bytes first).
std::vector<CodePoint> Decode(std::string_view s) {
  std::vector<CodePoint> out;
  out.reserve(s.size());
  for (uint32_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    uint32_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t value = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    for (uint32_t k = 1; k < len; ++k)
      value = (value << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({value, i, i + len});
    i += len;
  }
  return out;
}

// Malformed bytes become U+FFFD, one each, so shaping and breaking agree on offsets. Clusters then
// count bytes of the repaired text, which differs from the source only where the source was broken.
std::string_view Repaired(std::string_view s, std::string& storage) {
  if (text::IsValidUtf8(s)) return s;
  storage = text::EncodeUtf8(text::DecodeUtf8(s));
  return storage;
}

// Sizes outside what a screen shows (or not numbers at all) are brought into range once, here.
TextStyle Checked(const TextStyle& style) {
  TextStyle checked = style;
  checked.pixelSize = std::isfinite(style.pixelSize) ? std::clamp(style.pixelSize, 1.0f, 1024.0f) : 32.0f;
  checked.lineSpacing = std::isfinite(style.lineSpacing) ? std::clamp(style.lineSpacing, 0.0f, 100.0f) : 1.2f;
  return checked;
}

// A text with no strong right-to-left letter ("GO !", "70 Km", digits alone) is laid out as a
// left-to-right paragraph: in a right-to-left one the trailing "!" or the unit would be moved to the
// other end of the Latin run. Persian digits and punctuation are weak or neutral, not right to left.
bool HasStrongRtl(const std::vector<CodePoint>& cps) {
  return std::any_of(cps.begin(), cps.end(), [](const CodePoint& cp) {
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(cp.value));
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL || type == FRIBIDI_TYPE_RLE ||
           type == FRIBIDI_TYPE_RLO || type == FRIBIDI_TYPE_RLI;
  });
}

bool IsBreakSpace(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == 0x200B;
}

// One shaped line: glyphs in visual order, positions from the line's left edge.
struct ShapedGlyph {
  int entry;  // chain entry of the face
  uint32_t glyph;
  uint32_t cluster;  // byte offset in the shaped string
  float x, y;
  float advance;
};
struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;
  float width = 0;
};

}  // namespace

struct TextRenderer::Impl {
  std::mutex mutex;
  FontSet fonts;
  bool warned = false;
  std::unordered_map<std::string, ShapedLine> runs;

  // Every entry point starts here. Caches are trimmed only now, never inside a layout, which holds
  // references to the shaped lines and glyphs it uses.
  bool Usable() {
    if (runs.size() >= kMaxCachedRuns) runs.clear();
    fonts.Trim();
    if (!fonts.empty()) return true;
    if (!warned) log::Warning("text: no font, labels stay empty");
    warned = true;
    return false;
  }

  static std::string RunKey(std::string_view s, const TextStyle& style) {
    std::string key;
    key.reserve(s.size() + 8);
    key += style.direction == TextDirection::kAsStored ? 'S' : 'R';
    key += style.bold ? 'B' : 'N';
    key += std::to_string(std::lround(style.pixelSize * 64));
    key += ':';
    key += s;
    return key;
  }

  const ShapedLine& Shape(std::string_view s, const TextStyle& style) {
    std::string key = RunKey(s, style);
    if (auto it = runs.find(key); it != runs.end()) return it->second;
    ShapedLine line =
        style.direction == TextDirection::kAsStored ? ShapeAsStored(s, style) : ShapeRtl(s, style);
    return runs.emplace(std::move(key), std::move(line)).first->second;
  }

  // Code point by code point, left to right: each maps through the cmap of its face to one glyph.
  ShapedLine ShapeAsStored(std::string_view s, const TextStyle& style) {
    ShapedLine line;
    int previous = -1;
    for (const CodePoint& cp : Decode(s)) {
      char32_t value = cp.value == U'\t' ? U' ' : cp.value;
      if (value < 0x20 || value == 0x7F) continue;
      int entry = fonts.FaceFor(value, previous);
      previous = entry;
      uint32_t glyph = fonts.GlyphIndex(entry, value);
      float advance = fonts.Advance(entry, style.bold, style.pixelSize, glyph);
      line.glyphs.push_back({entry, glyph, cp.begin, line.width, 0, advance});
      line.width += advance;
    }
    return line;
  }

  // Logical order in, visual order out: bidi for a right-to-left paragraph (left to right when nothing
  // in it reads right to left), then Persian shaping.
  ShapedLine ShapeRtl(std::string_view s, const TextStyle& style) {
    ShapedLine line;
    if (s.empty()) return line;
    std::vector<CodePoint> cps = Decode(s);
    std::string clean(s);
    std::replace(clean.begin(), clean.end(), '\t', ' ');  // same length: offsets still match
    raqm_t* rq = raqm_create();
    raqm_set_text_utf8(rq, clean.data(), clean.size());
    raqm_set_par_direction(rq, HasStrongRtl(cps) ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
    raqm_set_language(rq, "fa", 0, clean.size());
    raqm_set_freetype_load_flags(rq, FontSet::LoadFlags());
    // Runs of characters drawn by one face; offsets and lengths are bytes for UTF-8 text.
    int previous = -1;
    size_t runStart = 0;
    for (size_t i = 0; i <= cps.size(); ++i) {
      int entry = i < cps.size() ? fonts.FaceFor(cps[i].value, previous) : -2;
      if (i > 0 && entry != previous) {
        uint32_t begin = cps[runStart].begin, end = cps[i - 1].end;
        raqm_set_freetype_face_range(rq, fonts.Face(previous, style.bold, style.pixelSize), begin,
                                     end - begin);
        runStart = i;
      }
      previous = entry;
    }
    if (!raqm_layout(rq)) {
      log::Warning("text: shaping failed for a label of " + std::to_string(s.size()) + " bytes");
      raqm_destroy(rq);
      return ShapeAsStored(s, style);
    }
    size_t count = 0;
    raqm_glyph_t* glyphs = raqm_get_glyphs(rq, &count);
    float pen = 0;
    for (size_t i = 0; i < count; ++i) {
      const raqm_glyph_t& g = glyphs[i];
      float advance = g.x_advance / 64.0f;
      line.glyphs.push_back({fonts.EntryOf(g.ftface), g.index, g.cluster, pen + g.x_offset / 64.0f,
                             -g.y_offset / 64.0f, advance});
      pen += advance;
    }
    line.width = pen;
    raqm_destroy(rq);
    return line;
  }

  struct LaidLine {
    const ShapedLine* shaped;
    uint32_t offset;  // byte offset of the line's text in the source
  };
  struct Layout {
    std::vector<LaidLine> lines;
    int width = 0, height = 0;
    float ascender = 0, pitch = 0;
  };

  Layout Lay(std::string_view s, const TextStyle& style, int maxWidth) {
    Layout layout;
    if (s.empty()) return layout;
    layout.ascender = fonts.Ascender(style.bold, style.pixelSize);
    float descender = fonts.Descender(style.bold, style.pixelSize);
    layout.pitch = style.pixelSize * style.lineSpacing;
    uint32_t paragraphStart = 0;
    while (paragraphStart <= s.size()) {
      size_t newline = s.find('\n', paragraphStart);
      uint32_t paragraphEnd = newline == std::string_view::npos ? static_cast<uint32_t>(s.size())
                                                                : static_cast<uint32_t>(newline);
      std::string_view paragraph = s.substr(paragraphStart, paragraphEnd - paragraphStart);
      if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
      for (const LineRange& range : Break(paragraph, style, maxWidth)) {
        std::string_view text = paragraph.substr(range.begin, range.end - range.begin);
        layout.lines.push_back({&Shape(text, style), paragraphStart + range.begin});
      }
      if (newline == std::string_view::npos) break;
      paragraphStart = paragraphEnd + 1;
    }
    float widest = 0;
    for (const LaidLine& line : layout.lines)
      widest = std::max(widest, line.shaped->width);
    layout.width = static_cast<int>(std::ceil(widest));
    layout.height =
        static_cast<int>(std::ceil(layout.ascender + descender + (layout.lines.size() - 1) * layout.pitch));
    return layout;
  }

  // The lines of one paragraph: widths come from shaping the whole paragraph, so joined letters are
  // measured in the forms they take; each line is then shaped again on its own (bidi works per line).
  std::vector<LineRange> Break(std::string_view paragraph, const TextStyle& style, int maxWidth) {
    if (maxWidth <= 0) return {{0, static_cast<uint32_t>(paragraph.size())}};
    std::vector<CodePoint> cps = Decode(paragraph);
    std::vector<BreakUnit> units;
    units.reserve(cps.size());
    std::unordered_map<uint32_t, size_t> unitAt;
    for (const CodePoint& cp : cps) {
      unitAt[cp.begin] = units.size();
      units.push_back({cp.begin, cp.end, 0, IsBreakSpace(cp.value)});
    }
    for (const ShapedGlyph& g : Shape(paragraph, style).glyphs)
      if (auto it = unitAt.find(g.cluster); it != unitAt.end()) units[it->second].advance += g.advance;
    return text_internal::BreakLines(units, static_cast<float>(maxWidth));
  }

  int LineLeft(const Layout& layout, const LaidLine& line, TextAlign align) const {
    float room = layout.width - line.shaped->width;
    switch (align) {
      case TextAlign::kLeft:
        return 0;
      case TextAlign::kCenter:
        return static_cast<int>(std::floor(room / 2));
      case TextAlign::kRight:
        return static_cast<int>(std::lround(room));
    }
    return 0;
  }
};

TextRenderer& TextRenderer::Instance() {
  static TextRenderer instance;
  return instance;
}

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {}
TextRenderer::~TextRenderer() = default;

bool TextRenderer::available() const {
  return !impl_->fonts.empty();
}

std::vector<std::string> TextRenderer::fontDescriptions() const {
  return impl_->fonts.Describe();
}

std::pair<int, int> TextRenderer::Measure(std::string_view utf8, const TextStyle& requested, int maxWidth) {
  const TextStyle style = Checked(requested);
  std::lock_guard lock(impl_->mutex);
  if (!impl_->Usable()) return {0, 0};
  std::string storage;
  utf8 = Repaired(utf8, storage);
  Impl::Layout layout = impl_->Lay(utf8, style, maxWidth);
  return {layout.width, layout.height};
}

std::vector<PositionedGlyph> TextRenderer::LayoutLine(std::string_view utf8, const TextStyle& requested) {
  const TextStyle style = Checked(requested);
  std::lock_guard lock(impl_->mutex);
  std::vector<PositionedGlyph> out;
  if (!impl_->Usable()) return out;
  std::string storage;
  utf8 = Repaired(utf8, storage);
  for (const ShapedGlyph& g : impl_->Shape(utf8, style).glyphs)
    out.push_back({g.glyph, g.cluster, g.x, g.y});
  return out;
}

TextImage TextRenderer::RenderText(std::string_view utf8, const TextStyle& requested, int maxWidth) {
  const TextStyle style = Checked(requested);
  std::lock_guard lock(impl_->mutex);
  TextImage image;
  if (!impl_->Usable()) return image;
  std::string storage;
  utf8 = Repaired(utf8, storage);
  Impl::Layout layout = impl_->Lay(utf8, style, maxWidth);
  image.width = layout.width;
  image.height = layout.height;
  image.baseline = layout.ascender;
  image.coverage.assign(size_t(image.width) * image.height, 0);
  for (size_t n = 0; n < layout.lines.size(); ++n) {
    const Impl::LaidLine& line = layout.lines[n];
    int left = impl_->LineLeft(layout, line, style.align);
    float baseline = layout.ascender + n * layout.pitch;
    for (const ShapedGlyph& g : line.shaped->glyphs) {
      const text_internal::GlyphBitmap& bitmap =
          impl_->fonts.Raster(g.entry, style.bold, style.pixelSize, g.glyph);
      int x0 = left + static_cast<int>(std::lround(g.x)) + bitmap.left;
      int y0 = static_cast<int>(std::lround(baseline + g.y)) - bitmap.top;
      // Joined letters overlap at their connections: keep the stronger coverage, do not add.
      for (int row = 0; row < bitmap.rows; ++row) {
        int y = y0 + row;
        if (y < 0 || y >= image.height) continue;
        for (int col = 0; col < bitmap.width; ++col) {
          int x = x0 + col;
          if (x < 0 || x >= image.width) continue;
          uint8_t& out = image.coverage[size_t(y) * image.width + x];
          out = std::max(out, bitmap.coverage[size_t(row) * bitmap.width + col]);
        }
      }
    }
  }
  return image;
}

}  // namespace velorand::ui
