/*
 * Drives the prefs subcommand as a user would from a shell and checks its output, its exit status
 * and the database file. Every call is a separate process on the fixture's temporary folder, so a
 * value read back has gone through the disk. Between them the tests cover values that round-trip,
 * input that is refused, and a save that is missing or unreadable.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/process.h"

namespace velorand {
namespace {

using testing::RunVelorand;
using testing::TempDir;

class PrefsCommandTest : public ::testing::Test {
 protected:
  testing::ProcessResult Prefs(const std::string& args) {
    return RunVelorand("--data-dir " + data.path().string() + " prefs " + args);
  }
  TempDir data;
};

TEST_F(PrefsCommandTest, SetValuesReadBackThroughGetListAndRaw) {
  // Each pair holds the arguments after "set" and the text "get" should print. The inner quotes
  // are for the shell: they keep spaces inside one argument, so ' -3 ' arrives padded and must
  // still read as -3.
  const std::pair<std::string, std::string> writes[] = {
      {"Bank int 1500", "1500"},
      {"CAR_Selected int ' -3 '", "-3"},
      {"MenuVol float 0.1", "0.1"},
      {"EffectVol float 1e-5", "1E-05"},
      {"IsNight bool TRUE", "True"},
      {"Player_Hat string 'کلاه قرمز'", "کلاه قرمز"},
      {"CAR_0_BodyColor color 0.25 0.5 0.75 1", "0.25 0.5 0.75 1"},
      {"Spot vector3 '1.5 -2 300'", "1.5 -2 300"},
  };
  for (auto& [args, shown] : writes) {
    auto set = Prefs("set " + args);
    ASSERT_EQ(set.status, 0) << args << "\n" << set.output;
    const std::string key = args.substr(0, args.find(' '));
    // For "Bank int 1500" the key is 4 long and the second space is at 8, so the type is the 8 - 4
    // - 1 = 3 characters from index 5, "int".
    const std::string type = args.substr(key.size() + 1, args.find(' ', key.size() + 1) - key.size() - 1);
    auto get = Prefs("get " + key + " " + type);
    EXPECT_EQ(get.status, 0) << get.output;
    EXPECT_EQ(get.output, shown + "\n") << args;
  }
  // A key that was never set is no error: a string reads as null and a color as four zeros.
  EXPECT_EQ(Prefs("get Nothing string").output, "null\n");
  EXPECT_EQ(Prefs("get Nothing color").output, "0 0 0 0\n");

  auto list = Prefs("list");
  EXPECT_EQ(list.status, 0);
  for (const char* line : {"data\tBank\t1500\n", "data\tCAR_0_BodyColorA\t1\n", "data\tMenuVol\t0.1\n",
                           "data\tPlayer_Hat\tکلاه قرمز\n", "data\tSpotZ\t300\n"})
    EXPECT_NE(list.output.find(line), std::string::npos) << line << list.output;

  // Names and values as stored: en("Bank") and en("1500").
  auto raw = Prefs("raw");
  EXPECT_EQ(raw.status, 0);
  // Six single values take a row each, the color four and the vector three: 6 + 4 + 3 = 13.
  EXPECT_EQ(std::count(raw.output.begin(), raw.output.end(), '\n'), 13);
  EXPECT_EQ(raw.output.find("Bank"), std::string::npos);
}

TEST_F(PrefsCommandTest, BadInputExitsWithStatusTwoAndWritesNothing) {
  // One value is stored first so that the final comparison would show a changed row as well as an
  // added one.
  ASSERT_EQ(Prefs("set Bank int 10").status, 0);
  const std::string before = Prefs("raw").output;
  // 2147483648 is one above the largest 32-bit integer. In the last case the shell's printf
  // produces the byte 0xFF, which never occurs in UTF-8.
  const std::pair<std::string, std::string> cases[] = {
      {"", "needs a command"},
      {"frobnicate", "unknown prefs command"},
      {"list extra", "usage"},
      {"get Bank", "usage"},
      {"get Bank money", "unknown type"},
      {"set Bank int", "usage"},
      {"set Bank int abc", "not a 32-bit integer"},
      {"set Bank int 2147483648", "not a 32-bit integer"},
      {"set Bank int 1 2", "exactly one value"},
      {"set MenuVol float nan", "not a finite number"},
      {"set IsNight bool yes", "not true or false"},
      {"set CAR_0_BodyColor color 1 1 1", "needs 4 numbers"},
      {"set Spot vector3 1 x 3", "not a finite number"},
      {"set Name string \"$(printf '\\377')\"", "not UTF-8"},
  };
  for (auto& [args, message] : cases) {
    auto r = Prefs(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
    // A single newline means the error is one line, with no usage text trailing after it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << "\n" << r.output;
  }
  EXPECT_EQ(Prefs("raw").output, before);
}

TEST_F(PrefsCommandTest, ReadingNeverCreatesOrMovesTheSave) {
  EXPECT_EQ(Prefs("list").output, "");
  EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite3"));

  // The temporary stream closes at the end of this statement, so all 4096 bytes are on disk before
  // the next process opens the file. They lack the SQLite header, so the file cannot be read as a
  // database.
  std::ofstream(data.path() / "prefs.sqlite3") << std::string(4096, 'x');
  auto list = Prefs("list");
  EXPECT_EQ(list.status, 1);
  EXPECT_NE(list.output.find("cannot read the save"), std::string::npos) << list.output;
  // The unchanged size shows that the failed read left the file in place.
  EXPECT_EQ(std::filesystem::file_size(data.path() / "prefs.sqlite3"), 4096u);

  // Writing starts afresh, keeping the broken file beside the new one.
  EXPECT_EQ(Prefs("set Bank int 5").status, 0);
  EXPECT_EQ(Prefs("get Bank int").output, "5\n");
  int broken = 0;
  for (auto& entry : std::filesystem::directory_iterator(data.path()))
    broken += entry.path().filename().string().starts_with("prefs.sqlite3.broken-");
  EXPECT_EQ(broken, 1);
}

}  // namespace
}  // namespace velorand
