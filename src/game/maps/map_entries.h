// The save entries that hold map versions. A downloaded map's version lives in the plain preference
// entry named after the map, in the same key space as every other entry of the save, and the server
// chooses the names. So the game keeps its own record of the entries it wrote for maps, and only
// those are ever overwritten or deleted for a map. A name that already is another entry (plain, or
// the stored name of an encrypted one), that an encrypted key is stored under, or that is one of the
// game's own plain keys is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velorand::game {

// The plain entry that holds the record: the names of the map entries, one a line. Its "/" keeps it
// apart from every map name, which must be a plain file name.
inline constexpr std::string_view kMapEntriesKey = "Maps/VersionEntries";

// Why `name` may not hold a map's version entry, for the log; empty when it may. A name the record
// holds may always be written again.
std::string MapEntryRefusal(std::string_view name);
// Whether the record holds `name`.
bool IsMapEntry(std::string_view name);
// The names the record holds, sorted.
std::vector<std::string> RecordedMapEntries();

// Stores the map's version under its entry and records the name; false (and logged) when refused.
bool StoreMapVersion(std::string_view name, std::string_view version);
// The version stored for a recorded map, "" for any other name.
std::string StoredMapVersion(std::string_view name);
// Deletes a recorded map's entry and drops it from the record. Any other name leaves the save as it
// is (logged when an entry of that name exists).
void DeleteMapVersion(std::string_view name);

}  // namespace velorand::game
