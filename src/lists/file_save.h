// Inside the library: the one way a save reaches the disk, shared by the
// string list and the bitmap.
#pragma once

#include <cstddef>

namespace brimlo {

// Writes size bytes as the file name. They go to a new file beside name
// first (name followed by ".~N", the first N from 0 that is free), which
// replaces name only once every byte is written and flushed. When anything
// fails (a full disk, a read-only folder or file) the new file is removed,
// name is left as it was, FailureFileWrite is reported and the answer is
// false.
bool SaveFileReplacing(const char* name, const char* data, std::size_t size);

}  // namespace brimlo
