#include "game/media/picture_saver.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "game/media/user_folders.h"
#include "platform/core/log.h"

namespace velorand::game {

namespace {

void Classify(SavedPicture& out, int code) {
  out.diskFull = code == ENOSPC || code == EDQUOT;
  out.readOnly = code == EROFS || code == EACCES || code == EPERM;
}

// Moves `from` onto `to` unless `to` exists. False with errno EEXIST when it does.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

std::filesystem::path GameGalleryFolder() {
  return PicturesFolder() / "Velorand";
}

std::string PictureStamp(const std::string& prefix) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return prefix + text;
}

std::string PictureTitle(const std::string& prefix, int second) {
  return prefix + std::to_string(second);
}

SavedPicture SavePicture(const render::Image& image, const std::filesystem::path& folder,
                         const std::string& stamp, const std::string& title) {
  SavedPicture out;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    out.error = "cannot make " + folder.string() + ": " + error.message();
    Classify(out, error.value());
    return out;
  }
  std::filesystem::path temporary = folder / ("." + stamp + ".png.part");
  errno = 0;
  if (!image.SavePng(temporary.string(), out.error)) {
    int code = errno;
    if (code == 0) {
      // The encoder's message does not always say why; opening the file again does.
      int probe = ::open(temporary.c_str(), O_WRONLY | O_CREAT, 0644);
      if (probe < 0) code = errno;
      if (probe >= 0) ::close(probe);
    }
    ::unlink(temporary.c_str());
    Classify(out, code);
    if (!out.readOnly && !out.diskFull) out.diskFull = code == 0 || code == ENOSPC;
    out.error += std::string(" (") + std::strerror(code) + ")";
    return out;
  }
  // Flush the picture to the disk before it takes its name: a full disk shows here, not later.
  int fd = ::open(temporary.c_str(), O_RDONLY);
  if (fd >= 0) {
    if (::fsync(fd) != 0) {
      Classify(out, errno);
      out.error = std::string("cannot write the picture: ") + std::strerror(errno);
      ::close(fd);
      ::unlink(temporary.c_str());
      return out;
    }
    ::close(fd);
  }
  for (int n = 1; n <= 1000; ++n) {
    std::filesystem::path name = folder / (stamp + (n == 1 ? "" : "_" + std::to_string(n)) + ".png");
    if (RenameNoReplace(temporary, name)) {
      out.ok = true;
      out.path = name;
      log::Info("picture \"" + title + "\" saved to " + name.string());
      return out;
    }
    if (errno != EEXIST) {
      Classify(out, errno);
      out.error = "cannot name the picture " + name.string() + ": " + std::strerror(errno);
      break;
    }
  }
  if (out.error.empty()) out.error = "no free name for the picture in " + folder.string();
  ::unlink(temporary.c_str());
  return out;
}

}  // namespace velorand::game
