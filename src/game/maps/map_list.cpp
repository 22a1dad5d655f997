/*
 * Turns the text bodies of the map server into checked values and picks the buttons a map's cell
 * offers. ParseMapList and ParseDeleteList both strip the markers, cut the rest at "*" and each
 * piece at ",", and carry on past a bad piece, leaving the reason through SkipLog. The pieces are
 * views into a local string, so what leaves a parser is first copied into strings of its own.
 */
#include "game/maps/map_list.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "game/shell/save_value_text.h"
#include "platform/device/number_format.h"

namespace velorand::game {

namespace {

// The pieces are views into `text`, which must outlive them. There is at least one, so callers may
// use [0] and back() unchecked: "a,b," gives "a", "b" and "", and empty text gives one empty
// piece.
std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// `what` must not be empty: find would then match at `start` each time and the loop would not end.
std::string RemoveAll(std::string_view text, std::string_view what) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(what, start);
    out.append(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + what.size();
  }
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF. Names and versions end up as labels, file names and preference keys.
bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    // `cp` gathers the code point, six bits per continuation byte; `min` is the smallest one that
    // needs this length. E2 82 AC gives 0x2, 0x82, 0x20AC and passes; C0 AF gives 0x2F, below
    // 0x80, and is refused as overlong.
    uint32_t cp = 0, min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, cp = c & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // i + n is the index of the sequence's last byte, so one cut off by the end of the text fails
    // before it is read.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = cp << 6 | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// Keeps the first kMaxSkipReasons reasons and counts the rest; Finish adds the count.
class SkipLog {
 public:
  explicit SkipLog(std::vector<std::string>* out) : out_(out) {}
  // `why` is called only when its text is kept. Entries already in the vector count toward the
  // limit: starting empty, 25 bad records leave 20 reasons and then "and 5 more records".
  void Add(const std::function<std::string()>& why) {
    if (!out_) return;
    if (out_->size() < kMaxSkipReasons) {
      out_->push_back(why());
    } else {
      ++more_;
    }
  }
  void Finish() {
    if (out_ && more_) out_->push_back("and " + std::to_string(more_) + " more records");
  }

 private:
  std::vector<std::string>* out_;
  size_t more_ = 0;
};

bool IsHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A record's fields, or the reason it is left out.
std::optional<MapRecord> ReadRecord(std::string_view record, std::string& why) {
  std::vector<std::string_view> f = Split(record, ',');
  if (f.size() < 6 || f.size() > 7) {
    why = "a record has " + std::to_string(f.size()) + " fields";
    return std::nullopt;
  }
  MapRecord r{
      std::string(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[3]), 0, std::string(f[5]), {}};
  // The name is checked before the other fields because their reasons quote it.
  if (!IsPlainMapName(r.name)) {
    why = "the map name \"" + r.name + "\" is not a plain file name";
    return std::nullopt;
  }
  if (!IsUtf8(r.version) || r.version.size() > kMaxMapVersionBytes) {
    why = "the version of " + r.name + " is not UTF-8 text of at most " +
          std::to_string(kMaxMapVersionBytes) + " bytes";
    return std::nullopt;
  }
  // For an unsigned value from_chars takes no sign or leading space, and it reports overflow in
  // `ec`. Comparing `end` with the end of the field refuses "12kb", where reading stops after 12.
  auto [end, ec] = std::from_chars(f[4].data(), f[4].data() + f[4].size(), r.size);
  if (f[4].empty() || ec != std::errc() || end != f[4].data() + f[4].size()) {
    why = "the size of " + r.name + " is not a decimal number";
    return std::nullopt;
  }
  if (f.size() == 7) {
    constexpr std::string_view prefix = "sha256=";
    std::string_view hash = f[6];
    // The length is tested before the digits, since substr past the end of a shorter field would
    // throw. A trailing comma makes an empty seventh field, which refuses the record.
    if (hash.substr(0, prefix.size()) != prefix || hash.size() != prefix.size() + 64 ||
        !IsHex(hash.substr(prefix.size()))) {
      why = "the hash field of " + r.name + " is not sha256=<64 hex digits>";
      return std::nullopt;
    }
    r.sha256 = Lower(hash.substr(prefix.size()));
  }
  return r;
}

}  // namespace

bool IsPlainMapName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || !IsUtf8(name)) return false;
  if (name.find("..") != std::string_view::npos) return false;
  // The bytes must be unsigned here: as negative chars, those of multi-byte characters would fall
  // below 0x20 and be refused.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  return true;
}

MapList ParseMapList(std::string_view body) {
  MapList list;
  if (body == "InBuild") {
    list.state = MapListState::kInBuild;
  } else if (body == "VersionNotMatch") {
    list.state = MapListState::kVersionNotMatch;
  } else if (body.substr(0, kMapListMarker.size()) == kMapListMarker) {
    list.state = MapListState::kOk;
    const std::string rest = RemoveAll(body, kMapListMarker);
    SkipLog skips(&list.skipped);
    for (std::string_view record : Split(rest, '*')) {
      if (record.empty()) continue;
      // The limit counts accepted maps, so bad records use up none of the places.
      if (list.maps.size() >= kMaxListedMaps) {
        ++list.dropped;
        continue;
      }
      std::string why;
      if (auto r = ReadRecord(record, why)) {
        list.maps.push_back(std::move(*r));
      } else {
        skips.Add([&] { return why; });
      }
    }
    skips.Finish();
  }
  return list;  // "ERROR" and anything else stay kError
}

std::optional<std::vector<std::string>> ParseDeleteList(std::string_view body,
                                                        std::vector<std::string>* skipped) {
  if (body == "ERROR" || body.substr(0, kMapListMarker.size()) != kMapListMarker) return std::nullopt;
  const std::string rest = RemoveAll(body, kMapListMarker);
  std::vector<std::string_view> pieces = Split(rest, '*');
  // The body ends with "*": its last piece is empty. A body that stops elsewhere was cut short.
  if (pieces.back().size() != 0) return std::nullopt;
  std::vector<std::string> names;
  SkipLog skips(skipped);
  for (std::string_view piece : pieces) {
    if (piece.empty()) continue;
    // Only the first field matters: "old,3" yields "old". The view points into `rest`, so it
    // outlives the temporary vector.
    std::string_view name = Split(piece, ',')[0];
    if (!IsPlainMapName(name)) {
      skips.Add([&] { return "the map name \"" + std::string(name) + "\" is not a plain file name"; });
      continue;
    }
    names.emplace_back(name);
  }
  skips.Finish();
  return names;
}

std::string SizeText(double bytes) {
  static const char* const kUnits[] = {"Bytes", "KB", "MB", "GB", "TB"};
  double value = bytes;
  int unit = 0;
  while (value >= 1024 && unit < 4) {
    value /= 1024;
    ++unit;
  }
  // Truncating keeps a value from reading as a full 1024 of its unit: 1048575 bytes become 1023.99
  // KB, not 1024 KB.
  const double truncated = std::trunc(value * 100) / 100;
  std::string text = FormatSaveFloat(static_cast<float>(truncated), device::DecimalSeparator());
  text += " ";
  text += kUnits[unit];
  for (char& c : text)
    if (c == '/') c = '.';
  return text;
}

// Differing versions give update whatever the file's length. With equal versions the length
// decides: for a listed size of 1000, a file of 1000 bytes gives open and one of 400 gives
// download again.
CellButtons ChooseCellButtons(std::optional<uint64_t> fileLength, uint64_t listedSize,
                              std::string_view storedVersion, std::string_view listedVersion) {
  if (!fileLength) return {true, false, false};
  const bool sameVersion = storedVersion == listedVersion;
  if (*fileLength == listedSize)
    return sameVersion ? CellButtons{false, false, true} : CellButtons{false, true, false};
  return sameVersion ? CellButtons{true, false, false} : CellButtons{false, true, false};
}

}  // namespace velorand::game
