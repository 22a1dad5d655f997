/*
 * Checks the code that turns a server's text reply into a list of maps to show or of maps to
 * delete, and the small rules around it: which names are accepted, how a size is written and which
 * button a map cell shows. The parsing tests hand a whole body to ParseMapList or ParseDeleteList,
 * then look at the state, the records kept and the reasons for the pieces left out. Most of the
 * rest are tables of inputs and results, so a new rule usually means a new row.
 */
#include "game/maps/map_list.h"

#include <gtest/gtest.h>

#include "platform/device/number_format.h"

namespace velorand::game {
namespace {

TEST(MapListTest, BodyKinds) {
  struct Case {
    const char* body;
    MapListState state;
    size_t maps;
  };
  // Status words must match exactly, so a change of case or a trailing newline gives kError. A
  // bare marker is a valid list of no maps. In the row with doubled "*", splitting gives seven
  // pieces, five of them empty, and two maps remain.
  const Case cases[] = {
      {"InBuild", MapListState::kInBuild, 0},
      {"VersionNotMatch", MapListState::kVersionNotMatch, 0},
      {"ERROR", MapListState::kError, 0},
      {"", MapListState::kError, 0},
      {"<html>502 Bad Gateway</html>", MapListState::kError, 0},
      {"inbuild", MapListState::kError, 0},
      {"InBuild\n", MapListState::kError, 0},
      {"Json-Maps:", MapListState::kOk, 0},
      {"Json-Maps:L,T,N,I,100,2*", MapListState::kOk, 1},
      {"Json-Maps:L,T,N,I,100,2", MapListState::kOk, 1},  // the last record needs no "*"
      {"Json-Maps:**L,T,N,I,100,2***M,U,O,J,5,1*", MapListState::kOk, 2},
      // Every marker is removed, wherever it stands.
      {"Json-Maps:L,T,N,I,100,2*Json-Maps:M,U,O,J,5,1*", MapListState::kOk, 2},
      {" Json-Maps:L,T,N,I,100,2*", MapListState::kError, 0},
  };
  for (const Case& c : cases) {
    MapList list = ParseMapList(c.body);
    EXPECT_EQ(list.state, c.state) << c.body;
    EXPECT_EQ(list.maps.size(), c.maps) << c.body;
  }
}

TEST(MapListTest, RecordFieldsInServerOrder) {
  MapList list = ParseMapList("Json-Maps:L,T,N,I,100,2*");
  ASSERT_EQ(list.maps.size(), 1u);
  const MapRecord& r = list.maps[0];
  EXPECT_EQ(r.link, "L");
  EXPECT_EQ(r.title, "T");
  EXPECT_EQ(r.name, "N");
  EXPECT_EQ(r.imageUrl, "I");
  EXPECT_EQ(r.size, 100u);
  EXPECT_EQ(r.version, "2");
  EXPECT_EQ(r.sha256, "");
}

TEST(MapListTest, OptionalHashFieldIsReadLowerCase) {
  // A SHA-256 is 32 bytes, hence 64 hex digits.
  const std::string hex(64, 'A');
  MapList list = ParseMapList("Json-Maps:L,T,N,I,100,2,sha256=" + hex + "*");
  ASSERT_EQ(list.maps.size(), 1u);
  EXPECT_EQ(list.maps[0].sha256, std::string(64, 'a'));
}

// A bad record is left out with its reason; its neighbours still make cells.
TEST(MapListTest, BadRecordsAreSkippedAndReported) {
  // The good record stands on both sides of the bad one, so damage to either neighbour would show
  // as fewer than two maps. Both copies count, so a repeated name is not refused here.
  const std::string ok = "L,T,ok,I,1,1*";
  // Among the byte sequences, C0 AF is an overlong form of "/", D9 starts a character that never
  // continues, and E2 82 are two bytes of a three-byte character.
  const char* bad[] = {
      "L,T,N,I,100*",                        // too few fields
      "L,T,N,I,100,2,sha256=ab,extra*",      // too many
      "L,T,N,I,12MB,2*",                     // size not decimal
      "L,T,N,I,-5,2*",                       // nor negative
      "L,T,N,I,,2*",                         // nor empty
      "L,T,N,I,99999999999999999999999,2*",  // nor past 64 bits
      "L,T,N,I,100,2,md5=abc*",              // unknown seventh field
      "L,T,N,I,100,2,sha256=xyz*",           // a hash that is no hash
      "L,T,../../prefs,I,100,2*",            // names that leave the Maps folder
      "L,T,/etc/passwd,I,100,2*",
      "L,T,a\\b,I,100,2*",
      "L,T,..,I,100,2*",
      "L,T,.,I,100,2*",
      "L,T,,I,100,2*",
      "L,T,bad\nname,I,100,2*",
      "L,T,bad\xffname,I,100,2*",  // names and versions are UTF-8 text
      "L,T,over\xc0\xaflong,I,100,2*",
      "L,T,cut\xd9,I,100,2*",
      "L,T,N,I,100,2\xe2\x82*",
      "L,T,N,I,100,v123456789012345678901234567890123*",  // a version of 33 bytes
  };
  for (const char* record : bad) {
    MapList list = ParseMapList("Json-Maps:" + ok + record + ok);
    EXPECT_EQ(list.maps.size(), 2u) << record;
    EXPECT_EQ(list.skipped.size(), 1u) << record;
  }
  // The name limit is tested from both sides: 65 letters fail, 64 pass. A version of 32 digits
  // passes, and so do a Persian name and a Persian digit as version.
  EXPECT_EQ(ParseMapList("Json-Maps:L,T," + std::string(65, 'n') + ",I,1,1*").maps.size(), 0u);
  EXPECT_EQ(ParseMapList("Json-Maps:L,T," + std::string(64, 'n') + ",I,1,1*").maps.size(), 1u);
  EXPECT_EQ(ParseMapList("Json-Maps:L,T,N,I,1," + std::string(32, '9') + "*").maps.size(), 1u);
  EXPECT_EQ(ParseMapList("Json-Maps:L,T,نقشه,I,1,۲*").maps.size(), 1u);
}

// A list of any length makes at most kMaxListedMaps maps; the rest are only counted.
TEST(MapListTest, RecordsPastTheCapAreCountedNotRead) {
  std::string body(kMapListMarker);
  for (int i = 0; i < 20000; ++i)
    body += "L,T,map" + std::to_string(i) + ",I,100,1*";
  MapList list = ParseMapList(body);
  ASSERT_EQ(list.maps.size(), kMaxListedMaps);
  // Numbering starts at 0 and the first records are the ones kept, so the last kept name is one
  // below the cap.
  EXPECT_EQ(list.maps.back().name, "map" + std::to_string(kMaxListedMaps - 1));
  EXPECT_EQ(list.dropped, 20000 - kMaxListedMaps);
}

// However many records are bad, the reasons kept for the log are a few lines and a count.
TEST(MapListTest, ReasonsForSkippedRecordsAreBounded) {
  std::string list(kMapListMarker), deleted(kMapListMarker);
  for (int i = 0; i < 1000; ++i) {
    list += "L,T,../x,I,1,1*";
    deleted += "../x,1*";
  }
  const MapList parsed = ParseMapList(list);
  // The extra entry is the closing line that counts the reasons not kept.
  ASSERT_EQ(parsed.skipped.size(), kMaxSkipReasons + 1);
  EXPECT_EQ(parsed.skipped.back(), "and " + std::to_string(1000 - kMaxSkipReasons) + " more records");
  std::vector<std::string> skipped;
  // The body is well formed and ends in "*", so the result holds a list even though each name in
  // it is refused.
  ASSERT_TRUE(ParseDeleteList(deleted, &skipped));
  EXPECT_EQ(skipped.size(), kMaxSkipReasons + 1);
}

TEST(MapListTest, PlainMapNames) {
  for (const char* name : {"harbour", "desert_town", "نقشه", "map-2.v1", "a b"})
    EXPECT_TRUE(IsPlainMapName(name)) << name;
  // Two dots are refused anywhere in a name, not only as the whole of it, while single dots and
  // spaces pass. The last entry is a UTF-16 surrogate written as UTF-8, which is not valid text.
  for (const char* name : {"", ".", "..", "a..b", "a/b", "a\\b", "tab\there", "\x7f", "\xff", "\xed\xa0\x80"})
    EXPECT_FALSE(IsPlainMapName(name)) << name;
}

TEST(DeleteListTest, BodiesAndNames) {
  struct Case {
    const char* body;
    std::optional<std::vector<std::string>> names;
  };
  using Names = std::vector<std::string>;
  // An empty list means there is nothing to delete, while nullopt means the body cannot be used.
  // Unlike a map list, a delete list must end in "*": in the row cut short, even the complete
  // piece A is not returned.
  const Case cases[] = {
      {"Json-Maps:A,x*B,y*", Names{"A", "B"}},
      {"Json-Maps:", Names{}},
      {"Json-Maps:*", Names{}},
      {"Json-Maps:A,x**B*", Names{"A", "B"}},  // empty pieces inside are skipped
      {"Json-Maps:A*", Names{"A"}},            // a piece without a second field still names a map
      {"Json-Maps:A,x*B,y", std::nullopt},     // cut short: the last piece is not empty
      {"ERROR", std::nullopt},
      {"", std::nullopt},
      {"A,x*", std::nullopt},
      {"InBuild", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseDeleteList(c.body), c.names) << c.body;
}

TEST(DeleteListTest, UnsafeNamesAreLeftOutAndReported) {
  std::vector<std::string> skipped;
  auto names = ParseDeleteList("Json-Maps:../prefs.sqlite3,1*ok,1*/abs,1*not\xfftext,1*", &skipped);
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, std::vector<std::string>{"ok"});
  EXPECT_EQ(skipped.size(), 3u);
}

TEST(SizeTextTest, UnitsAndTruncation) {
  // Set here so that the result does not depend on a format left by another test.
  device::SetNumberFormat(device::NumberFormat::kDefault);
  struct Case {
    double bytes;
    const char* text;
  };
  // Sizes are cut to two decimals and lose trailing zeros: 1910959 / 1048576 is 1.8224, shown as
  // 1.82, and 1536 / 1024 is shown as 1.5.
  const Case cases[] = {
      {0, "0 Bytes"},
      {100, "100 Bytes"},
      {500, "500 Bytes"},
      {1023, "1023 Bytes"},
      {1024, "1 KB"},
      {1536, "1.5 KB"},
      {1048576, "1 MB"},
      {1048575, "1023.99 KB"},  // truncated, not rounded up to 1024 KB
      {1910959, "1.82 MB"},
      {1073741824.0, "1 GB"},
      {1099511627776.0, "1 TB"},
      {1099511627776.0 * 2048, "2048 TB"},  // TB is the last unit
  };
  for (const Case& c : cases)
    EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST(SizeTextTest, PersianSeparatorBecomesADot) {
  device::SetNumberFormat(device::NumberFormat::kPersian);
  EXPECT_EQ(SizeText(1536), "1.5 KB");
  // Puts the shared format back for later tests. The check above is an EXPECT, so this line runs
  // even when it fails.
  device::SetNumberFormat(device::NumberFormat::kDefault);
}

TEST(CellButtonsTest, FileLengthAndVersionChooseTheButtons) {
  struct Case {
    std::optional<uint64_t> length;
    const char* stored;
    CellButtons shown;
    const char* why;
  };
  const CellButtons download{true, false, false}, update{false, true, false}, open{false, false, true};
  // The server's side is fixed at length 100 and version "2". Without a file the answer is
  // download, whatever is stored. With a file, a different version gives update at either length;
  // only for the same version does the length decide, 100 giving open and 60 download.
  const Case cases[] = {
      {std::nullopt, "", download, "no file"},
      {std::nullopt, "2", download, "an entry without its file"},
      {100, "2", open, "complete and current"},
      {100, "1", update, "complete, the server has a newer version"},
      {100, "", update, "complete but never recorded"},
      {60, "2", download, "wrong length, same version: download again"},
      {60, "1", update, "wrong length, other version"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseCellButtons(c.length, 100, c.stored, "2"), c.shown) << c.why;
}

}  // namespace
}  // namespace velorand::game
