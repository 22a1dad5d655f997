// One running game per data folder. Two games writing the same save would each keep their own view
// of it in memory and overwrite the other's progress; the second one is told plainly instead.
#pragma once

#include <filesystem>

namespace velorand::app {

class DataFolderLock {
 public:
  enum class State { kHeld, kInUse, kUnavailable };

  // Takes the lock file <folder>/velorand.lock. kUnavailable when the file cannot be made at all (a
  // read-only folder): nothing can be saved there anyway, so the game runs unlocked.
  explicit DataFolderLock(const std::filesystem::path& folder);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::kUnavailable;
};

}  // namespace velorand::app
