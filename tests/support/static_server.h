// A stock web server (nginx, from the distribution) serving an export of the content server on a free
// port of 127.0.0.1, started for a test and stopped with the fixture. Nothing here talks to any other
// address.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/process.h"

namespace velorand::testing {

inline bool HaveNginx() {
  return RunShell("command -v nginx").status == 0;
}

// A port of 127.0.0.1 nobody listens on just now.
inline int FreeLoopbackPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = -1;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

inline bool Accepts(int port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// Runs `velorand-content-server export` of `root` into `out` for files served at `base`.
inline ProcessResult ExportContent(const std::filesystem::path& root, const std::filesystem::path& out,
                                   const std::string& base) {
  return RunShell(std::string(VELORAND_TEST_CONTENT_SERVER) + " export --root " + root.string() + " --out " +
                  out.string() + " --base " + base);
}

class StaticServer {
 public:
  // Picks the port; call Start once the files are in place (an export names the address in its lists).
  StaticServer() : port_(FreeLoopbackPort()) {}
  ~StaticServer() { Stop(); }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  bool Start(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    // nginx's workers run as an unprivileged user when started as root: they must be able to read the
    // files (test folders are made private).
    std::error_code ec;
    const auto readable = fs::perms::others_read | fs::perms::group_read;
    const auto enterable = readable | fs::perms::others_exec | fs::perms::group_exec;
    for (fs::path p = fs::absolute(root); p.has_relative_path() && p != "/tmp"; p = p.parent_path())
      fs::permissions(p, enterable, fs::perm_options::add, ec);
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
      fs::permissions(entry.path(), entry.is_directory() ? enterable : readable, fs::perm_options::add, ec);
    std::ifstream in(fs::path(VELORAND_TEST_SOURCE_DIR) / "tools" / "content-server" / "nginx-export.conf");
    std::stringstream text;
    text << in.rdbuf();
    std::string conf = text.str();
    auto replace = [&](const std::string& from, const std::string& to) {
      for (size_t at = conf.find(from); at != std::string::npos; at = conf.find(from, at + to.size()))
        conf.replace(at, from.size(), to);
    };
    replace("@ROOT@", fs::absolute(root).string());
    replace("@LISTEN@", "127.0.0.1:" + std::to_string(port_));
    replace("@STATE@", dir_.path().string());
    std::ofstream(dir_.path() / "nginx.conf") << conf;
    const std::string command =
        "exec nginx -p " + dir_.path().string() + " -c " + (dir_.path() / "nginx.conf").string() + " -e " +
        (dir_.path() / "error.log").string() + " >" + (dir_.path() / "out.log").string() + " 2>&1";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 250; ++i) {
      if (Accepts(port_)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);  // the master stops its workers
    for (int i = 0; i < 150; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::string log() const {
    std::ifstream in(dir_.path() / "error.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  TempDir dir_;
  int port_;
  pid_t pid_ = -1;
};

}  // namespace velorand::testing
