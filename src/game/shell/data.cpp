#include "game/shell/data.h"

#include <optional>
#include <set>
#include <unordered_map>

#include "game/shell/save_value_text.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/md5.h"
#include "platform/crypto/triple_des.h"
#include "platform/device/number_format.h"
#include "platform/device/secure_settings.h"
#include "platform/engine/application.h"
#include "platform/prefs/preference_store.h"

namespace velorand::game {
namespace {

constexpr std::string_view kDefaultPassPhrase = "KPM40263+=-~;:,.?[]";

// The build passes its pass phrase as hexadecimal text, which survives every quoting layer between
// the CMake cache and the compiler whatever characters the phrase holds. Empty means the default.
std::string BuildPassPhrase() {
#ifdef VELORAND_SAVE_PASSPHRASE_HEX
  constexpr std::string_view hex = VELORAND_SAVE_PASSPHRASE_HEX;
#else
  constexpr std::string_view hex;
#endif
  if (hex.empty()) return std::string(kDefaultPassPhrase);
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string phrase;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    phrase.push_back(static_cast<char>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
  return phrase;
}

std::string Quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

SaveDataError Unreadable(std::string_view key, std::string_view why) {
  return SaveDataError("save entry " + Quoted(key) + " cannot be read: " + std::string(why));
}

// The cipher with its key derived once, and the encrypted names of the keys asked for so far. Both
// are pure functions of their inputs, so keeping them changes no result; values are never kept.
class SaveCipher {
 public:
  SaveCipher() : des_(crypto::Md5(DATA::keypad)) {}

  std::string Encrypt(std::string_view text) {
    if (!text::IsValidUtf8(text)) throw std::invalid_argument("the save store takes UTF-8 texts only");
    return crypto::Base64Encode(des_.Encrypt(text));
  }

  // en(key). The schema's keys are read over and over (a car refresh reads about a hundred), so the
  // names are kept; the bound only guards against a caller inventing keys without end.
  const std::string& Name(std::string_view key) {
    auto it = names_.find(key);
    if (it != names_.end()) return it->second;
    if (names_.size() >= kMaxNames) names_.clear();
    return names_.emplace(std::string(key), Encrypt(key)).first->second;
  }

  // de(stored), or the reason it fails. The result views a buffer reused by the next call.
  std::optional<std::string_view> Decrypt(std::string_view stored, const char*& problem) {
    if (!crypto::Base64Decode(stored, bytes_)) {
      problem = "the stored value is not valid Base64";
      return std::nullopt;
    }
    if (!des_.Decrypt(bytes_, plain_)) {
      problem = "the stored value does not decrypt";
      return std::nullopt;
    }
    if (!text::IsValidUtf8(plain_)) {
      problem = "the stored value is not UTF-8 text";
      return std::nullopt;
    }
    return std::string_view(plain_);
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static constexpr size_t kMaxNames = 16384;

  crypto::TripleDes des_;
  std::string bytes_, plain_;
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> names_;
};

SaveCipher& Cipher() {
  static SaveCipher cipher;
  return cipher;
}

prefs::PreferenceStore& Prefs() {
  return prefs::PreferenceStore::Current();
}

// Keys whose unreadable entry was logged, so that a value read twice a second is reported once.
// Writing the key forgets it: a later damage of the new entry is news again.
std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}

void ReportOnce(const SaveDataError& problem, std::string_view key) {
  if (Reported().count(key)) return;
  Reported().emplace(key);
  log::Error(std::string(problem.what()) + "; the game uses the default value and leaves the entry as it is");
}

// The decrypted text of the key's entry, or nullopt when there is none. Exist and Load in one lookup.
// Throws SaveDataError when the entry exists but cannot be read.
std::optional<std::string_view> ReadText(std::string_view key) {
  SaveCipher& cipher = Cipher();
  const prefs::Value* value = Prefs().Find(cipher.Name(key));
  if (!value) return std::nullopt;
  const std::string* stored = std::get_if<std::string>(value);
  if (!stored) throw Unreadable(key, "the stored entry is a number, not an encrypted text");
  const char* problem = nullptr;
  std::optional<std::string_view> plain = cipher.Decrypt(*stored, problem);
  if (!plain) throw Unreadable(key, problem);
  return plain;
}

// A typed read: the parsed value, or `fallback` when the key is absent or its entry unreadable.
template <class T, class Parse>
T Read(std::string_view key, T fallback, const char* type, Parse parse) {
  try {
    std::optional<std::string_view> text = ReadText(key);
    if (!text) return fallback;
    std::optional<T> value = parse(*text);
    if (!value) throw Unreadable(key, Quoted(*text) + " is not " + type);
    return *value;
  } catch (const SaveDataError& e) {
    ReportOnce(e, key);
    return fallback;
  }
}

std::string Suffixed(std::string_view key, char suffix) {
  std::string name(key);
  name.push_back(suffix);
  return name;
}

}  // namespace

const std::string DATA::keypad = BuildPassPhrase();

void DATA::Store(std::string_view key, std::string_view val) {
  SaveCipher& cipher = Cipher();
  // Encrypt the value before asking for the name: the name is a reference into the cipher's table.
  std::string value = cipher.Encrypt(val);
  Prefs().SetString(cipher.Name(key), value);
  if (auto it = Reported().find(key); it != Reported().end()) Reported().erase(it);
}

std::string DATA::Load(std::string_view key) {
  std::optional<std::string_view> text = ReadText(key);
  if (!text) throw SaveDataError("save entry " + Quoted(key) + " does not exist");
  return std::string(*text);
}

bool DATA::Exist(std::string_view key) {
  return Prefs().HasKey(Cipher().Name(key));
}

void DATA::SetString(std::string_view key, std::string_view val) {
  Store(key, val);
}

std::string DATA::GetString(std::string_view key) {
  return Read<std::string>(key, "null", "text",
                           [](std::string_view text) { return std::optional<std::string>(text); });
}

void DATA::SetInt(std::string_view key, int32_t val) {
  Store(key, FormatSaveInt(val));
}

int32_t DATA::GetInt(std::string_view key) {
  return Read<int32_t>(key, 0, "an integer", ParseSaveInt);
}

void DATA::SetFloat(std::string_view key, float val) {
  Store(key, FormatSaveFloat(val, device::DecimalSeparator()));
}

float DATA::GetFloat(std::string_view key) {
  return Read<float>(key, 0.0f, "a number", [](std::string_view text) { return ParseSaveFloat(text); });
}

void DATA::SetBool(std::string_view key, bool val) {
  Store(key, FormatSaveBool(val));
}

bool DATA::GetBool(std::string_view key) {
  return Read<bool>(key, false, "True or False", ParseSaveBool);
}

void DATA::SetColor(std::string_view key, Color color) {
  SetFloat(Suffixed(key, 'R'), color.r);
  SetFloat(Suffixed(key, 'G'), color.g);
  SetFloat(Suffixed(key, 'B'), color.b);
  SetFloat(Suffixed(key, 'A'), color.a);
}

Color DATA::GetColor(std::string_view key) {
  return Color(GetFloat(Suffixed(key, 'R')), GetFloat(Suffixed(key, 'G')), GetFloat(Suffixed(key, 'B')),
               GetFloat(Suffixed(key, 'A')));
}

void DATA::SetVector3(std::string_view key, Vector3 vector3) {
  SetFloat(Suffixed(key, 'X'), vector3.x);
  SetFloat(Suffixed(key, 'Y'), vector3.y);
  SetFloat(Suffixed(key, 'Z'), vector3.z);
}

Vector3 DATA::GetVector3(std::string_view key) {
  return Vector3(GetFloat(Suffixed(key, 'X')), GetFloat(Suffixed(key, 'Y')), GetFloat(Suffixed(key, 'Z')));
}

std::string DATA::Car_Selected() {
  return FormatSaveInt(GetInt("CAR_Selected"));
}

std::string DATA::en(std::string_view inputData) {
  return Cipher().Encrypt(inputData);
}

std::string DATA::de(std::string_view inputData) {
  const char* problem = nullptr;
  std::optional<std::string_view> plain = Cipher().Decrypt(inputData, problem);
  if (!plain) throw SaveDataError("cannot decrypt " + Quoted(inputData) + ": " + problem);
  return std::string(*plain);
}

std::string DATA::FUAD() {
  if (Application::platform() != RuntimePlatform::kAndroid)
    return Application::isDevelopmentBuild() ? "EditorMode" : "ABC123ABC";
  // A phone without the setting still gets a stable identifier: the digest of the empty text.
  const std::string androidId = device::SecureSetting("android_id").value_or("");
  std::string hex = crypto::ToHex(crypto::Md5(androidId));
  if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
  return hex;
}

}  // namespace velorand::game
