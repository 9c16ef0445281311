/*
 * Saves a file by writing a temporary neighbour and renaming it over the target, once for Windows
 * and once for standard C++. The constructor opens the temporary file, Write appends to it and
 * Commit flushes, closes and renames. Open says whether there is still a file to close and remove,
 * while Error keeps the first failure and makes later calls answer false without a second report.
 */
#include "lists/file_save.h"

#include "lists/report.h"

#include <cerrno>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include "lists/wide_text.h"

#include <windows.h>
#endif

namespace brimlo {

namespace {

constexpr int MaxTemporaryNames = 100;  // two digits at most

bool Fail(unsigned long error) {
  ReportFailure(FailureFileWrite, error);
  return false;
}

}  // namespace

bool SaveFileReplacing(const char* name, const char* data, std::size_t size) {
  ReplacingSave save(name);
  return save.Write(data, size) && save.Commit();
}

ReplacingSave::~ReplacingSave() {
  // Open is still set only when the save was neither committed nor ended by a failure.
  if (Open) Abandon();
}

#ifdef _WIN32

ReplacingSave::ReplacingSave(const char* name) {
  if (!name || !*name) {
    Error = ERROR_INVALID_NAME;
    Fail(Error);
    return;
  }
  Target = WideFromAnsi(name);
  HANDLE file = INVALID_HANDLE_VALUE;
  // Tries \".~0\" to \".~99\"; for n = 42 the two appends below add '4' and '2'. Only a name
  // already taken leads to the next one, as another error would just repeat.
  for (int n = 0; n < MaxTemporaryNames && file == INVALID_HANDLE_VALUE; ++n) {
    Temporary = Target + L".~";
    if (n >= 10) Temporary += static_cast<wchar_t>(L'0' + n / 10);
    Temporary += static_cast<wchar_t>(L'0' + n % 10);
    file = CreateFileW(Temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    Error = GetLastError();
    Fail(Error);
    return;
  }
  File = file;
  Open = true;
}

bool ReplacingSave::Write(const char* data, std::size_t size) {
  if (!Good()) return false;
  // WriteFile takes at most 4 GiB a call; smaller pieces keep each one short.
  constexpr std::size_t Piece = std::size_t(1) << 26;
  // With 64 MiB pieces, 100 MiB goes out as 64 and then 36. A short write counts as a full disk,
  // since the call itself reports no error.
  for (std::size_t done = 0; done < size && !Error;) {
    const DWORD want = static_cast<DWORD>(size - done < Piece ? size - done : Piece);
    DWORD wrote = 0;
    if (!WriteFile(File, data + done, want, &wrote, nullptr))
      Error = GetLastError();
    else if (wrote != want)
      Error = ERROR_DISK_FULL;
    done += wrote;
  }
  if (!Error) return true;
  // Error was stored before this, so the clean-up calls cannot overwrite the cause.
  Abandon();
  return Fail(Error);
}

bool ReplacingSave::Commit() {
  if (!Good()) return false;
  DWORD error = 0;
  if (!FlushFileBuffers(File)) error = GetLastError();
  // The file must be closed even after a failed flush, and before the move: it was opened without
  // sharing, so an open handle would block the rename.
  if (!CloseHandle(File) && !error) error = GetLastError();
  Open = false;
  if (!error && !MoveFileExW(Temporary.c_str(), Target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = GetLastError();
  if (!error) return true;
  Error = error;
  DeleteFileW(Temporary.c_str());
  return Fail(error);
}

void ReplacingSave::Abandon() {
  CloseHandle(File);
  Open = false;
  DeleteFileW(Temporary.c_str());
}

std::FILE* OpenForReading(const char* name) { return _wfopen(WideFromAnsi(name).c_str(), L"rb"); }

#else

namespace {
// A failing call that leaves errno 0 still fails.
unsigned long Failed() { return errno ? static_cast<unsigned long>(errno) : static_cast<unsigned long>(EIO); }
}  // namespace

ReplacingSave::ReplacingSave(const char* name) {
  if (!name || !*name) {
    Error = ENOENT;
    Fail(Error);
    return;
  }
  Target = name;
  for (int n = 0; n < MaxTemporaryNames && !File; ++n) {
    Temporary = Target + ".~" + std::to_string(n);
    // The x mode refuses an existing file, which shows up as EEXIST and moves on to the next
    // number.
    File = std::fopen(Temporary.c_str(), "wbx");
    if (!File && errno != EEXIST) break;
  }
  if (!File) {
    Error = LastSystemError();
    Fail(Error);
    return;
  }
  Open = true;
}

bool ReplacingSave::Write(const char* data, std::size_t size) {
  if (!Good()) return false;
  // Cleared so that Failed cannot pick up an error left by some earlier call.
  errno = 0;
  if (std::fwrite(data, 1, size, File) == size) return true;
  Error = Failed();
  Abandon();
  return Fail(Error);
}

bool ReplacingSave::Commit() {
  if (!Good()) return false;
  errno = 0;
  unsigned long error = 0;
  if (std::fflush(File) != 0) error = Failed();
  // fclose releases the stream even when it fails, so Open is cleared either way.
  if (std::fclose(File) != 0 && !error) error = Failed();
  Open = false;
  if (!error && std::rename(Temporary.c_str(), Target.c_str()) != 0) error = Failed();
  if (!error) return true;
  Error = error;
  std::remove(Temporary.c_str());
  return Fail(error);
}

void ReplacingSave::Abandon() {
  std::fclose(File);
  Open = false;
  std::remove(Temporary.c_str());
}

std::FILE* OpenForReading(const char* name) { return std::fopen(name, "rb"); }

#endif

}  // namespace brimlo
