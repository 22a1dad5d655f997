#include "game/maps/map_entries.h"

#include <filesystem>
#include <set>

#include "game/maps/map_bundles.h"
#include "game/maps/map_list.h"
#include "game/shell/data.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace velorand::game {

namespace {

using prefs::PreferenceStore;

// The plain entries the game itself writes. They may be absent in a save, so being absent does not
// make their names free for maps.
bool IsGamePlainKey(std::string_view name) {
  static const std::string_view kKeys[] = {"ShowStart",           "CarSelectedByMenu",
                                           "ActiveTraffic",       "HintVehicleLocationFirst",
                                           "screenresolutionWid", "screenresolutionHi"};
  for (std::string_view key : kKeys)
    if (name == key) return true;
  return name.starts_with("AdFor_") || name == kMapEntriesKey;
}

// Whether `name` reads as the stored name of an encrypted key (present or not): the save store
// could write that entry at any time.
bool IsEncryptedName(std::string_view name) {
  try {
    DATA::de(name);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A name refused whatever the save holds now; empty when none of these rules applies.
std::string FixedRefusal(std::string_view name) {
  if (!IsPlainMapName(name)) return "it is not a plain file name";
  if (IsGamePlainKey(name)) return "it is one of the game's own entries";
  if (IsEncryptedName(name)) return "it is the stored name of an encrypted entry";
  if (PreferenceStore::Current().HasKey(DATA::en(name))) return "an encrypted entry of that name exists";
  return {};
}

std::set<std::string> ParseRecord(std::string_view text) {
  std::set<std::string> names;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view name = text.substr(start, end - start);
    if (!name.empty() && IsPlainMapName(name)) names.emplace(name);
    start = end + 1;
  }
  return names;
}

void WriteRecord(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += '\n';
    text += name;
  }
  PreferenceStore::Current().SetString(kMapEntriesKey, text);
}

// A save from before the record existed: its map entries are the text entries of maps whose package
// is in the maps folder and whose names pass the fixed rules. Taken over once; the record then exists.
std::set<std::string> AdoptOlderEntries() {
  PreferenceStore& store = PreferenceStore::Current();
  std::set<std::string> names;
  store.ForEach([&](const std::string& name, const prefs::Value& value) {
    if (!std::holds_alternative<std::string>(value) || !IsPlainMapName(name)) return;
    std::error_code ec;
    if (std::filesystem::is_regular_file(MapPackageFile(name), ec)) names.insert(name);
  });
  for (auto it = names.begin(); it != names.end();)
    it = FixedRefusal(*it).empty() ? std::next(it) : names.erase(it);
  WriteRecord(names);
  if (!names.empty())
    log::Info("Map entries: " + std::to_string(names.size()) + " entries of installed maps adopted");
  return names;
}

std::set<std::string> Record() {
  PreferenceStore& store = PreferenceStore::Current();
  const prefs::Value* value = store.Find(kMapEntriesKey);
  if (!value) return AdoptOlderEntries();
  if (const auto* text = std::get_if<std::string>(value)) return ParseRecord(*text);
  return {};
}

}  // namespace

bool IsMapEntry(std::string_view name) {
  return Record().count(std::string(name)) != 0;
}

std::vector<std::string> RecordedMapEntries() {
  std::set<std::string> names = Record();
  return {names.begin(), names.end()};
}

std::string MapEntryRefusal(std::string_view name) {
  std::string why = FixedRefusal(name);
  if (!why.empty()) return why;
  if (IsMapEntry(name)) return {};
  if (PreferenceStore::Current().HasKey(name)) return "another entry of the save has that name";
  return {};
}

bool StoreMapVersion(std::string_view name, std::string_view version) {
  const std::string why = MapEntryRefusal(name);
  if (!why.empty()) {
    log::Warning("Map entry \"" + std::string(name) + "\" refused: " + why);
    return false;
  }
  std::set<std::string> names = Record();
  PreferenceStore::Current().SetString(name, version);
  if (names.emplace(name).second) WriteRecord(names);
  return true;
}

std::string StoredMapVersion(std::string_view name) {
  if (!IsMapEntry(name)) return {};
  return PreferenceStore::Current().GetString(name, "");
}

void DeleteMapVersion(std::string_view name) {
  PreferenceStore& store = PreferenceStore::Current();
  std::set<std::string> names = Record();
  auto it = names.find(std::string(name));
  if (it == names.end()) {
    if (store.HasKey(name))
      log::Warning("Map entry \"" + std::string(name) +
                   "\" not deleted: the game did not write it for a map");
    return;
  }
  store.DeleteKey(name);
  names.erase(it);
  WriteRecord(names);
}

}  // namespace velorand::game
