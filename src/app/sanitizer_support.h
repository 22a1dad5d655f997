// Help for the address-sanitizer build: nothing at all in a normal build.
#pragma once

namespace velorand::app {

// LeakSanitizer checks at exit, when the libraries a window loaded on demand (the GL driver, the
// sound and device libraries SDL opens) have been unloaded again; what they still held then reads
// as a leak from an unknown module that no suppression can name. In a sanitizer build this keeps
// every library loaded so far mapped until exit, so such a report names its library.
void KeepLoadedLibrariesMapped();

}  // namespace velorand::app
