// The game's content server, run for a test: a fresh root folder, the server started on a free port
// of 127.0.0.1 and stopped with the fixture. Nothing here talks to any other address.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"

namespace velorand::testing {

// One map of a test root: its package bytes and catalogue fields.
struct TestMap {
  TestMap(std::string n, std::string t, std::string v, std::string b, std::string extra = "")
      : name(std::move(n)),
        title(std::move(t)),
        version(std::move(v)),
        bytes(std::move(b)),
        catalogueExtra(std::move(extra)) {}
  std::string name;
  std::string title;
  std::string version;
  std::string bytes;           // the package file; empty: no file
  std::string catalogueExtra;  // more JSON members, such as "\"withdrawn\": true"
};

class ContentServer {
 public:
  // Writes the root (server.json answers "maps" for version 0.1.0 and "InBuild" for 0.0.9) and
  // starts the server with `arguments` added.
  explicit ContentServer(const std::vector<TestMap>& maps, const std::string& arguments = "") {
    namespace fs = std::filesystem;
    root_ = dir_.path() / "root";
    fs::create_directories(root_ / "maps" / "files");
    fs::create_directories(root_ / "maps" / "pictures");
    fs::create_directories(root_ / "Ads");
    std::ofstream(root_ / "server.json") << R"({"versions": {"0.1.0": "maps", "0.0.9": "InBuild"}})";
    std::ofstream(root_ / "Ads" / "ads.json") << R"({"rewarded": "test"})";
    WriteCatalogue(maps);
    for (const TestMap& m : maps)
      if (!m.bytes.empty())
        std::ofstream(root_ / "maps" / "files" / (m.name + ".vexel3d"), std::ios::binary) << m.bytes;
    Start(arguments);
  }
  ~ContentServer() { Stop(); }

  void WriteCatalogue(const std::vector<TestMap>& maps) {
    std::ostringstream json;
    json << "[";
    for (size_t i = 0; i < maps.size(); ++i) {
      const TestMap& m = maps[i];
      json << (i ? "," : "") << R"({"name": ")" << m.name << R"(", "title": ")" << m.title
           << R"(", "version": ")" << m.version << "\""
           << (m.catalogueExtra.empty() ? "" : ", " + m.catalogueExtra) << "}";
    }
    json << "]";
    std::ofstream(root_ / "maps" / "catalogue.json") << json.str();
  }

  // "http://127.0.0.1:PORT/", or empty when the server did not start.
  const std::string& base() const { return base_; }
  const std::filesystem::path& root() const { return root_; }
  // Stops the server at once, as a crash or a pulled cable would.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
  }
  std::string log() const {
    std::ifstream in(dir_.path() / "server.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  void Start(const std::string& arguments) {
    const std::string logPath = (dir_.path() / "server.log").string();
    const std::string command = std::string("exec ") + VELORAND_TEST_CONTENT_SERVER +
                                " --host 127.0.0.1 --port 0 --root " + root_.string() + " " + arguments +
                                " >" + logPath + " 2>&1";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that crashes takes its server with it
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The first line names the port; give the server up to five seconds.
    for (int i = 0; i < 250 && base_.empty(); ++i) {
      const std::string text = log();
      const std::string marker = "listening on ";
      size_t at = text.find(marker);
      size_t end = at == std::string::npos ? at : text.find(' ', at + marker.size());
      if (end != std::string::npos) base_ = text.substr(at + marker.size(), end - at - marker.size());
      if (base_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  TempDir dir_;
  std::filesystem::path root_;
  std::string base_;
  pid_t pid_ = -1;
};

// Bytes that look like nothing in particular, of a given length.
inline std::string PackageBytes(size_t length, unsigned seed = 1) {
  std::string s(length, '\0');
  unsigned x = seed * 2654435761u + 1;
  for (char& c : s) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

}  // namespace velorand::testing
