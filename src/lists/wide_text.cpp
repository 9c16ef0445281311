#ifdef _WIN32

#include "lists/wide_text.h"

#include <climits>
#include <cstring>
#include <cwchar>

namespace brimlo {

std::wstring WideFromAnsi(const char* text) { return text ? WideFromAnsi(text, std::strlen(text)) : std::wstring(); }

std::wstring WideFromAnsi(const char* text, size_t length) {
  if (!text || length == 0 || length > INT_MAX) return std::wstring();
  const int bytes = static_cast<int>(length);
  // No byte makes more than one unit (a four-byte character makes two), so
  // one call usually converts the whole text; the exact size is asked for
  // only if that was not room enough.
  std::wstring wide(length, L'\0');
  int n = MultiByteToWideChar(CP_ACP, 0, text, bytes, &wide[0], bytes);
  if (n <= 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text, bytes, nullptr, 0)));
    n = wide.empty() ? 0 : MultiByteToWideChar(CP_ACP, 0, text, bytes, &wide[0], static_cast<int>(wide.size()));
  }
  wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return wide;
}

std::string AnsiFromWide(const wchar_t* text, size_t length) {
  if (!text || length == 0 || length > INT_MAX / 3) return std::string();
  const int units = static_cast<int>(length);
  // At most three bytes a unit in any code page (UTF-8's four-byte
  // characters take two units), with the same fallback.
  std::string narrow(length * 3, '\0');
  int n = WideCharToMultiByte(CP_ACP, 0, text, units, &narrow[0], units * 3, nullptr, nullptr);
  if (n <= 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    narrow.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr)));
    n = narrow.empty() ? 0
                       : WideCharToMultiByte(CP_ACP, 0, text, units, &narrow[0], static_cast<int>(narrow.size()),
                                             nullptr, nullptr);
  }
  narrow.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return narrow;
}

std::string AnsiFromWide(const wchar_t* text) { return text ? AnsiFromWide(text, std::wcslen(text)) : std::string(); }

size_t CopyWide(const std::wstring& text, wchar_t* buffer, size_t room) {
  if (!buffer || room == 0) return 0;
  size_t units = text.size() < room - 1 ? text.size() : room - 1;
  if (units < text.size() && units > 0 && IS_HIGH_SURROGATE(text[units - 1])) --units;
  text.copy(buffer, units);
  buffer[units] = L'\0';
  return units;
}

}  // namespace brimlo

#endif
