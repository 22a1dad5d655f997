#include "platform/device/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/log.h"

extern char** environ;

namespace velorand::device {

namespace {

std::string gLastUrl;
bool gOpenForReal = false;

}  // namespace

bool OpenUrl(const std::string& url) {
  // Openers that have finished are reaped here, so none lingers as a zombie.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  gLastUrl = url;
  log::Info("Opening link " + url);
  if (!gOpenForReal) return true;
  // Spawned directly with the link as a single argument: no shell ever sees it.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    log::Warning("Cannot open links here (xdg-open is missing)");
    return false;
  }
  return true;  // xdg-open reports its own failures to the desktop; the game does not wait for it
}

const std::string& LastOpenedUrl() {
  return gLastUrl;
}
void SetOpenLinksForReal(bool open) {
  gOpenForReal = open;
}

std::string StorePageUrl() {
  return VELORAND_STORE_URL;
}

}  // namespace velorand::device
