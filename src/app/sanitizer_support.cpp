#include "app/sanitizer_support.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace velorand::app {

void KeepLoadedLibrariesMapped() {
#if defined(__SANITIZE_ADDRESS__)
  // Opening a loaded library again with RTLD_NOLOAD | RTLD_NODELETE loads nothing; it only marks the
  // library as never to be unmapped.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace velorand::app
