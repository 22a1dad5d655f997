#include "game/maps/map_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "game/maps/map_bundles.h"
#include "game/shell/data.h"
#include "platform/engine/application.h"
#include "platform/prefs/preference_store.h"
#include "support/process.h"

namespace velorand::game {
namespace {

namespace fs = std::filesystem;
using prefs::PlayerPrefs;
using prefs::PreferenceStore;

// A customised save in a store of its own, and a data folder for the map packages.
class MapEntriesTest : public ::testing::Test {
 protected:
  MapEntriesTest() {
    saved_ = Application::persistentDataPath();
    Application::SetPersistentDataPath(data_.path());
    DATA::SetInt("Bank", 30000);
    DATA::SetInt("CAR_Selected", 3);
    DATA::SetInt("CAR_3_Ring", 7);
    DATA::SetBool("CAR_3", true);
    DATA::SetString("IsNight", "True");
    PlayerPrefs::SetInt("CarSelectedByMenu", 4);
    PlayerPrefs::SetInt("ShowStart", 1);
    PlayerPrefs::SetInt("house_ad_7", 1);  // a house ad the server named
  }
  ~MapEntriesTest() override { Application::SetPersistentDataPath(saved_); }

  std::map<std::string, prefs::Value> Entries() const {
    std::map<std::string, prefs::Value> out;
    store.ForEach([&](const std::string& name, const prefs::Value& value) {
      if (name != kMapEntriesKey) out.emplace(name, value);
    });
    return out;
  }
  // The stored name of an encrypted key that could pass as a file name (no "/").
  static std::string EncryptedNameWithoutSlash() {
    for (const char* key : {"Bank", "CAR_Selected", "CAR_3_Ring", "CAR_3", "IsNight"})
      if (DATA::en(key).find('/') == std::string::npos) return DATA::en(key);
    return {};
  }
  void WritePackage(const std::string& name) {
    fs::create_directories(MapsFolder());
    std::ofstream(MapPackageFile(name)) << "package";
  }

  PreferenceStore store;

 private:
  velorand::testing::TempDir data_;
  fs::path saved_;
};

TEST_F(MapEntriesTest, NamesOfOtherEntriesAndOfTheGamesKeysAreRefused) {
  ASSERT_TRUE(StoreMapVersion("harbour", "1"));
  const std::string encrypted = EncryptedNameWithoutSlash();
  ASSERT_FALSE(encrypted.empty());
  std::string absentEncrypted;
  for (const char* key : {"NeverWritten", "NotAKey", "Nothing", "Spare", "Unused"})
    if (DATA::en(key).find('/') == std::string::npos) absentEncrypted = DATA::en(key);
  ASSERT_FALSE(absentEncrypted.empty());
  struct Case {
    std::string name;
    bool refused;
    const char* why;
  };
  const Case cases[] = {
      {"hills", false, "a name nothing uses"},
      {"harbour", false, "a map entry the game wrote may be written again"},
      {"CarSelectedByMenu", true, "a plain entry of the game"},
      {"HintVehicleLocationFirst", true, "a plain key of the game, absent from this save"},
      {"AdFor_decal", true, "a reward key, absent"},
      {"house_ad_7", true, "any other plain entry of the save"},
      {encrypted, true, "the stored name of an encrypted entry"},
      {absentEncrypted, true, "the stored name of an encrypted key not written yet"},
      {"Bank", true, "an encrypted entry of that name exists"},
      {std::string(kMapEntriesKey), true, "the record itself"},
      {"../Bank", true, "not a file name"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!MapEntryRefusal(c.name).empty(), c.refused) << c.why << ": " << c.name;
}

// The save keeps every entry that is not a map's, whatever names a server sends to store or delete.
TEST_F(MapEntriesTest, OnlyRecordedEntriesAreOverwrittenOrDeleted) {
  ASSERT_TRUE(StoreMapVersion("harbour", "1"));
  const auto before = Entries();
  for (const auto& [name, value] : before)
    if (name != "harbour") {
      EXPECT_FALSE(StoreMapVersion(name, "9")) << name;
    }
  for (const auto& [name, value] : before)
    DeleteMapVersion(name);
  auto after = Entries();
  EXPECT_EQ(after.count("harbour"), 0u);
  auto expected = before;
  expected.erase("harbour");
  EXPECT_EQ(after, expected);
  EXPECT_EQ(DATA::GetInt("Bank"), 30000);
  EXPECT_TRUE(RecordedMapEntries().empty());
}

// A save from before the record: the text entries of installed maps become map entries, nothing
// else, and only once.
TEST_F(MapEntriesTest, AnOlderSaveAdoptsTheEntriesOfInstalledMaps) {
  PlayerPrefs::SetString("hills", "2");
  WritePackage("hills");
  PlayerPrefs::SetString("lone", "1");  // no package: not a map's
  WritePackage("CarSelectedByMenu");
  const std::string encrypted = EncryptedNameWithoutSlash();
  PlayerPrefs::SetString(encrypted, "x");  // made by a server before, with a package of its name
  WritePackage(encrypted);
  EXPECT_EQ(RecordedMapEntries(), std::vector<std::string>{"hills"});
  EXPECT_EQ(StoredMapVersion("hills"), "2");
  EXPECT_EQ(StoredMapVersion("lone"), "");
  WritePackage("lone");
  EXPECT_EQ(RecordedMapEntries(), std::vector<std::string>{"hills"})
      << "adopted once, when the record is made";
}

}  // namespace
}  // namespace velorand::game
