// Inside the library: the one way a save reaches the disk, shared by the
// string list and the bitmap, and the string list's opening of a file to
// read. On Windows both hand the name to the system in UTF-16.
#pragma once

#include <cstddef>
#include <cstdio>

namespace brimlo {

// Writes size bytes as the file name. They go to a new file beside name
// first (name followed by ".~N", the first N from 0 that is free), which
// replaces name only once every byte is written and flushed. When anything
// fails (a full disk, a read-only folder or file) the new file is removed,
// name is left as it was, FailureFileWrite is reported and the answer is
// false.
bool SaveFileReplacing(const char* name, const char* data, std::size_t size);

// name (in the process code page) opened to read bytes, or null with the
// system's error left for LastSystemError. Binary: the reader finds the line
// ends, the same on every platform, and a Ctrl-Z byte ends nothing early.
std::FILE* OpenForReading(const char* name);

}  // namespace brimlo
