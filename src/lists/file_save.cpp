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

#ifdef _WIN32

bool SaveFileReplacing(const char* name, const char* data, std::size_t size) {
  if (!name || !*name) return Fail(ERROR_INVALID_NAME);
  const WideString target = WideFromAnsi(name);
  WideString temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int n = 0; n < MaxTemporaryNames && file == INVALID_HANDLE_VALUE; ++n) {
    temporary = target + L".~";
    if (n >= 10) temporary += static_cast<wchar_t>(L'0' + n / 10);
    temporary += static_cast<wchar_t>(L'0' + n % 10);
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return Fail(GetLastError());
  }
  if (file == INVALID_HANDLE_VALUE) return Fail(GetLastError());

  DWORD error = 0;
  // WriteFile takes at most 4 GiB a call; smaller pieces keep each one short.
  constexpr std::size_t Piece = std::size_t(1) << 26;
  for (std::size_t done = 0; done < size && !error;) {
    const DWORD want = static_cast<DWORD>(size - done < Piece ? size - done : Piece);
    DWORD wrote = 0;
    if (!WriteFile(file, data + done, want, &wrote, nullptr))
      error = GetLastError();
    else if (wrote != want)
      error = ERROR_DISK_FULL;
    done += wrote;
  }
  if (!error && !FlushFileBuffers(file)) error = GetLastError();
  if (!CloseHandle(file) && !error) error = GetLastError();
  if (!error && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = GetLastError();
  if (!error) return true;
  DeleteFileW(temporary.c_str());
  return Fail(error);
}

std::FILE* OpenForReading(const char* name) { return _wfopen(WideFromAnsi(name).c_str(), L"rb"); }

#else

bool SaveFileReplacing(const char* name, const char* data, std::size_t size) {
  if (!name || !*name) return Fail(ENOENT);
  std::string temporary;
  std::FILE* file = nullptr;
  for (int n = 0; n < MaxTemporaryNames && !file; ++n) {
    temporary = std::string(name) + ".~" + std::to_string(n);
    file = std::fopen(temporary.c_str(), "wbx");
    if (!file && errno != EEXIST) return Fail(LastSystemError());
  }
  if (!file) return Fail(LastSystemError());
  // A failing call that leaves errno 0 still fails.
  auto failed = [] { return errno ? static_cast<unsigned long>(errno) : static_cast<unsigned long>(EIO); };
  errno = 0;
  unsigned long error = 0;
  if (std::fwrite(data, 1, size, file) != size || std::fflush(file) != 0) error = failed();
  if (std::fclose(file) != 0 && !error) error = failed();
  if (!error && std::rename(temporary.c_str(), name) != 0) error = failed();
  if (!error) return true;
  std::remove(temporary.c_str());
  return Fail(error);
}

std::FILE* OpenForReading(const char* name) { return std::fopen(name, "rb"); }

#endif

}  // namespace brimlo
