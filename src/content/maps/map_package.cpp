/*
 * Reads a map package, a zip archive, into memory, and writes one. Both readers test the packed
 * size, open the archive with libzip and hand it to ReadArchive, which owns it from then on. There
 * the names, links, sizes and duplicates of all entries are checked first, and only then are
 * map.json and the ground picture it names unpacked. Declared sizes are tested in that first pass,
 * the bytes that really come out in ReadEntry.
 */
#include "content/maps/map_package.h"

#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace velorand::content {

namespace {

// zip_discard closes without writing; as a unique_ptr's deleter it runs on every return from
// ReadArchive.
struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Reads an entry, stopping one byte past `limit` so a lying size in the directory cannot make it
// expand further than that.
std::optional<std::string> ReadEntry(zip_t* z, zip_uint64_t index, uint64_t limit, std::string& error) {
  zip_file_t* f = zip_fopen_index(z, index, 0);
  if (!f) {
    error = "cannot open an entry: " + std::string(zip_strerror(z));
    return std::nullopt;
  }
  std::string out;
  char buffer[64 * 1024];
  while (true) {
    zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
    if (n < 0) {
      // The message is copied before zip_fclose frees the handle that holds it.
      error = "cannot read an entry: " + std::string(zip_file_strerror(f));
      zip_fclose(f);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
    // Tested after each chunk, so what is held passes the limit by at most one 64 KiB buffer;
    // exactly the limit is accepted.
    if (out.size() > limit) {
      error = "an entry expands past its limit";
      zip_fclose(f);
      return std::nullopt;
    }
  }
  zip_fclose(f);
  return out;
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '/') return false;
  size_t start = 0;
  // Runs with start equal to the size too, so the empty part after a trailing slash is seen: in
  // "maps/" the second turn starts at 5, the length, and refuses the name.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    // An empty part is a "//" or a trailing "/" (a folder entry): neither names a file of ours.
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  // Backslash and colon mark folders and drives on Windows.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
  return true;
}

namespace {

std::string ZipErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

// Checks every entry of an open archive, then reads map.json and the pictures it names.
std::optional<MapPackage> ReadArchive(zip_t* archive, std::string& error, const PackageLimits& limits) {
  // Takes ownership at once, so the callers must not close the archive themselves.
  Archive z(archive);
  const zip_int64_t count = zip_get_num_entries(z.get(), 0);
  if (count < 0 || count > limits.maxEntries) {
    error = "the package has too many entries";
    return std::nullopt;
  }
  // Every entry is checked before any is read.
  uint64_t total = 0;
  // Maps names to archive indexes; it finds duplicates now and serves the lookups of map.json and
  // the picture later.
  std::map<std::string, zip_uint64_t> entries;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE)) {
      error = "an entry cannot be read";
      return std::nullopt;
    }
    std::string name = st.name;
    if (!IsSafeEntryName(name)) {
      error = "the entry \"" + name + "\" leaves the package";
      return std::nullopt;
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Entries made on Unix keep the file mode in the upper 16 bits of the attributes, hence the
    // shift before S_ISLNK.
    if (zip_file_get_external_attributes(z.get(), static_cast<zip_uint64_t>(i), 0, &system, &attributes) ==
            0 &&
        system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16)) {
      error = "the entry \"" + name + "\" is a link";
      return std::nullopt;
    }
    // The entry's own size is tested first, so a huge one is refused before it reaches the sum,
    // where it could wrap round.
    if (st.size > limits.maxEntryBytes || (total += st.size) > limits.maxTotalBytes) {
      error = "the package expands past its limit";
      return std::nullopt;
    }
    if (!entries.emplace(name, static_cast<zip_uint64_t>(i)).second) {
      error = "the entry \"" + name + "\" appears twice";
      return std::nullopt;
    }
  }
  auto json = entries.find("map.json");
  if (json == entries.end()) {
    error = "the package has no map.json";
    return std::nullopt;
  }
  zip_stat_t jsonStat;
  if (zip_stat_index(z.get(), json->second, 0, &jsonStat) != 0 || jsonStat.size > limits.maxMapJsonBytes) {
    error = "map.json is larger than " + std::to_string(limits.maxMapJsonBytes) + " bytes";
    return std::nullopt;
  }
  auto text = ReadEntry(z.get(), json->second, std::min(limits.maxEntryBytes, limits.maxMapJsonBytes), error);
  if (!text) return std::nullopt;
  auto map = ParseMapJson(*text, error);
  if (!map) return std::nullopt;

  MapPackage package;
  package.map = std::move(*map);
  uint64_t read = text->size();
  if (!package.map.groundTexture.empty()) {
    auto image = entries.find(package.map.groundTexture);
    if (image == entries.end()) {
      error = "the package lacks " + package.map.groundTexture;
      return std::nullopt;
    }
    // What remains by real count: with 100 bytes allowed and 30 taken by map.json, the picture may
    // have 70. The comparison keeps the unsigned subtraction from wrapping.
    const uint64_t left = read < limits.maxTotalBytes ? limits.maxTotalBytes - read : 0;
    auto bytes = ReadEntry(z.get(), image->second, std::min(limits.maxEntryBytes, left), error);
    if (!bytes) return std::nullopt;
    package.images[image->first] = std::move(*bytes);
  }
  return package;
}

}  // namespace

std::optional<MapPackage> ReadMapPackage(const std::filesystem::path& path, std::string& error,
                                         const PackageLimits& limits) {
  std::error_code ec;
  const uintmax_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (fileSize > limits.maxPackageBytes) {
    error = "the package is larger than " + std::to_string(limits.maxPackageBytes) + " bytes";
    return std::nullopt;
  }
  int zipError = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
  if (!z) {
    error = "not a map package: " + ZipErrorText(zipError);
    return std::nullopt;
  }
  return ReadArchive(z, error, limits);
}

std::optional<MapPackage> ReadMapPackageFromMemory(std::string_view bytes, std::string& error,
                                                   const PackageLimits& limits) {
  if (bytes.size() > limits.maxPackageBytes) {
    error = "the package is larger than " + std::to_string(limits.maxPackageBytes) + " bytes";
    return std::nullopt;
  }
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The 0 tells libzip not to free the buffer. It is not copied either, so the bytes must stay
  // alive until ReadArchive has closed the archive, which happens before it returns.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr;
  if (!z) {
    // An opened archive owns its source; when opening fails, the source is still ours to free.
    if (source) zip_source_free(source);
    error = "not a map package: " + std::string(zip_error_strerror(&zipError));
    zip_error_fini(&zipError);
    return std::nullopt;
  }
  zip_error_fini(&zipError);
  return ReadArchive(z, error, limits);
}

bool WriteMapPackage(const std::filesystem::path& path, const std::string& mapJson,
                     const std::vector<std::pair<std::string, std::string>>& files, std::string& error) {
  int zipError = 0;
  // Replaces what the path held before. Entry names are stored as given, though the readers accept
  // only those that IsSafeEntryName allows.
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
  if (!z) {
    error = "cannot create " + path.string();
    return false;
  }
  auto add = [&](const std::string& name, const std::string& bytes) {
    // libzip reads the buffer when the archive is closed; the strings outlive that.
    zip_source_t* source = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    // On success the archive takes over the source. An entry of the same name is replaced, so a
    // "map.json" in files takes the place of mapJson.
    if (!source || zip_file_add(z, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (source) zip_source_free(source);
      error = "cannot add " + name + ": " + zip_strerror(z);
      return false;
    }
    return true;
  };
  bool ok = add("map.json", mapJson);
  // Once one add fails the rest are skipped, so error keeps the first message.
  for (auto& [name, bytes] : files)
    ok = ok && add(name, bytes);
  if (!ok) {
    zip_discard(z);
    return false;
  }
  // The file is written here, not by add; after a failed close the archive is still open and has
  // to be discarded.
  if (zip_close(z) != 0) {
    error = "cannot write " + path.string() + ": " + zip_strerror(z);
    zip_discard(z);
    return false;
  }
  return true;
}

}  // namespace velorand::content
