// Runs the velorand executable as a player would, for end-to-end tests.
#pragma once

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace velorand::testing {

struct ProcessResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// The game binary of the build these tests belong to (VELORAND_BINARY overrides it).
inline std::string VelorandBinary() {
  const char* path = std::getenv("VELORAND_BINARY");
  return path ? path : VELORAND_TEST_BINARY;
}

// Runs a shell command line, its standard error joined to its output.
inline ProcessResult RunShell(const std::string& commandLine) {
  ProcessResult result;
  std::string command = commandLine + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
    result.output.append(buffer, n);
  int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

inline ProcessResult RunVelorand(const std::string& args) {
  return RunShell(VelorandBinary() + " " + args);
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/velorand-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velorand::testing
