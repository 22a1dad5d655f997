// Plain diagnostic lines to standard error and, once a data folder is known, to a log file there.
#pragma once

#include <filesystem>
#include <string_view>

namespace velorand::log {

enum class Level { kDebug, kInfo, kWarning, kError };

void Write(Level level, std::string_view message);
inline void Debug(std::string_view message) {
  Write(Level::kDebug, message);
}
inline void Info(std::string_view message) {
  Write(Level::kInfo, message);
}
inline void Warning(std::string_view message) {
  Write(Level::kWarning, message);
}
inline void Error(std::string_view message) {
  Write(Level::kError, message);
}

// Appends every later line to this file too (the folder is created). An empty path stops the file.
void SetFile(const std::filesystem::path& path);
// Lines below this level are dropped (default: info).
void SetMinimumLevel(Level level);
// Copies lines to standard error (default: on). Tests turn it off to keep their output readable.
void SetConsole(bool enabled);

// Receives every line written; used by tests to check what was logged. Returns a token to remove it.
using Sink = void (*)(Level, std::string_view, void* context);
int AddSink(Sink sink, void* context);
void RemoveSink(int token);

}  // namespace velorand::log
