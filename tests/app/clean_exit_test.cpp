// The game stops the way a player expects from outside: a stop signal saves and exits cleanly, and a
// command line that is refused leaves nothing behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace velorand {
namespace {

using testing::RunVelorand;
using testing::TempDir;

// The game started in the background, its output read as it comes.
class RunningGame {
 public:
  explicit RunningGame(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      close(fds[0]);
      close(fds[1]);
      std::vector<char*> argv;
      const std::string binary = testing::VelorandBinary();
      argv.push_back(const_cast<char*>(binary.c_str()));
      for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~RunningGame() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  // Reads the output until it holds `text`; false after `seconds` without it or once the game ended.
  bool WaitFor(const std::string& text, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (output_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end || !ReadSome(100)) return false;
    }
    return true;
  }
  void Signal(int signal) { kill(pid_, signal); }
  // The exit status, or -1 when the game did not exit by itself (a signal killed it).
  int Wait() {
    while (ReadSome(1000)) {
    }
    int raw = 0;
    waitpid(pid_, &raw, 0);
    reaped_ = true;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  const std::string& output() const { return output_; }
  bool started() const { return pid_ > 0 && out_ >= 0; }

 private:
  bool ReadSome(int millis) {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, millis) <= 0) return true;  // nothing yet
    char buffer[4096];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;  // the game closed its output: it has ended
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  std::string output_;
};

TEST(CleanExitTest, StopSignalsSaveAndExitWithStatusZero) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir data;
    const std::string dir = data.path().string();
    // The loading screen writes its launch value 500 here when the game starts.
    ASSERT_EQ(RunVelorand("--data-dir " + dir + " prefs set CameraFar float 150").status, 0);
    RunningGame game({"--headless", "--seed", "1", "--data-dir", dir});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitFor("Scene \"City_v2\" loaded", 120)) << game.output();
    game.Signal(signal);
    EXPECT_EQ(game.Wait(), 0) << game.output();
    EXPECT_NE(game.output().find(signal == SIGTERM ? "Stopping on SIGTERM" : "Stopping on SIGINT"),
              std::string::npos)
        << game.output();
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite3-wal"))
        << "the store was closed, not abandoned";
    EXPECT_EQ(RunVelorand("--data-dir " + dir + " prefs get CameraFar float").output, "500\n");
  }
}

TEST(CleanExitTest, AScriptThatDoesNotParseLeavesNoDataFolder) {
  TempDir scratch;
  const auto script = scratch.path() / "bad.tour";
  std::ofstream(script) << "0.5 key W down\n1 key W sideways\n";
  const auto folder = scratch.path() / "never-made";
  auto run =
      RunVelorand("--headless --seconds 1 --script " + script.string() + " --data-dir " + folder.string());
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("line 2"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(folder));

  // A missing script is refused the same way.
  run = RunVelorand("--headless --seconds 1 --script " + (scratch.path() / "none.tour").string() +
                    " --data-dir " + folder.string());
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace velorand
