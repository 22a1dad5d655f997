// The data folder as the outside world can leave it: read-only, or in use by another game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/data_folder_lock.h"
#include "support/process.h"

namespace velorand {
namespace {

using testing::RunVelorand;
using testing::TempDir;

TEST(DataFolderTest, ReadOnlyFolderStillShowsTheProgressAndSaysItCannotBeSaved) {
  TempDir data;
  const std::string dir = data.path().string();
  ASSERT_EQ(RunVelorand("--data-dir " + dir + " prefs set Bank int 4200").status, 0);
  const auto file = data.path() / "prefs.sqlite3";
  const auto sizeBefore = std::filesystem::file_size(file);
  // A folder the game may read but not write. Root writes anywhere, so as root the game runs as
  // "nobody", for whom the folder is read-only.
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  const std::string as = geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
  auto run = [&](const std::string& args) {
    return testing::RunShell(as + testing::VelorandBinary() + " --data-dir " + dir + " " + args);
  };

  auto get = run("prefs get Bank int");
  EXPECT_EQ(get.status, 0) << get.output;
  EXPECT_EQ(get.output, "4200\n");
  EXPECT_NE(run("prefs list").output.find("data\tBank\t4200"), std::string::npos);

  auto game = run("--headless --seconds 1 --print-scene");
  EXPECT_EQ(game.status, 0) << game.output;
  EXPECT_NE(game.output.find("toast: پوشه‌ی داده‌ها فقط‌خواندنی است"),
            std::string::npos)
      << game.output;
  EXPECT_NE(game.output.find("the saved progress is read"), std::string::npos) << game.output;
  EXPECT_NE(game.output.find("scene=Intro"), std::string::npos) << game.output;
  chmod(dir.c_str(), 0755);
  EXPECT_EQ(std::filesystem::file_size(file), sizeBefore);
  EXPECT_EQ(RunVelorand("--data-dir " + dir + " prefs get Bank int").output, "4200\n");
}

TEST(DataFolderTest, ASaveThePlayerMayNotWriteOrReadStaysInPlaceAndTheNoticeShows) {
  struct Case {
    const char* what;
    mode_t mode;  // of the save, which belongs to another user (root) when the game runs as nobody
    bool readable;
  };
  const Case cases[] = {
      {"read-only", 0444, true},
      {"another owner's", 0644, true},
      {"unreadable", 0000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    const std::string dir = data.path().string();
    ASSERT_EQ(RunVelorand("--data-dir " + dir + " prefs set Bank int 30000").status, 0);
    const auto file = data.path() / "prefs.sqlite3";
    const auto sizeBefore = std::filesystem::file_size(file);
    // The folder is the player's to write: the game could move the file aside, and must not.
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    const std::string as = geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
    auto game =
        testing::RunShell(as + testing::VelorandBinary() + " --headless --seconds 6 --data-dir " + dir);
    EXPECT_EQ(game.status, 0) << game.output;
    EXPECT_NE(
        game.output.find("notice: ذخیره‌سازی ممکن نیست: پیشرفت بازی ذخیره "
                         "نمی‌شود"),
        std::string::npos)
        << game.output;
    EXPECT_EQ(game.output.find("moved it to"), std::string::npos) << game.output;
    if (c.readable) {
      EXPECT_NE(game.output.find("the saved progress is read"), std::string::npos) << game.output;
    }
    chmod(file.c_str(), 0644);
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
      EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
    EXPECT_EQ(std::filesystem::file_size(file), sizeBefore);
    EXPECT_EQ(RunVelorand("--data-dir " + dir + " prefs get Bank int").output, "30000\n");
  }
}

TEST(DataFolderTest, SecondGameOnTheSameFolderIsToldItIsInUse) {
  TempDir data;
  {
    app::DataFolderLock first(data.path());  // what a running game holds
    ASSERT_EQ(first.state(), app::DataFolderLock::State::kHeld);
    EXPECT_EQ(app::DataFolderLock(data.path()).state(), app::DataFolderLock::State::kInUse);
    auto second = RunVelorand("--headless --seconds 1 --data-dir " + data.path().string());
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("is in use by another running game"), std::string::npos) << second.output;
    // Looking at the save while a game runs is fine.
    EXPECT_EQ(RunVelorand("--data-dir " + data.path().string() + " prefs list").status, 0);
  }
  EXPECT_EQ(RunVelorand("--headless --seconds 1 --data-dir " + data.path().string()).status, 0)
      << "free again once the first game has gone";
}

}  // namespace
}  // namespace velorand
