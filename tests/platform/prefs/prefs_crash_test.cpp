// A game killed at any moment keeps every frame it finished: a child process plays frames that each
// change a few entries and a bulk of two hundred, reports each frame number once the frame has ended,
// and is killed with SIGKILL, a hundred times in a row on the same save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "platform/core/log.h"
#include "platform/prefs/prefs_system.h"
#include "support/process.h"

namespace velorand::prefs {
namespace {

constexpr int kSlots = 10;
constexpr int kBulk = 200;  // entries every frame rewrites, so that commits are big transactions
constexpr int kRounds = 100;

std::string Bulk(int i) {
  return "bulk" + std::to_string(i);
}

std::string Slot(int frame) {
  return "slot" + std::to_string(frame % kSlots);
}

// Runs in the child until it is killed: frame n sets "frame" to n, slot n % 10 to "n" and "half" to
// n / 2, continuing from whatever the store holds.
[[noreturn]] void PlayFrames(const std::filesystem::path& dataDir, int reportFd) {
  log::SetConsole(false);
  World world;
  OpenForGame(world, dataDir);
  for (int frame = PlayerPrefs::GetInt("frame") + 1;; ++frame) {
    PlayerPrefs::SetInt("frame", frame);
    PlayerPrefs::SetString(Slot(frame), std::to_string(frame));
    PlayerPrefs::SetFloat("half", static_cast<float>(frame) / 2);
    for (int i = 0; i < kBulk; ++i)
      PlayerPrefs::SetInt(Bulk(i), frame);
    world.Tick(1.0f / 60.0f);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(1);
  }
}

TEST(PrefsCrashTest, AKilledWriterKeepsEveryFrameItReportedAndNoPartOfAnother) {
  testing::TempDir dir;
  std::mt19937 random(7);
  int reported = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      PlayFrames(dir.path(), fds[1]);
    }
    close(fds[1]);
    // Let it finish a random number of frames, then kill it at a random moment of the next ones.
    const int frames = std::uniform_int_distribution(5, 60)(random);
    int frame = 0;
    for (int seen = 0; seen < frames && read(fds[0], &frame, sizeof frame) == sizeof frame; ++seen)
      reported = frame;
    usleep(std::uniform_int_distribution(0, 3000)(random));
    kill(child, SIGKILL);
    while (read(fds[0], &frame, sizeof frame) == sizeof frame)  // reports sent before the kill
      reported = frame;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    PreferenceStore store(dir.path() / kPrefsFileName);
    ASSERT_TRUE(store.movedAsideTo().empty()) << "the file was left broken";
    const int stored = store.GetInt("frame");
    ASSERT_GE(stored, reported);
    // Each frame is all there or not at all.
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(stored) / 2);
    for (int f = std::max(1, stored - kSlots + 1); f <= stored; ++f)
      ASSERT_EQ(store.GetString(Slot(f)), std::to_string(f));
    for (int i = 0; i < kBulk; ++i)
      ASSERT_EQ(store.GetInt(Bulk(i)), stored) << Bulk(i);
  }
  EXPECT_GT(reported, 0);
}

}  // namespace
}  // namespace velorand::prefs
