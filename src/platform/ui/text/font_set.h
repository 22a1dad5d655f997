// The faces text is drawn with: a fallback chain found through fontconfig, one FreeType face per
// chain entry and weight, per-code-point face choice, and a cache of rasterised glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace velorand::ui::text_internal {

// One rasterised glyph: coverage rows, and where they sit relative to the pen on the baseline.
struct GlyphBitmap {
  int width = 0, rows = 0;
  int left = 0;  // columns from the pen to the bitmap's left edge
  int top = 0;   // rows from the baseline up to the bitmap's top edge
  std::vector<uint8_t> coverage;
};

class FontSet {
 public:
  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  bool empty() const { return chain_.empty(); }
  int size() const { return static_cast<int>(chain_.size()); }
  std::vector<std::string> Describe() const;

  // The chain entry that draws `cp`: the first that has a glyph for it. Combining marks and joiners
  // stay with `previous` (the entry of the character before) so they shape with their base letter.
  // Code points no face has go to entry 0, which draws its missing-glyph box.
  int FaceFor(char32_t cp, int previous) const;
  // The face of an entry at a pixel size (the size is set on the face, as the shaper reads it there).
  FT_FaceRec_* Face(int entry, bool bold, float pixelSize);
  int EntryOf(const FT_FaceRec_* face) const;
  uint32_t GlyphIndex(int entry, char32_t cp) const;
  // Horizontal advance of a glyph, pixels.
  float Advance(int entry, bool bold, float pixelSize, uint32_t glyph);
  // The reference stays valid until the next Trim.
  const GlyphBitmap& Raster(int entry, bool bold, float pixelSize, uint32_t glyph);
  // Drops the glyph cache once it has grown past its budget; call between layouts, not during one.
  void Trim();
  // Line metrics over the whole chain at a size, pixels (descender is positive, below the baseline).
  float Ascender(bool bold, float pixelSize);
  float Descender(bool bold, float pixelSize);

  // FreeType load flags shared by shaping, advances and rasterisation so they agree.
  static int LoadFlags();

 private:
  struct Entry {
    std::string family;
    std::string path[2];    // regular, bold (empty: the regular face emboldened)
    int index[2] = {0, 0};  // face index inside the file (collections hold several)
    FT_FaceRec_* face[2] = {nullptr, nullptr};
    int sizeSet[2] = {0, 0};  // 26.6 size currently set on each face
  };
  void Discover();
  bool Load(Entry& entry);
  void SetSize(Entry& entry, int weight, int size26);

  FT_LibraryRec_* library_ = nullptr;
  std::vector<Entry> chain_;
  // Key: entry, weight, 26.6 size and glyph index packed together.
  std::unordered_map<uint64_t, GlyphBitmap> glyphs_;
  std::unordered_map<uint64_t, float> advances_;
};

}  // namespace velorand::ui::text_internal
