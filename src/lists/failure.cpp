/*
 * Keeps one process-wide failure handler in an atomic pointer, so that installing and reporting
 * may happen on different threads.
 */
#include "lists/report.h"

#include <atomic>
#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace brimlo {

namespace {
std::atomic<FailureHandler> g_handler{nullptr};
}  // namespace

FailureHandler SetFailureHandler(FailureHandler handler) { return g_handler.exchange(handler); }

void ReportFailure(const char* what, unsigned long error) {
  // One load serves both test and call, so a concurrent reset cannot slip a null in between.
  if (FailureHandler handler = g_handler.load()) handler(what, error);
}

unsigned long LastSystemError() {
#ifdef _WIN32
  return GetLastError();
#else
  return static_cast<unsigned long>(errno);
#endif
}

}  // namespace brimlo
