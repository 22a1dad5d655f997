/*
 * Checks the encrypted save: how values become text, how text and key names are encrypted, and
 * what reads return when an entry is absent or damaged. Typed setters format a value and store its
 * encrypted text under an encrypted name; getters go the other way and fall back to a default.
 * Tests work through DATA, or write to the store directly to plant entries that DATA would not
 * produce. Number format, platform, development flag and settings provider are process-wide, so
 * the fixture puts them back after a test.
 */
#include "game/shell/data.h"

#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <limits>

#include "game/shell/save_value_text.h"
#include "platform/core/log.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/md5.h"
#include "platform/crypto/triple_des.h"
#include "platform/device/number_format.h"
#include "platform/device/secure_settings.h"
#include "platform/engine/application.h"
#include "platform/prefs/preference_store.h"

namespace velorand::game {
namespace {

// The recorded cipher texts further down hold for this pass phrase alone.
constexpr std::string_view kDefaultPassPhrase = "KPM40263+=-~;:,.?[]";

// The shortest text that reads back as exactly this float.
std::string Show(float f) {
  char text[32];
  // to_chars writes no terminating zero, so the string's length comes from the end pointer it
  // returns.
  return std::string(text, std::to_chars(text, text + sizeof text, f).ptr);
}
std::string Show(Color c) {
  return Show(c.r) + " " + Show(c.g) + " " + Show(c.b) + " " + Show(c.a);
}
std::string Show(Vector3 v) {
  return Show(v.x) + " " + Show(v.y) + " " + Show(v.z);
}

class DataTest : public ::testing::Test {
 protected:
  DataTest() { device::SetNumberFormat(device::NumberFormat::kDefault); }
  ~DataTest() override {
    device::SetNumberFormat(device::NumberFormat::kDefault);
    device::SetSecureSettingsProvider({});
    Application::SetPlatform(RuntimePlatform::kDesktop);
    Application::SetDevelopmentBuild(false);
  }
  // The plain text behind a key's entry.
  std::string StoredText(std::string_view key) { return DATA::de(store.GetString(DATA::en(key))); }

  prefs::PreferenceStore store;
};

TEST_F(DataTest, EdgeCases) {
  // The arrange step writes entries, observe turns what is read into one text, and that is
  // compared with expected, so a single row can cover several reads.
  struct Case {
    const char* edgeCase;
    std::function<void()> arrange;
    std::function<std::string()> observe;
    std::string expected;
  };
  auto none = [] {};
  const Case cases[] = {
      {"an absent text is \"null\", not empty", none, [] { return DATA::GetString("Nothing"); }, "null"},
      {"absent keys give the typed defaults", none,
       [] {
         // The ten values are the integer, float and boolean defaults, then four colour channels
         // and three vector parts.
         return Show(static_cast<float>(DATA::GetInt("N"))) + " " + Show(DATA::GetFloat("N")) + " " +
                FormatSaveBool(DATA::GetBool("N")) + " " + Show(DATA::GetColor("N")) + " " +
                Show(DATA::GetVector3("N"));
       },
       "0 0 False 0 0 0 0 0 0 0"},
      {"a fresh install selects car 0 and per-car keys name it", none,
       [] {
         return FormatSaveInt(DATA::GetInt("CAR_Selected")) + " " + DATA::CAR + DATA::Car_Selected() +
                DATA::Option_Ring;
       },
       "0 CAR_0_Ring"},
      {"car 12's rim, its rim 1 and car 1's ownership do not collide",
       [] {
         // The names come out as CAR_12_Ring, CAR_12_Ring1 and CAR_1. The reads of CAR_12 and
         // CAR_1_Ring must find nothing, and as reading adds no entry the store still holds three.
         DATA::SetInt(DATA::CAR + "12" + DATA::Option_Ring, 4);
         DATA::SetBool(DATA::CAR + "12" + DATA::Option_Ring + "1", true);
         DATA::SetBool(DATA::CAR + "1", true);
       },
       [] {
         return FormatSaveInt(DATA::GetInt("CAR_12_Ring")) + " " +
                FormatSaveBool(DATA::GetBool("CAR_12_Ring1")) + " " + FormatSaveBool(DATA::GetBool("CAR_1")) +
                " " + FormatSaveBool(DATA::GetBool("CAR_12")) + " " +
                FormatSaveInt(DATA::GetInt("CAR_1_Ring")) + " " +
                std::to_string(prefs::PreferenceStore::Current().size());
       },
       "4 True True False 0 3"},
      {"a colour whose A entry is gone reads alpha 0",
       [] {
         DATA::SetColor("CAR_0_BodyColor", Color(0.25f, 0.5f, 0.75f, 1));
         // A colour is kept as one entry per channel, so losing one affects that channel alone.
         // Deleting needs the encrypted name.
         prefs::PlayerPrefs::DeleteKey(DATA::en("CAR_0_BodyColorA"));
       },
       [] { return Show(DATA::GetColor("CAR_0_BodyColor")); }, "0.25 0.5 0.75 0"},
      {"0.1 is stored as 0.1 and reads back as the nearest float", [] { DATA::SetFloat("F", 0.1f); },
       [] {
         return DATA::de(prefs::PlayerPrefs::GetString(DATA::en("F"))) + " " + Show(DATA::GetFloat("F"));
       },
       "0.1 0.1"},
      {"one third keeps 7 digits", [] { DATA::SetFloat("F", 1.0f / 3.0f); },
       [] {
         // Seven digits do not bring back exactly the same float: one third itself would show as
         // 0.33333334, so what is read is a close neighbour.
         return DATA::de(prefs::PlayerPrefs::GetString(DATA::en("F"))) + " " + Show(DATA::GetFloat("F"));
       },
       "0.3333333 0.3333333"},
      {"1e-5 takes the exponent form", [] { DATA::SetFloat("F", 1e-5f); },
       [] {
         return DATA::de(prefs::PlayerPrefs::GetString(DATA::en("F"))) + " " + Show(DATA::GetFloat("F"));
       },
       "1E-05 1e-05"},
      {"a Persian number format writes 0/5 and reads it as 0.5",
       [] {
         // The format stays Persian during the read as well, so the slash has to be understood on
         // both sides.
         device::SetNumberFormat(device::NumberFormat::kPersian);
         DATA::SetFloat("F", 0.5f);
       },
       [] {
         return DATA::de(prefs::PlayerPrefs::GetString(DATA::en("F"))) + " " + Show(DATA::GetFloat("F"));
       },
       "0/5 0.5"},
      {"SetBool stores True; TRUE and true with blanks read as True",
       [] {
         DATA::SetBool("B", true);
         // Store() takes the plain text as given, which lets spellings that SetBool never writes
         // reach the reader.
         DATA::Store("B1", "TRUE");
         DATA::Store("B2", " \ttrue \n");
         DATA::Store("B3", "fAlSe");
       },
       [] {
         return DATA::Load("B") + " " + FormatSaveBool(DATA::GetBool("B1")) + " " +
                FormatSaveBool(DATA::GetBool("B2")) + " " + FormatSaveBool(DATA::GetBool("B3"));
       },
       "True True True False"},
      {"integers read back with blanks around them", [] { DATA::Store("I", " -250\r\n"); },
       [] { return FormatSaveInt(DATA::GetInt("I")); }, "-250"},
      {"the same key encrypts to the same name",
       [] {
         // Writing twice must replace the entry. If encryption varied from call to call, the
         // second write would add another.
         DATA::SetInt("Bank", 1);
         DATA::SetInt("Bank", 2);
       },
       [] {
         return std::to_string(DATA::en("Bank") == DATA::en("Bank")) + " " +
                std::to_string(prefs::PreferenceStore::Current().size());
       },
       "1 1"},
      {"\"\" encrypts to a 12-character name", none, [] { return std::to_string(DATA::en("").size()); },
       "12"},
      {"FUAD off Android outside development", none, [] { return DATA::FUAD(); }, "ABC123ABC"},
  };
  for (const Case& c : cases) {
    // While it lives, this store takes the place of the fixture's, so entries counted in one case
    // do not include those of another.
    prefs::PreferenceStore fresh;
    device::SetNumberFormat(device::NumberFormat::kDefault);
    c.arrange();
    EXPECT_EQ(c.observe(), c.expected) << c.edgeCase;
  }
}

// Plain digits are used from 0.0001 up to 9999999, the exponent form outside that. 12345678 has
// eight digits, so it is rounded to 1.234568E+07.
TEST_F(DataTest, FloatTextsUseSevenDigitsAndTheExponentFormOutsideTheirRange) {
  const std::pair<float, std::string_view> cases[] = {
      {0.3f, "0.3"},
      {500, "500"},
      {2, "2"},
      {0.7345679f, "0.7345679"},
      {-250.5f, "-250.5"},
      {123456.7f, "123456.7"},
      {0.0001f, "0.0001"},
      {9.999999e-5f, "9.999999E-05"},
      {9999999, "9999999"},
      {10000000, "1E+07"},
      {12345678, "1.234568E+07"},
      {3e38f, "3E+38"},
      {0, "0"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (auto& [value, text] : cases) {
    EXPECT_EQ(FormatSaveFloat(value, '.'), text);
    std::optional<float> back = ParseSaveFloat(text);
    ASSERT_TRUE(back) << text;
    if (!std::isnan(value)) {
      // Texts are compared, not floats, because rounding to seven digits can change the value:
      // 12345678 comes back as 12345680.
      EXPECT_EQ(FormatSaveFloat(*back, '.'), text);
    }
  }
  // 1E+39 is above the largest float and must be refused, not turned into infinity.
  for (std::string_view bad : {"", "-", ".", "1,5", "1.2.3", "1E", "1e+", "0x10", "inf", "1E+39", "five"})
    EXPECT_FALSE(ParseSaveFloat(bad)) << '"' << bad << '"';
  // The two long numbers lie one step outside the 32-bit range on either side; the lowest value
  // itself is accepted below.
  for (std::string_view bad : {"", "+", "1.0", "2147483648", "-2147483649", "1 2", "True"})
    EXPECT_FALSE(ParseSaveInt(bad)) << '"' << bad << '"';
  EXPECT_EQ(ParseSaveInt("-2147483648"), std::numeric_limits<int32_t>::min());
}

TEST_F(DataTest, StoredEncodingMatchesTheCommandLineCipher) {
  // Builds may use their own pass phrase, and the texts below would then not match.
  if (DATA::keypad != kDefaultPassPhrase) GTEST_SKIP() << "built with another pass phrase";
  // openssl enc -des-ede -K $(md5 of the pass phrase) -nosalt -base64
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "kKd7RK8hAm4="},
      {"Bank", "HZ27O513lT0="},
      {"CAR_Selected", "PqCLSNhL59a21/1+f+6ZhQ=="},
      {"12345678", "Qi6Z1kG55dqQp3tEryECbg=="},
      {"\u0627\u064A\u0646", "AIG7Zq1nqrQ="},
  };
  // Padding is always added: the eight bytes of "12345678" fill a block, so a second one follows,
  // and 16 bytes make 24 Base64 characters.
  for (auto& [plain, stored] : cases) {
    EXPECT_EQ(DATA::en(plain), stored);
    EXPECT_EQ(DATA::de(stored), plain);
  }
  // Name and value go through the same cipher, so the entry is found under the recorded name for
  // Bank.
  DATA::SetInt("Bank", 15);
  EXPECT_EQ(store.GetString("HZ27O513lT0="), "jvTJrwah8Ro=");  // en("15")
}

TEST_F(DataTest, EveryAccessorRoundTrips) {
  DATA::SetString("s", DATA::YouWantThis);
  DATA::SetString("empty", "");
  DATA::SetString("nullText", "null");
  DATA::SetInt("min", std::numeric_limits<int32_t>::min());
  DATA::SetInt("max", std::numeric_limits<int32_t>::max());
  DATA::SetFloat("f", -1234.5f);
  DATA::SetBool("no", false);
  DATA::SetColor("c", Color(0.1f, 0.2f, 0.3f, 0.4f));
  DATA::SetVector3("v", Vector3(-1.5f, 0, 250));
  EXPECT_EQ(DATA::GetString("s"), DATA::YouWantThis);
  // A stored empty text stays distinct from an absent one, which reads as "null".
  EXPECT_EQ(DATA::GetString("empty"), "");
  EXPECT_TRUE(DATA::Exist("empty"));
  // This result looks just like an absent key; Exist() is what tells the two apart.
  EXPECT_EQ(DATA::GetString("nullText"), "null");
  EXPECT_EQ(DATA::GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(DATA::GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(DATA::GetFloat("f"), -1234.5f);
  EXPECT_FALSE(DATA::GetBool("no"));
  EXPECT_TRUE(DATA::Exist("no"));
  EXPECT_EQ(DATA::GetColor("c"), Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(Show(DATA::GetVector3("v")), "-1.5 0 250");
  // Three texts, two integers, a float and a boolean make seven; four for the colour and three for
  // the vector bring it to 14.
  EXPECT_EQ(store.size(), 14u);  // a colour is four entries, a vector three
  EXPECT_THROW(DATA::SetString("bad", "\xff"), std::invalid_argument);
  // The text is refused before anything is written, so no partial entry is left.
  EXPECT_FALSE(DATA::Exist("bad"));
}

TEST_F(DataTest, ABadEntryReadsAsTheDefaultLoggedOnceAndStaysAsItIs) {
  // Uses the same key as the save, so the entry made with it decrypts and fails only at the UTF-8
  // check.
  crypto::TripleDes cipher(crypto::Md5(DATA::keypad));
  std::string bytes;
  // Eight characters fill the first block exactly and push the padding into the second. Keeping
  // the first eight bytes leaves a whole block that decrypts to text with no padding at its end.
  crypto::Base64Decode(DATA::en("ABCDEFGH"), bytes);
  const std::string badPadding = crypto::Base64Encode(bytes.substr(0, 8));  // the block without its padding
  const std::string notUtf8 = crypto::Base64Encode(cipher.Encrypt("\xff\xfe"));

  std::vector<std::string> errors;
  log::SetConsole(false);
  // The callback captures nothing and receives the address of errors as its last argument, so the
  // list must outlive the sink.
  const int sink = log::AddSink(
      [](log::Level level, std::string_view line, void* out) {
        if (level == log::Level::kError) static_cast<std::vector<std::string>*>(out)->emplace_back(line);
      },
      &errors);
  // Each read gives its type's default: 0, 0, False, "null".
  const std::tuple<const char*, std::string, std::function<std::string()>> cases[] = {
      {"not Base64", "not base64!", [] { return FormatSaveInt(DATA::GetInt("Bad")); }},
      {"not whole blocks", "QUJDREU=", [] { return FormatSaveInt(DATA::GetInt("Bad")); }},
      {"bad padding", badPadding, [] { return DATA::GetString("Bad"); }},
      {"not UTF-8", notUtf8, [] { return DATA::GetString("Bad"); }},
      {"True as an integer", DATA::en("True"), [] { return FormatSaveInt(DATA::GetInt("Bad")); }},
      {"text as a float", DATA::en("abc"), [] { return Show(DATA::GetFloat("Bad")); }},
      {"1 as a boolean", DATA::en("1"), [] { return FormatSaveBool(DATA::GetBool("Bad")); }},
      {"a grouped integer", DATA::en("1,000"), [] { return FormatSaveInt(DATA::GetInt("Bad")); }},
  };
  // Matched to the cases by position, so a new case needs its default added at the same place.
  const std::string defaults[] = {"0", "0", "null", "null", "0", "0", "False", "0"};
  DATA::SetInt("Good", 7);
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto& [what, raw, read] = cases[i];
    DATA::SetString("Bad", "x");  // the game writes the key: a later damage is reported anew
    // Goes straight to the store, past the encryption, so the raw text stays exactly as given.
    store.SetString(DATA::en("Bad"), raw);
    errors.clear();
    EXPECT_EQ(read(), defaults[i]) << what;
    // The second read must return the same default without adding another log line.
    EXPECT_EQ(read(), defaults[i]) << what;
    ASSERT_EQ(errors.size(), 1u) << what << ": logged once however often it is read";
    EXPECT_NE(errors[0].find("\"Bad\""), std::string::npos) << what << ": " << errors[0];
    EXPECT_EQ(store.GetString(DATA::en("Bad")), raw) << what << ": the entry is left as it is";
    EXPECT_EQ(DATA::GetInt("Good"), 7) << what;
    // The first four entries cannot be turned into text at all. The others decrypt properly and
    // fail only when read as a type, so Load() has no reason to throw for them.
    if (i < 4) {
      EXPECT_THROW(DATA::Load("Bad"), SaveDataError) << what << ": Load, for tools, stays strict";
    }
  }
  store.SetInt(DATA::en("Bad"), 5);  // a number entry under an encrypted name
  EXPECT_EQ(DATA::GetString("Bad"), "null");
  EXPECT_THROW(DATA::Load("Absent"), SaveDataError);
  // Removed while errors still exists, since the sink writes to it.
  log::RemoveSink(sink);
  log::SetConsole(true);
}

TEST_F(DataTest, FuadDependsOnThePlatform) {
  struct Case {
    RuntimePlatform platform;
    bool development;
    std::optional<std::string> androidId;
    std::string expected;
  };
  // The development flag matters on the desktop alone; on Android the result is 32 hexadecimal
  // digits even when no device ID is available.
  const Case cases[] = {
      {RuntimePlatform::kDesktop, false, std::nullopt, "ABC123ABC"},
      {RuntimePlatform::kDesktop, true, "9774d56d682e549c", "EditorMode"},
      {RuntimePlatform::kAndroid, true, "9774d56d682e549c", "cf95dc53f383f9a836fd749f3ef439cd"},
      {RuntimePlatform::kAndroid, false, std::nullopt, "d41d8cd98f00b204e9800998ecf8427e"},
  };
  for (const Case& c : cases) {
    Application::SetPlatform(c.platform);
    Application::SetDevelopmentBuild(c.development);
    // The provider refers to this pass's case, so it is replaced on the next pass and finally
    // cleared by the fixture's destructor.
    device::SetSecureSettingsProvider(
        [&c](std::string_view name) { return name == "android_id" ? c.androidId : std::nullopt; });
    EXPECT_EQ(DATA::FUAD(), c.expected);
  }
}

}  // namespace
}  // namespace velorand::game
