/*
 * Logs what a listener threw and numbers new listeners, on behalf of the Event template.
 */
#include "platform/engine/event.h"

#include <string>

#include "platform/core/log.h"

namespace velorand::event_detail {

void ReportListenerException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    log::Error(std::string("Exception in an event listener: ") + e.what());
  } catch (...) {
    log::Error("Exception in an event listener: unknown exception");
  }
}

long NextListenerId() {
  // Main thread only, like every event.
  static long next = 0;
  // Incrementing first makes 1 the first id; 0 marks an empty handle.
  return ++next;
}

}  // namespace velorand::event_detail
