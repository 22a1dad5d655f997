/*
 * Finds installed fonts, picks one for a character, and turns glyphs into advances and coverage
 * bitmaps. The constructor starts FreeType and fills the chain through fontconfig; if either step
 * fails the chain stays empty, and callers must check that before asking for a face. After that a
 * character leads to a chain entry and a glyph index, which together with boldness and pixel size
 * key the two caches. Each face carries its current size as shared state, so measuring and
 * rasterising set it first.
 */
#include "platform/ui/text/font_set.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"

namespace velorand::ui::text_internal {
namespace {

// The chain, in order. The Arabic UI face draws Persian, ASCII digits and both presentation-form
// blocks with metrics that fit a Latin line; it has no Latin letters and lacks "( ) ? @ # /", which
// Noto Sans supplies. DejaVu Sans covers both scripts on its own and is the last resort. The plain
// Arabic face stands in for the UI one on machines that only have the core Noto package.
struct Candidate {
  const char* family;
  const char* insteadOf;  // used only when this family is missing
};
constexpr Candidate kCandidates[] = {
    {"Noto Sans Arabic UI", nullptr},
    {"Noto Sans Arabic", "Noto Sans Arabic UI"},
    {"Noto Sans", nullptr},
    {"DejaVu Sans", nullptr},
};

// Counts entries, not bytes, and applies to the advances and the bitmaps separately.
constexpr int kMaxCachedGlyphs = 8192;

// Characters such as the zero-width non-joiner U+200C steer shaping without a shape of their own.
// FaceFor keeps them with the character before, since a change of face there would split the run.
bool IsDefaultIgnorable(char32_t cp) {
  return (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || cp == 0x00AD;
}

bool IsCombiningMark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0610 && cp <= 0x061A) || (cp >= 0x064B && cp <= 0x065F) ||
         cp == 0x0670 || (cp >= 0x06D6 && cp <= 0x06DC) || (cp >= 0x06DF && cp <= 0x06E4) ||
         (cp >= 0x06E7 && cp <= 0x06E8) || (cp >= 0x06EA && cp <= 0x06ED) || (cp >= 0x08D3 && cp <= 0x08FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F);
}

// An empty path means that no acceptable face was found; the index is meaningful only beside a
// path.
struct Match {
  std::string path;
  int index = 0;
};

// Fontconfig always answers with some font; only an answer of the asked family counts.
Match FindFace(FcConfig* config, const char* family, int weight) {
  Match found;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match) {
    FcChar8* gotFamily = nullptr;
    FcChar8* file = nullptr;
    int gotWeight = 0;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &gotWeight);
    bool sameFamily = false;
    // A match can list several family names, so each is compared before the answer is rejected.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &gotFamily) == FcResultMatch; ++i)
      if (FcStrCmpIgnoreCase(gotFamily, reinterpret_cast<const FcChar8*>(family)) == 0) sameFamily = true;
    // A regular request accepts whatever weight comes back. A bold one must get at least demibold;
    // otherwise the result stays empty and the entry has its regular face emboldened instead of
    // passing a regular file off as bold.
    bool weightOk = weight < FC_WEIGHT_DEMIBOLD || gotWeight >= FC_WEIGHT_DEMIBOLD;
    if (sameFamily && weightOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // The string belongs to the match pattern, so it is copied before the pattern is destroyed.
      found.path = reinterpret_cast<const char*>(file);
      found.index = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

// When none of the chain's families is installed: the best sans face fontconfig knows for Persian.
Match FindAnyPersianFace(FcConfig* config) {
  Match found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=fa"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    found.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

// Converts pixels to FreeType's 26.6 fixed point: 12.5 becomes 800. The minimum of 1 also keeps
// the result apart from the 0 in a new entry's sizeSet, so the first SetSize always reaches
// FreeType.
int Size26(float pixelSize) {
  return std::max(1, static_cast<int>(std::lround(pixelSize * 64)));
}

// From the top: 4 bits of entry, 1 of weight, 27 of size, 32 of glyph. Entry 1, regular, at 32
// pixels gives 1 << 60 \| 2048 << 32 \| glyph. The weight bit is the boldness asked for, not the
// face used, so an emboldened glyph and its regular form never share a slot.
uint64_t GlyphKey(int entry, int weight, int size26, uint32_t glyph) {
  return (uint64_t(entry & 0xF) << 60) | (uint64_t(weight & 1) << 59) | (uint64_t(size26 & 0x7FFFFFF) << 32) |
         glyph;
}

}  // namespace

int FontSet::LoadFlags() {
  // Light hinting: vertical only, so glyph shapes stay true while rows land on whole pixels.
  return FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
}

FontSet::FontSet() {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    log::Error("text: FreeType could not start; no text will be drawn");
    return;
  }
  Discover();
}

FontSet::~FontSet() {
  // Faces belong to the library and must be released before it.
  for (Entry& entry : chain_)
    for (FT_Face face : entry.face)
      if (face) FT_Done_Face(face);
  if (library_) FT_Done_FreeType(library_);
}

void FontSet::Discover() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    log::Error("text: fontconfig could not load its configuration; no text will be drawn");
    return;
  }
  std::vector<std::string> found;
  for (const Candidate& candidate : kCandidates) {
    // Looks at entries that loaded, so a preferred family that was found but could not be opened
    // still lets its substitute in. This needs the substitute to come later in the table and to
    // spell the name identically.
    if (candidate.insteadOf && std::any_of(chain_.begin(), chain_.end(),
                                           [&](const Entry& e) { return e.family == candidate.insteadOf; }))
      continue;
    Match regular = FindFace(config, candidate.family, FC_WEIGHT_REGULAR);
    if (regular.path.empty()) continue;
    Match bold = FindFace(config, candidate.family, FC_WEIGHT_BOLD);
    Entry entry;
    entry.family = candidate.family;
    entry.path[0] = regular.path;
    entry.index[0] = regular.index;
    if (!bold.path.empty() && bold.path != regular.path) {
      entry.path[1] = bold.path;
      entry.index[1] = bold.index;
    }
    if (Load(entry)) chain_.push_back(std::move(entry));
  }
  if (chain_.empty()) {
    Match any = FindAnyPersianFace(config);
    if (!any.path.empty()) {
      Entry entry;
      entry.family = "fontconfig default for Persian";
      entry.path[0] = any.path;
      entry.index[0] = any.index;
      if (Load(entry)) chain_.push_back(std::move(entry));
    }
  }
  FcConfigDestroy(config);
  if (chain_.empty()) {
    log::Error("text: no usable font found (install fonts-noto-ui-core or fonts-dejavu-core)");
    return;
  }
  std::string line = "text: fonts";
  for (const std::string& d : Describe())
    line += " | " + d;
  log::Info(line);
}

bool FontSet::Load(Entry& entry) {
  for (int weight = 0; weight < 2; ++weight) {
    if (entry.path[weight].empty()) continue;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, entry.path[weight].c_str(), entry.index[weight], &face) != 0 ||
        !FT_IS_SCALABLE(face)) {
      if (face) FT_Done_Face(face);
      log::Warning("text: cannot open font " + entry.path[weight]);
      if (weight == 0) return false;
      // Losing the bold file is not fatal: with the path cleared and the face null, Describe
      // reports emboldening and Face falls back to the regular face.
      entry.path[1].clear();
      continue;
    }
    entry.face[weight] = face;
  }
  return entry.face[0] != nullptr;
}

std::vector<std::string> FontSet::Describe() const {
  std::vector<std::string> out;
  for (const Entry& entry : chain_)
    out.push_back(entry.family + ": " + entry.path[0] + ", bold " +
                  (entry.path[1].empty() ? std::string("emboldened") : entry.path[1]));
  return out;
}

uint32_t FontSet::GlyphIndex(int entry, char32_t cp) const {
  return FT_Get_Char_Index(chain_[entry].face[0], cp);
}

// With `previous` at 1, a U+200C returns 1 even if entry 0 has a glyph for it. A combining mark
// stays only if that entry can draw it, and otherwise searches the chain from the start. Pass -1
// when there is no character before.
int FontSet::FaceFor(char32_t cp, int previous) const {
  if (previous >= 0 && (IsDefaultIgnorable(cp) || (IsCombiningMark(cp) && GlyphIndex(previous, cp) != 0)))
    return previous;
  for (int i = 0; i < size(); ++i)
    if (GlyphIndex(i, cp) != 0) return i;
  return 0;
}

int FontSet::EntryOf(const FT_FaceRec_* face) const {
  for (int i = 0; i < size(); ++i)
    if (chain_[i].face[0] == face || chain_[i].face[1] == face) return i;
  return 0;
}

void FontSet::SetSize(Entry& entry, int weight, int size26) {
  if (entry.sizeSet[weight] == size26) return;
  FT_Set_Char_Size(entry.face[weight], 0, size26, 72, 72);  // 72 dpi: points are pixels
  entry.sizeSet[weight] = size26;
}

// The size stays on the shared face until another call changes it, so finish with one size before
// asking for the same face at another.
FT_Face FontSet::Face(int index, bool bold, float pixelSize) {
  Entry& entry = chain_[index];
  int weight = bold && entry.face[1] ? 1 : 0;
  SetSize(entry, weight, Size26(pixelSize));
  return entry.face[weight];
}

float FontSet::Advance(int index, bool bold, float pixelSize, uint32_t glyph) {
  uint64_t key = GlyphKey(index, bold, Size26(pixelSize), glyph);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  FT_Fixed advance = 0;
  FT_Get_Advance(Face(index, bold, pixelSize), glyph, LoadFlags(), &advance);
  float pixels = static_cast<float>(advance) / 65536.0f;  // 16.16 once scaled
  // Clearing in the middle of a layout is harmless here because callers receive the advance by
  // value, unlike the bitmaps, which only Trim may drop.
  if (advances_.size() >= kMaxCachedGlyphs) advances_.clear();
  advances_.emplace(key, pixels);
  return pixels;
}

void FontSet::Trim() {
  if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
}

const GlyphBitmap& FontSet::Raster(int index, bool bold, float pixelSize, uint32_t glyph) {
  int size26 = Size26(pixelSize);
  uint64_t key = GlyphKey(index, bold, size26, glyph);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // The slot is created before loading, so a glyph that fails is remembered as an empty bitmap and
  // not tried again. Later insertions may rehash the map but do not move its elements, which keeps
  // returned references valid.
  GlyphBitmap& bitmap = glyphs_[key];
  FT_Face face = Face(index, bold, pixelSize);
  if (FT_Load_Glyph(face, glyph, LoadFlags()) != 0) return bitmap;
  FT_GlyphSlot slot = face->glyph;
  bool synthesiseBold = bold && !chain_[index].face[1];
  // Has to happen between loading and rendering, while the slot still holds an outline. At 32
  // pixels the strength is 2048 / 20 = 102 units, about 1.6 pixels.
  if (synthesiseBold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Embolden(&slot->outline, size26 / 20);  // strokes about 5% of the em thicker
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return bitmap;
  const FT_Bitmap& source = slot->bitmap;
  bitmap.width = static_cast<int>(source.width);
  bitmap.rows = static_cast<int>(source.rows);
  bitmap.left = slot->bitmap_left;
  bitmap.top = slot->bitmap_top;
  bitmap.coverage.resize(size_t(bitmap.width) * bitmap.rows);
  // FreeType's rows are `pitch` bytes apart, which may exceed the width, while `coverage` is
  // packed tightly, so rows are copied one at a time.
  for (int row = 0; row < bitmap.rows; ++row)
    std::memcpy(&bitmap.coverage[size_t(row) * bitmap.width], source.buffer + ptrdiff_t(row) * source.pitch,
                bitmap.width);
  return bitmap;
}

// Takes the tallest face of the chain, whichever faces a text uses, so line height does not shift
// when a fallback character appears.
float FontSet::Ascender(bool bold, float pixelSize) {
  float most = 0;
  for (int i = 0; i < size(); ++i)
    most = std::max(most, Face(i, bold, pixelSize)->size->metrics.ascender / 64.0f);
  return most;
}

float FontSet::Descender(bool bold, float pixelSize) {
  float most = 0;
  // FreeType gives the descender as negative below the baseline, hence the sign change: -512
  // becomes 8 pixels.
  for (int i = 0; i < size(); ++i)
    most = std::max(most, -Face(i, bold, pixelSize)->size->metrics.descender / 64.0f);
  return most;
}

}  // namespace velorand::ui::text_internal
