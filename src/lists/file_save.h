// Inside the library: the one way a save reaches the disk, shared by the
// string list and the bitmap, and the string list's opening of a file to
// read. On Windows both hand the name to the system in UTF-16.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include "lists/wide_text.h"
#endif

namespace brimlo {

// Writes size bytes as the file name. They go to a new file beside name
// first (name followed by ".~N", the first N from 0 that is free), which
// replaces name only once every byte is written and flushed. When anything
// fails (a full disk, a read-only folder or file) the new file is removed,
// name is left as it was, FailureFileWrite is reported and the answer is
// false.
bool SaveFileReplacing(const char* name, const char* data, std::size_t size);

// The same save for bytes that come in pieces, so that a large file needs no
// buffer of its own size: Write each piece in order, then Commit. A save
// that is not committed (it is destroyed first) leaves name as it was and
// removes its new file without a report; a failure is reported once, by the
// call that meets it or by Commit.
class ReplacingSave {
 public:
  explicit ReplacingSave(const char* name);
  ~ReplacingSave();
  ReplacingSave(const ReplacingSave&) = delete;
  ReplacingSave& operator=(const ReplacingSave&) = delete;
  // Whether the new file is open and every piece so far was written.
  bool Good() const { return Open && !Error; }
  bool Write(const char* data, std::size_t size);
  // Flushes the new file and moves it over name; answers whether the whole
  // save succeeded.
  bool Commit();

 private:
  void Abandon();
#ifdef _WIN32
  WideString Target, Temporary;
  void* File = nullptr;  // the new file's HANDLE
#else
  std::string Target, Temporary;
  std::FILE* File = nullptr;
#endif
  bool Open = false;
  unsigned long Error = 0;
};

// name (in the process code page) opened to read bytes, or null with the
// system's error left for LastSystemError. Binary: the reader finds the line
// ends, the same on every platform, and a Ctrl-Z byte ends nothing early.
std::FILE* OpenForReading(const char* name);

}  // namespace brimlo
