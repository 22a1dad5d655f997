/*
 * Runs the game once as a child process through a scripted tour, then judges it by what it leaves
 * behind: the exit status and log, the preference database, and the pictures folder. The log and
 * the stored outfit are checked with or without a display. The pictures are checked last, because
 * a run without a window ends there as skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/shell/data.h"
#include "platform/prefs/preference_store.h"
#include "support/process.h"

namespace velorand {
namespace {

using game::DATA;

std::vector<std::string> PicturesIn(const std::filesystem::path& folder) {
  // A missing folder sets the error code and gives an empty list instead of throwing, which the
  // headless case relies on. Directory order is unspecified, so the names are sorted before the
  // test indexes them.
  std::vector<std::string> names;
  std::error_code error;
  for (auto& e : std::filesystem::directory_iterator(folder, error))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The media tour takes a screenshot and a selfie and dresses the character; the store keeps the
// outfit, and a windowed run leaves both pictures in the pictures folder it was pointed at.
TEST(MediaTourTest, TheOutfitIsStoredAndTheScreenshotAndSelfieAreInThePicturesFolder) {
  const bool window = std::getenv("DISPLAY") != nullptr;
  testing::TempDir data, pictures, music;
  // These assignments prefix the shell command, so they apply to the child process alone; the
  // trailing space separates them from the binary's path.
  const std::string env = "VELORAND_PICTURES_DIR=" + pictures.path().string() +
                          " VELORAND_MUSIC_DIR=" + music.path().string() + " ";
  auto r = testing::RunShell(env + testing::VelorandBinary() + (window ? " --fixed-frames" : " --headless") +
                             " --scene City_v2 --seed 1 --seconds 31 --print-scene --script " +
                             std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/media.tour --data-dir " +
                             data.path().string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("no visible interface object"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("scene=City_v2"), std::string::npos) << "back in the city" << r.output;

  prefs::PreferenceStore store(data.path() / "prefs.sqlite3", prefs::OpenMode::kReadOnly);
  EXPECT_EQ(DATA::GetInt("Player_Hat"), 3);
  EXPECT_EQ(DATA::GetInt("Player_Mask"), 5);
  Color shirt = DATA::GetColor("Player_TopColor");
  EXPECT_GT(shirt.r, 0.7f);
  EXPECT_LT(shirt.g, 0.2f);
  EXPECT_LT(shirt.b, 0.2f);
  EXPECT_EQ(DATA::GetColor("Player_PantColor"), Color{}) << "only the shirt was chosen";

  std::vector<std::string> saved = PicturesIn(pictures.path() / "Velorand");
  if (!window) {
    EXPECT_TRUE(saved.empty()) << "headless, nothing is drawn to take";
    GTEST_SKIP() << "no display: the pictures need a window (scripts/test starts one)";
  }
  // Fatal on a mismatch, since the next lines index both entries. Sorting puts the K name before
  // the V name.
  ASSERT_EQ(saved.size(), 2u) << r.output;
  EXPECT_EQ(saved[0].rfind("Korvanta_", 0), 0u) << saved[0];
  EXPECT_EQ(saved[1].rfind("Velorand_", 0), 0u) << saved[1];
  for (const auto& name : saved) {
    EXPECT_EQ(std::filesystem::path(name).extension(), ".png");
    EXPECT_GT(std::filesystem::file_size(pictures.path() / "Velorand" / name), 10000u) << name;
  }
}

}  // namespace
}  // namespace velorand
