/*
 * Carries out the prefs subcommands on the preference file in the data folder. RunPrefsCommand
 * checks the word count, the type and the key before a command opens the store, and turns the
 * errors thrown beneath it into one line on `err` and an exit status. Listing walks the entries of
 * a read-only store directly, while get and set go through DATA by key with a store held open
 * around the calls. Set also parses its whole value before opening the store, then writes and
 * commits.
 */
#include "app/prefs_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "game/shell/data.h"
#include "game/shell/save_value_text.h"
#include "platform/core/text.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_system.h"

namespace velorand::app {
namespace {

using game::DATA;

// Bad input: one line for the user, exit status 2, nothing written.
struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class ValueType { kInt, kFloat, kBool, kString, kColor, kVector3 };

// Names must match exactly, so "Int" is refused. The throw means that a caller goes on only with a
// type from the table.
ValueType ParseType(std::string_view name) {
  static const std::pair<std::string_view, ValueType> kTypes[] = {
      {"int", ValueType::kInt},       {"float", ValueType::kFloat}, {"bool", ValueType::kBool},
      {"string", ValueType::kString}, {"color", ValueType::kColor}, {"vector3", ValueType::kVector3}};
  for (auto& [typeName, type] : kTypes)
    if (name == typeName) return type;
  throw BadInput("unknown type '" + std::string(name) + "' (int, float, bool, string, color or vector3)");
}

// Keeps every entry on one line and every column apart.
std::string Escaped(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      // The backslash is escaped as well, so a stored backslash followed by "n" prints as "\\n"
      // and cannot be taken for a line break, which prints as "\n".
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// Floats on the command line always use ".", whatever the device's format, so scripts can read them.
std::string ShowFloat(float value) {
  return game::FormatSaveFloat(value, '.');
}

// A plain float entry exactly: the shortest text that reads back as the same float.
std::string ExactFloat(float value) {
  char text[32];
  // The shortest form of a float is short even at its worst, as in "-1.1754944e-38" with 14
  // characters, so 32 are enough and `ec` needs no check.
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

std::string PlainText(const prefs::Value& value) {
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  if (const int32_t* i = std::get_if<int32_t>(&value)) return game::FormatSaveInt(*i);
  // Float is what remains after the two tests above. If Value gains another alternative, it needs
  // a test of its own, because std::get throws on a mismatch.
  return ExactFloat(std::get<float>(value));
}

// Returns the caller's own string, not a copy, so the result lives only as long as the argument.
const std::string& RequireKey(const std::string& key) {
  if (!text::IsValidUtf8(key)) throw BadInput("the key is not UTF-8 text");
  return key;
}

std::vector<float> ParseFloats(const std::vector<std::string>& words, size_t count, std::string_view what) {
  // "0.1 0.2 0.3 1" as one argument or as four.
  std::string joined;
  // Joining with spaces and splitting again makes the grouping of the words irrelevant: "0.1 0.2"
  // and "0.3 1" also give four numbers, and a blank argument adds none.
  for (const std::string& w : words)
    joined += w + " ";
  std::istringstream in(joined);
  std::vector<float> values;
  for (std::string word; in >> word;) {
    std::optional<float> v = game::ParseSaveFloat(word);
    if (!v || !std::isfinite(*v)) throw BadInput("'" + word + "' is not a finite number");
    values.push_back(*v);
  }
  if (values.size() != count)
    throw BadInput(std::string(what) + " needs " + std::to_string(count) + " numbers, not " +
                   std::to_string(values.size()));
  return values;
}

std::filesystem::path StoreFile(const std::filesystem::path& dataDir) {
  return dataDir / prefs::kPrefsFileName;
}

int List(const std::filesystem::path& dataDir, std::ostream& out) {
  prefs::PreferenceStore store(StoreFile(dataDir), prefs::OpenMode::kReadOnly);
  std::vector<std::tuple<std::string, std::string, std::string>> lines;  // key, kind, value
  store.ForEach([&](const std::string& name, const prefs::Value& value) {
    // Only a string value can belong to a save-store entry here, so the names of int and float
    // entries are not tried for decryption and print as they are.
    const std::string* stored = std::get_if<std::string>(&value);
    std::optional<std::string> key;
    if (stored) {
      try {
        key = DATA::de(name);
      } catch (const game::SaveDataError&) {
        // Not an encrypted name: a plain entry.
      }
    }
    if (!key) {
      const char* kind = stored ? "text" : std::holds_alternative<int32_t>(value) ? "int" : "float";
      lines.emplace_back(name, kind, PlainText(value));
      return;
    }
    // The name has decrypted, so this is a save-store entry. A value that fails to decrypt marks
    // just this line as broken, and the listing goes on.
    try {
      lines.emplace_back(*key, "data", DATA::de(*stored));
    } catch (const game::SaveDataError&) {
      lines.emplace_back(*key, "broken", *stored);  // shown as stored, so support can see what is there
    }
  });
  // Orders by key, then kind, then value, so the output does not depend on the order in which
  // ForEach visits the entries. A plain and an encrypted entry with the same readable key end up
  // side by side.
  std::sort(lines.begin(), lines.end());
  for (const auto& [key, kind, value] : lines)
    out << kind << '\t' << Escaped(key) << '\t' << Escaped(value) << '\n';
  return 0;
}

// Decrypts nothing, so the lines are sorted by stored name, and an encrypted entry may stand
// elsewhere than in List.
int Raw(const std::filesystem::path& dataDir, std::ostream& out) {
  prefs::PreferenceStore store(StoreFile(dataDir), prefs::OpenMode::kReadOnly);
  std::vector<std::pair<std::string, std::string>> lines;
  store.ForEach([&](const std::string& name, const prefs::Value& value) {
    lines.emplace_back(name, PlainText(value));
  });
  std::sort(lines.begin(), lines.end());
  for (const auto& [name, value] : lines)
    out << Escaped(name) << '\t' << Escaped(value) << '\n';
  return 0;
}

// A typed read as the game makes it, except that an unreadable entry is an error instead of the
// default: someone inspecting a save wants to see the damage.
template <class T, class Parse>
T StrictRead(const std::string& key, T fallback, const char* type, Parse parse) {
  // A missing entry is not damage and gives the fallback. Only text that is present but does not
  // parse throws, which RunPrefsCommand turns into status 1.
  if (!DATA::Exist(key)) return fallback;
  const std::string text = DATA::Load(key);
  std::optional<T> value = parse(text);
  if (!value)
    throw game::SaveDataError("save entry \"" + key + "\" cannot be read: \"" + text + "\" is not " + type);
  return *value;
}
float StrictFloat(const std::string& key) {
  return StrictRead<float>(key, 0.0f, "a number", [](std::string_view t) { return game::ParseSaveFloat(t); });
}

int Get(const std::string& key, ValueType type, const std::filesystem::path& dataDir, std::ostream& out) {
  // DATA's calls below take a key but no store; this object holds the data folder's file open
  // while they run.
  prefs::PreferenceStore store(StoreFile(dataDir), prefs::OpenMode::kReadOnly);
  switch (type) {
    case ValueType::kInt:
      out << game::FormatSaveInt(StrictRead<int32_t>(key, 0, "an integer", game::ParseSaveInt)) << '\n';
      break;
    case ValueType::kFloat:
      out << ShowFloat(StrictFloat(key)) << '\n';
      break;
    case ValueType::kBool:
      out << game::FormatSaveBool(StrictRead<bool>(key, false, "True or False", game::ParseSaveBool)) << '\n';
      break;
    case ValueType::kString:
      // "null" sets a missing entry apart from an empty stored text, which prints as an empty
      // line.
      out << (DATA::Exist(key) ? DATA::Load(key) : std::string("null")) << '\n';
      break;
    // A colour is read as four separate float entries, the key with R, G, B or A added: "sky" is
    // read from "skyR", "skyG", "skyB" and "skyA". A component that is missing reads as 0.
    case ValueType::kColor:
      out << ShowFloat(StrictFloat(key + "R")) << ' ' << ShowFloat(StrictFloat(key + "G")) << ' '
          << ShowFloat(StrictFloat(key + "B")) << ' ' << ShowFloat(StrictFloat(key + "A")) << '\n';
      break;
    case ValueType::kVector3:
      out << ShowFloat(StrictFloat(key + "X")) << ' ' << ShowFloat(StrictFloat(key + "Y")) << ' '
          << ShowFloat(StrictFloat(key + "Z")) << '\n';
      break;
  }
  return 0;
}

int Set(const std::string& key, ValueType type, const std::vector<std::string>& values,
        const std::filesystem::path& dataDir, std::ostream& err) {
  // Everything is checked before the file is opened, so bad input leaves no trace.
  auto single = [&]() -> const std::string& {
    if (values.size() != 1) throw BadInput("prefs set needs exactly one value for this type");
    return values[0];
  };
  // Each case parses its value now and leaves the writing for later, so BadInput can only be
  // thrown before the store is opened. The lambdas hold references to `key` and, for a string,
  // into `values`; both outlive the call to write() below.
  std::function<void()> write;
  switch (type) {
    case ValueType::kInt: {
      std::optional<int32_t> v = game::ParseSaveInt(single());
      if (!v) throw BadInput("'" + values[0] + "' is not a 32-bit integer");
      write = [&key, n = *v] { DATA::SetInt(key, n); };
      break;
    }
    case ValueType::kFloat: {
      // One argument can still hold several words: "1 2" gets past single() and is refused by the
      // count of 1.
      float v = ParseFloats({single()}, 1, "a float")[0];
      write = [&key, v] { DATA::SetFloat(key, v); };
      break;
    }
    case ValueType::kBool: {
      std::optional<bool> v = game::ParseSaveBool(single());
      if (!v) throw BadInput("'" + values[0] + "' is not true or false");
      write = [&key, b = *v] { DATA::SetBool(key, b); };
      break;
    }
    case ValueType::kString: {
      const std::string& v = single();
      if (!text::IsValidUtf8(v)) throw BadInput("the value is not UTF-8 text");
      write = [&key, &v] { DATA::SetString(key, v); };
      break;
    }
    case ValueType::kColor: {
      // Takes all the words instead of single(). ParseFloats returns exactly four numbers or
      // throws, so the indexes below stay in range.
      std::vector<float> c = ParseFloats(values, 4, "a colour");
      write = [&key, c] { DATA::SetColor(key, Color(c[0], c[1], c[2], c[3])); };
      break;
    }
    case ValueType::kVector3: {
      std::vector<float> v = ParseFloats(values, 3, "a vector");
      write = [&key, v] { DATA::SetVector3(key, Vector3(v[0], v[1], v[2])); };
      break;
    }
  }
  prefs::PreferenceStore store(StoreFile(dataDir));
  // Opening can succeed without the file being writable, so this is asked before write() changes
  // anything.
  if (!store.persistent()) {
    err << "velorand: prefs set: cannot write " << store.file().string() << " (see the log above)\n";
    return 1;
  }
  write();
  // The result of Commit decides the status: without this check a failed save would be reported as
  // success.
  if (!store.Commit()) {
    err << "velorand: prefs set: cannot write " << store.file().string() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
  // Declared outside the try block so that the handlers below can name the command.
  const std::string verb = args.empty() ? std::string() : args[0];
  try {
    // The counts include the verb: "get KEY TYPE" is 3 words. Set has no upper limit here because
    // "set pos vector3 1 2 3" is 6; its value count is checked later, by type.
    auto expect = [&](size_t least, size_t most, const char* usage) {
      if (args.size() < least || args.size() > most)
        throw BadInput(std::string("usage: velorand prefs ") + usage);
    };
    if (verb == "list") {
      expect(1, 1, "list");
      return List(dataDir, out);
    }
    if (verb == "raw") {
      expect(1, 1, "raw");
      return Raw(dataDir, out);
    }
    if (verb == "get") {
      expect(3, 3, "get KEY int|float|bool|string|color|vector3");
      ValueType type = ParseType(args[2]);
      return Get(RequireKey(args[1]), type, dataDir, out);
    }
    if (verb == "set") {
      expect(4, SIZE_MAX, "set KEY int|float|bool|string|color|vector3 VALUE");
      ValueType type = ParseType(args[2]);
      // The words after the type go into a temporary vector that lives until Set returns, so Set
      // may keep references to its strings.
      return Set(RequireKey(args[1]), type, {args.begin() + 3, args.end()}, dataDir, err);
    }
    // Reached with no words at all or with an empty first word.
    if (verb.empty()) throw BadInput("prefs needs a command: list, get, set or raw");
    throw BadInput("unknown prefs command '" + verb + "' (list, get, set or raw)");
  } catch (const BadInput& e) {
    err << "velorand: prefs: " << e.what() << "\n";
    return 2;
  } catch (const prefs::PrefsError& e) {
    err << "velorand: prefs " << verb << ": cannot read the save: " << e.what() << "\n";
    return 1;
  } catch (const game::SaveDataError& e) {
    // List handles this error entry by entry, but an unreadable entry ends a get here, since it
    // has no other value to show.
    err << "velorand: prefs " << verb << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace velorand::app
