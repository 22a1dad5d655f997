// `velorand prefs ...`: inspects and edits the save in the data folder, for players' support and for us.
//
//   prefs list                 every entry: "data", "int", "float" or "text", a tab, the key, a tab, the
//                              value; save-store (encrypted) entries decrypted, plain entries as they are
//   prefs get KEY TYPE         one save-store value; TYPE is int, float, bool, string, color or vector3
//   prefs set KEY TYPE VALUE   writes one save-store value (a colour takes four numbers, a vector three)
//   prefs raw                  each stored name and value exactly as stored, "name<TAB>value"
//
// Tabs, line breaks and backslashes inside names and values are printed as \t, \n, \r and \\.
// list, get and raw never change the file. Bad input gets one line on `err` and status 2, with
// nothing written; a save that cannot be read or written gets status 1.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace velorand::app {

// `args` are the words after "prefs". Returns the exit status.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

}  // namespace velorand::app
