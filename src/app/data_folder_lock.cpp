#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velorand::app {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  fd_ = open((folder / "velorand.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  // The lock goes with the process: a game that crashes or is killed leaves the folder free.
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::kHeld;
  } else {
    state_ = State::kInUse;
    close(fd_);
    fd_ = -1;
  }
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace velorand::app
