// Inside the library: the call that hands a failure to the application's
// handler. Standard C++ only, so that the lists build everywhere.
#pragma once

#include "brimlo/core/failure.h"

namespace brimlo {

// Calls the installed handler, if any.
void ReportFailure(const char* what, unsigned long error);

// The error the system gave for the last call that failed on this thread:
// GetLastError() on Windows, errno elsewhere.
unsigned long LastSystemError();

}  // namespace brimlo
