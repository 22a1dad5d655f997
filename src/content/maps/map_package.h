// Map packages ("<map name>.vexel3d"): a zip archive holding "map.json" and the images it names under
// "images/". Reading one checks the archive before trusting it: the file's size, the number of
// entries, every entry's name (no absolute paths, no "..", no links) and how far each entry and all of
// them together expand, so a hostile or broken package is refused whole instead of half read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/maps/map_description.h"

namespace velorand::content {

inline constexpr std::string_view kMapPackageExtension = ".vexel3d";

struct PackageLimits {
  uint64_t maxPackageBytes = uint64_t{512} << 20;
  uint64_t maxEntryBytes = uint64_t{64} << 20;  // one entry, expanded
  // map.json is parsed whole, at many times its size in memory; the largest map within the build
  // budget writes a few megabytes.
  uint64_t maxMapJsonBytes = uint64_t{8} << 20;
  uint64_t maxTotalBytes = uint64_t{256} << 20;  // every entry together, expanded
  int maxEntries = 512;
};

struct MapPackage {
  MapDescription map;
  std::map<std::string, std::string> images;  // entry name -> file bytes, for the images map.json names
};

// Whether `name` is a path that stays inside the archive: relative, no "." or ".." parts, no
// backslashes or control characters, not empty.
bool IsSafeEntryName(std::string_view name);

std::optional<MapPackage> ReadMapPackage(const std::filesystem::path& path, std::string& error,
                                         const PackageLimits& limits = {});
// The same checks on a package held in memory.
std::optional<MapPackage> ReadMapPackageFromMemory(std::string_view bytes, std::string& error,
                                                   const PackageLimits& limits = {});

// Writes a package of map.json and files (entry name -> bytes); false and `error` on failure.
bool WriteMapPackage(const std::filesystem::path& path, const std::string& mapJson,
                     const std::vector<std::pair<std::string, std::string>>& files, std::string& error);

}  // namespace velorand::content
