/*
 * Both directions call the system converter twice, first to measure and then to fill a string of
 * that size; if either call fails, the result is empty.
 */
#include "core/wide_text.h"

#include <climits>

namespace brimlo {

std::wstring WideFromAnsi(const char* text) {
  if (!text || !*text) return std::wstring();
  // -1: the system finds the end, so no length has to fit an int.
  int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 1) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  n = MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], n);
  // n counts the closing NUL: "ab" gives 3, and the string is cut back to 2.
  wide.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
  return wide;
}

std::string AnsiFromWide(const wchar_t* text, size_t length) {
  if (!text || length == 0 || length > INT_MAX) return std::string();
  int units = static_cast<int>(length);
  int n = WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string narrow(static_cast<size_t>(n), '\0');
  n = WideCharToMultiByte(CP_ACP, 0, text, units, &narrow[0], n, nullptr, nullptr);
  // Given an explicit length, the converter adds no NUL, so n is kept whole.
  narrow.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return narrow;
}

}  // namespace brimlo
