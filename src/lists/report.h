// Inside the library: the call that hands a failure to the application's
// handler. Standard C++ only, so that the lists build everywhere.
#pragma once

#include "brimlo/lists/failure.h"

namespace brimlo {

// Calls the installed handler, if any.
void ReportFailure(const char* what, unsigned long error);

// The error the system gave for the last call that failed on this thread:
// GetLastError() on Windows, errno elsewhere.
unsigned long LastSystemError();

// Hands back what a creating call returned, reporting what (with the call's
// error) when it is null. Wraps the call directly, so that nothing runs
// between it and the error read.
template <class Handle>
Handle Checked(Handle made, const char* what) {
  if (!made) ReportFailure(what, LastSystemError());
  return made;
}

}  // namespace brimlo
