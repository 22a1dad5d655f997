// The texts the game's web server sends about maps, read as plain functions of the body: the map list
// ("maps/maps.php?Version="), the delete list ("maps/delete_old_maps.php"), and the package size text
// shown on the cells' buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorand::game {

inline constexpr std::string_view kMapListMarker = "Json-Maps:";
inline constexpr std::string_view kMapPackageFormat = ".vexel3d";

// The largest package the game downloads or opens: the downloader stops a body past it whatever size
// the list gives, and the package reader refuses a larger file.
inline constexpr uint64_t kMaxMapPackageBytes = uint64_t{512} << 20;
// The most maps a list shows; records past it are counted and left out. Each map costs a cell and a
// picture, so this bounds what a list can make the game build.
inline constexpr size_t kMaxListedMaps = 200;
// Longest version text a record may give: it is shown on the cell and stored as the map's entry.
inline constexpr size_t kMaxMapVersionBytes = 32;
// Reasons kept for records left out; a body of a million bad records logs a few lines, not a million.
inline constexpr size_t kMaxSkipReasons = 20;
// Bodies the map panel keeps in memory: the lists and one picture.
inline constexpr uint64_t kMaxMapListBodyBytes = uint64_t{4} << 20;
inline constexpr uint64_t kMaxMapPictureBodyBytes = uint64_t{4} << 20;

// One map of the list, its fields in the server's order.
struct MapRecord {
  std::string link;      // download address of the package
  std::string title;     // right-to-left text of the cell
  std::string name;      // package file name without extension; key of its version entry
  std::string imageUrl;  // picture address
  uint64_t size = 0;     // package length in bytes
  std::string version;
  std::string sha256;  // optional seventh field "sha256=<hex>", lower-case; empty when absent
};

enum class MapListState { kOk, kInBuild, kVersionNotMatch, kError };

struct MapList {
  MapListState state = MapListState::kError;
  std::vector<MapRecord> maps;
  // Records left out, each with the reason, for the log: the first kMaxSkipReasons, then one line
  // that counts the rest.
  std::vector<std::string> skipped;
  // Records past kMaxListedMaps, not read.
  size_t dropped = 0;
};

// A map name that is safe as a file name and a preference key: 1 to 64 bytes of UTF-8 text, no "/",
// "\", "..", control characters, and not "." alone.
bool IsPlainMapName(std::string_view name);

// The list body of a request that succeeded; a failed request reads as kError without a body.
MapList ParseMapList(std::string_view body);

// The names of a delete-list body: only a body starting with the marker and ending with "*" counts
// (anything else: nullopt, nothing is deleted). Empty pieces are skipped; unsafe names are left out and
// reported in `skipped` (kMaxSkipReasons of them, then a count).
std::optional<std::vector<std::string>> ParseDeleteList(std::string_view body,
                                                        std::vector<std::string>* skipped = nullptr);

// A byte count for people: 500 Bytes, 1.5 KB, 1 MB ... up to TB, truncated to two decimals.
std::string SizeText(double bytes);

// Which of a cell's three buttons show for a map.
struct CellButtons {
  bool download = false;
  bool update = false;
  bool open = false;
  bool operator==(const CellButtons&) const = default;
};
// `fileLength` is nullopt when the package file is absent.
CellButtons ChooseCellButtons(std::optional<uint64_t> fileLength, uint64_t listedSize,
                              std::string_view storedVersion, std::string_view listedVersion);

}  // namespace velorand::game
