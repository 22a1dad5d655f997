/*
 * Finds a user's media folder from three sources in turn: an environment variable, the desktop's
 * xdg-user-dir program, and a fixed name under the home folder. AskXdg runs the program as a child
 * process, reads its output through a pipe, and gives an empty string on failure, which sends
 * UserFolder on to the fallback. The answer is not cached, so each lookup without the variable
 * starts a process.
 */
#include "game/media/user_folders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace velorand::game {

namespace {

// Runs `xdg-user-dir NAME` without a shell and returns its first line; empty on any failure.
std::string AskXdg(std::string_view xdgName) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The argument list needs writable, null-terminated text, which a string_view does not promise,
  // hence the local copies.
  std::string name(xdgName);
  std::string program = "xdg-user-dir";
  std::vector<char*> argv{program.data(), name.data(), nullptr};
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, "xdg-user-dir", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end before reading: while it stays open, read never reports
  // end of file and the loop would wait forever.
  close(pipeFds[1]);
  std::string out;
  if (spawned == 0) {
    char buffer[512];
    ssize_t n;
    // A path is short; anything past a few kilobytes is not an answer.
    while (out.size() < 4096 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
      out.append(buffer, static_cast<size_t>(n));
    int status = 0;
    // Collects the child so it does not stay behind as a zombie, and gives the exit status that
    // decides whether the output counts.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  close(pipeFds[0]);
  if (size_t end = out.find('\n'); end != std::string::npos) out.resize(end);
  return out;
}

}  // namespace

std::filesystem::path UserFolder(std::string_view xdgName, const char* overrideVariable,
                                 std::string_view fallback) {
  if (const char* set = std::getenv(overrideVariable); set && *set) return set;
  const char* homeVar = std::getenv("HOME");
  std::filesystem::path home = homeVar && *homeVar ? homeVar : "/tmp";
  std::string answer = AskXdg(xdgName);
  // Home is compared twice because paths compare part by part: "/home/a/" has an empty last part
  // and differs from "/home/a". Relative answers are refused as well.
  if (!answer.empty() && answer.front() == '/' && std::filesystem::path(answer) != home &&
      std::filesystem::path(answer) != home / "")
    return answer;
  return home / fallback;
}

std::filesystem::path MusicFolder() {
  return UserFolder("MUSIC", "VELORAND_MUSIC_DIR", "Music");
}

std::filesystem::path PicturesFolder() {
  return UserFolder("PICTURES", "VELORAND_PICTURES_DIR", "Pictures");
}

}  // namespace velorand::game
