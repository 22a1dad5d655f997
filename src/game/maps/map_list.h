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
  // Records left out, each with the reason, for the log.
  std::vector<std::string> skipped;
};

// A map name that is safe as a file name and a preference key: 1 to 64 bytes, no "/", "\", "..",
// control characters, and not "." alone.
bool IsPlainMapName(std::string_view name);

// The list body of a request that succeeded; a failed request reads as kError without a body.
MapList ParseMapList(std::string_view body);

// The names of a delete-list body: only a body starting with the marker and ending with "*" counts
// (anything else: nullopt, nothing is deleted). Empty pieces are skipped; unsafe names are left out and
// reported in `skipped`.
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
