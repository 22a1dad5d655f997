/*
 * Hands each message to the registered sinks, then to standard error and an optional file. Write,
 * SetFile and the sink functions lock the one shared state. Sinks run before the level filter, so
 * they also see lines that the console and file drop.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace velorand::log {
namespace {

struct State {
  std::mutex mutex;
  std::ofstream file;
  Level minimum = Level::kInfo;
  bool console = true;
  int nextToken = 1;
  struct Entry {
    int token;
    Sink sink;
    void* context;
  };
  std::vector<Entry> sinks;
};

State& GetState() {
  static State state;
  return state;
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::kDebug:
      return "debug";
    case Level::kInfo:
      return "info";
    case Level::kWarning:
      return "warning";
    case Level::kError:
      return "error";
  }
  return "info";
}

}  // namespace

// The lock is held while sinks run and is not recursive, so a sink must not call Write, SetFile,
// AddSink or RemoveSink.
void Write(Level level, std::string_view message) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  for (const auto& e : s.sinks)
    e.sink(level, message, e.context);
  if (level < s.minimum) return;
  if (s.console) {
    std::cerr << "[" << LevelName(level) << "] " << message << '\n';
  }
  if (s.file.is_open()) {
    s.file << "[" << LevelName(level) << "] " << message << '\n';
    // Flushing per line keeps the last lines from being lost in the stream buffer if the process
    // dies.
    s.file.flush();
  }
}

void SetFile(const std::filesystem::path& path) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return;
  // A folder error lands in ec and is ignored; if the open then fails, Write finds the file closed
  // and skips it.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  s.file.open(path, std::ios::app);
}

void SetMinimumLevel(Level level) {
  GetState().minimum = level;
}
void SetConsole(bool enabled) {
  GetState().console = enabled;
}

int AddSink(Sink sink, void* context) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  int token = s.nextToken++;
  s.sinks.push_back({token, sink, context});
  return token;
}

void RemoveSink(int token) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [token](const State::Entry& e) { return e.token == token; });
}

}  // namespace velorand::log
