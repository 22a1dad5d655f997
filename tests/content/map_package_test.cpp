/*
 * Checks how map descriptions are parsed and written, and how the zip packages that carry them are
 * read. One JSON text, kSmallMap, feeds both halves: it is parsed as it stands, edited into
 * variants that must be refused, and stored as map.json in packages. The good package comes from
 * WriteMapPackage, the bad ones are put together entry by entry with WriteZip. Both are read from
 * a file and from memory, because the two ways in have to agree.
 */
#include "content/maps/map_package.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>

#include "support/process.h"

namespace velorand::content {
namespace {

namespace fs = std::filesystem;

// The tests below search this text for exact fragments, spaces included, so reformatting it breaks
// them. It names images/ground.png as its texture, so a package holding it needs an entry of that
// name.
const char* const kSmallMap =
    R"({"format": 1, "title": "بندر", "spawn": {"position": [0, 0, 5], "heading": 90},
  "ground": {"size": 400, "color": [200, 190, 150], "texture": "images/ground.png"},
  "roads": [{"from": [-100, 0], "to": [100, 0], "width": 12}],
  "blocks": [{"center": [0, 40], "size": [60, 40], "kind": "buildings",
              "buildings": [{"position": [0, 40], "size": [20, 12, 20], "color": [200, 100, 50]}]}],
  "props": [{"kind": "crane", "position": [30, 0, -20]}],
  "places": [{"kind": "fuel_station", "position": [-60, 30]}],
  "hills": [{"center": [150, 150], "radius": 40, "height": 12}],
  "water": [{"min": [-200, -200], "max": [200, -120]}], "timeOfDay": "night"})";

TEST(MapJsonTest, ReadsEveryPartAndWritesItBack) {
  std::string error;
  auto map = ParseMapJson(kSmallMap, error);
  ASSERT_TRUE(map) << error;
  EXPECT_EQ(map->title, "بندر");
  EXPECT_EQ(map->spawn.z, 5);
  EXPECT_EQ(map->spawnHeading, 90);
  EXPECT_EQ(map->roads.size(), 1u);
  ASSERT_EQ(map->blocks.size(), 1u);
  EXPECT_EQ(map->blocks[0].buildings.size(), 1u);
  EXPECT_EQ(map->props[0].kind, MapPropKind::kCrane);
  EXPECT_EQ(map->places[0].kind, MapPlaceKind::kFuelStation);
  EXPECT_EQ(map->hills.size(), 1u);
  // The text gives the water only its corners and no level, so this value comes from the parser.
  EXPECT_EQ(map->water[0].level, -0.4f) << "the default level";
  EXPECT_TRUE(map->night);
  auto again = ParseMapJson(WriteMapJson(*map), error);
  ASSERT_TRUE(again) << error;
  // The comparison is between two written texts, so it needs no equality operator on the
  // description.
  EXPECT_EQ(WriteMapJson(*again), WriteMapJson(*map));
}

TEST(MapJsonTest, RefusesWhatIsNoMap) {
  const std::string valid = kSmallMap;
  // Swaps the first occurrence of a fragment in a copy of the valid text. A fragment that is not
  // found is reported by name before replace() throws for the bad position.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string s = valid;
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  // After the first three texts, each case changes one thing, so a refusal points to that change.
  // Most stay well-formed JSON: 1e9 is a number but too far out, and a max x of -300 lies left of
  // the min x of -200. The last one turns roads into an object and moves the old array to the key
  // "x".
  const std::string cases[] = {
      "",
      "[]",
      "{\"format\": 1",
      with("\"format\": 1", "\"format\": 2"),
      with("\"format\": 1", "\"format\": \"1\""),
      with("\"title\": \"بندر\", ", ""),
      with("[0, 0, 5]", "[0, 0]"),
      with("[0, 0, 5]", "[0, 0, 1e9]"),
      with("[0, 0, 5]", "[0, null, 5]"),
      with("\"width\": 12", "\"width\": -1"),
      with("\"kind\": \"crane\"", "\"kind\": \"rocket\""),
      with("\"size\": [20, 12, 20]", "\"size\": [20, 0, 20]"),
      with("\"images/ground.png\"", "\"../ground.png\""),
      with("\"images/ground.png\"", "\"images/a/b.png\""),
      with("\"night\"", "\"dusk\""),
      with("\"max\": [200, -120]", "\"max\": [-300, -120]"),
      with("\"roads\": [", "\"roads\": {\"a\": 1}, \"x\": ["),
  };
  for (const std::string& text : cases) {
    // A fresh string for each case, so that an earlier message cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseMapJson(text, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(MapPackageTest, EntryNamesMustStayInsideThePackage) {
  for (const char* name : {"map.json", "images/ground.png", "a/b/c.png", "نقشه.png"})
    EXPECT_TRUE(IsSafeEntryName(name)) << name;
  // These cover absolute paths, dot segments at the start, middle and end, an empty segment, a
  // trailing slash, backslashes and a control character.
  for (const char* name : {"", "/etc/passwd", "../x", "a/../../x", "images/..", "./map.json", "a//b",
                           "images/", "C:\\x", "a\\..\\b", "bad\nname"})
    EXPECT_FALSE(IsSafeEntryName(name)) << name;
}

// Writes a zip by hand, so that a test can make one our writer never would.
struct Entry {
  std::string name;
  std::string bytes;
  // For a link, bytes holds the path it points to, as Unix zips store it.
  bool link = false;
};
// The assertions leave only this function, not the test that called it.
void WriteZip(const fs::path& path, const std::vector<Entry>& entries) {
  int error = 0;
  // The caller reuses one file name for all its cases, so the entries of the previous zip have to
  // go.
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_TRUE(z);
  for (const Entry& e : entries) {
    // The final 0 means libzip borrows the bytes and does not free them. They are read when the
    // archive is closed, so entries must live until then.
    zip_source_t* source = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
    zip_int64_t index = zip_file_add(z, e.name.c_str(), source, ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0) << e.name;
    // A Unix mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF, stored as
    // 0xA1FF0000.
    if (e.link)
      zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  // Closing is what writes the file, so errors in writing show up here.
  ASSERT_EQ(zip_close(z), 0);
}

TEST(MapPackageTest, ReadsAWrittenPackage) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "m.vexel3d";
  std::string error;
  ASSERT_TRUE(WriteMapPackage(file, kSmallMap, {{"images/ground.png", "PNG bytes"}}, error)) << error;
  auto package = ReadMapPackage(file, error);
  ASSERT_TRUE(package) << error;
  EXPECT_EQ(package->map.title, "بندر");
  EXPECT_EQ(package->images.at("images/ground.png"), "PNG bytes");
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fromMemory = ReadMapPackageFromMemory(bytes, error);
  ASSERT_TRUE(fromMemory) << error;
  EXPECT_EQ(WriteMapJson(fromMemory->map), WriteMapJson(package->map));
  EXPECT_EQ(fromMemory->images, package->images);
}

TEST(MapPackageTest, RefusesHostileAndBrokenPackages) {
  testing::TempDir dir;
  const std::string ground = "images/ground.png";
  PackageLimits small;
  // Each limit is small enough for one case to pass it alone. Two images of 921,600 bytes stay
  // under the 1,048,576 for an entry but add up to 1,843,200, over the total of 1,572,864. The
  // list `many` has 10 entries against 8, and 102,400 spaces take map.json over its 65,536.
  small.maxEntryBytes = 1 << 20;
  small.maxTotalBytes = 3 << 19;
  small.maxEntries = 8;
  small.maxMapJsonBytes = 64 << 10;
  std::vector<Entry> many{{"map.json", kSmallMap}, {ground, "x"}};
  for (int i = 0; i < 8; ++i)
    many.push_back({"images/" + std::to_string(i) + ".png", "x"});
  struct Case {
    const char* what;
    std::vector<Entry> entries;
  };
  const Case cases[] = {
      {"an entry climbing out", {{"map.json", kSmallMap}, {ground, "x"}, {"../../.bashrc", "echo owned"}}},
      {"an absolute entry", {{"map.json", kSmallMap}, {ground, "x"}, {"/tmp/evil", "x"}}},
      {"a link", {{"map.json", kSmallMap}, {ground, "x"}, {"images/link", "/etc/passwd", true}}},
      // Two megabytes of zeros pack into a few kilobytes.
      {"a zip bomb", {{"map.json", kSmallMap}, {ground, std::string(2 << 20, '\0')}}},
      {"too much in all",
       {{"map.json", kSmallMap},
        {ground, std::string(900 << 10, '\0')},
        {"images/b", std::string(900 << 10, '\0')}}},
      {"too many entries", many},
      // Valid, but parsed whole it would cost many times its size.
      {"a map.json too large to parse",
       {{"map.json", kSmallMap + std::string(100 << 10, ' ')}, {ground, "x"}}},
      {"no map.json", {{ground, "x"}}},
      {"map.json without its picture", {{"map.json", kSmallMap}}},
      {"map.json that is no map", {{"map.json", "{\"format\": 1}"}, {ground, "x"}}},
  };
  for (const Case& c : cases) {
    const fs::path file = dir.path() / "bad.vexel3d";
    WriteZip(file, c.entries);
    std::string error;
    EXPECT_FALSE(ReadMapPackage(file, error, small)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(ReadMapPackageFromMemory(bytes, error, small)) << c.what << ", from memory";
  }
  std::string error;
  const fs::path junk = dir.path() / "junk.vexel3d";
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(junk) << "not a zip at all";
  EXPECT_FALSE(ReadMapPackage(junk, error));
  EXPECT_FALSE(ReadMapPackage(dir.path() / "missing.vexel3d", error));
  PackageLimits tiny;
  // The junk file has 16 bytes, which is over this limit too.
  tiny.maxPackageBytes = 10;
  EXPECT_FALSE(ReadMapPackage(junk, error, tiny));
}

}  // namespace
}  // namespace velorand::content
