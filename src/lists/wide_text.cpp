#ifdef _WIN32

#include "lists/wide_text.h"

#include <climits>
#include <cstring>
#include <cwchar>

namespace brimlo {

WideString WideFromAnsi(const char* text) { return text ? WideFromAnsi(text, std::strlen(text)) : WideString(); }

namespace {

// Texts up to this many units convert in one call through a buffer on the
// stack; longer ones ask for their exact size first, so that no string holds
// more room than its text needs.
constexpr int kShortText = 512;

}  // namespace

WideString WideFromAnsi(const char* text, size_t length) {
  if (!text || length == 0 || length > INT_MAX) return WideString();
  const int bytes = static_cast<int>(length);
  // No byte makes more than one unit (a four-byte character makes two).
  if (bytes <= kShortText) {
    wchar_t buffer[kShortText];
    const int n = MultiByteToWideChar(CP_ACP, 0, text, bytes, buffer, kShortText);
    return n > 0 ? WideString(buffer, static_cast<size_t>(n)) : WideString();
  }
  int n = MultiByteToWideChar(CP_ACP, 0, text, bytes, nullptr, 0);
  if (n <= 0) return WideString();
  WideString wide(static_cast<size_t>(n), L'\0');
  n = MultiByteToWideChar(CP_ACP, 0, text, bytes, &wide[0], n);
  wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return wide;
}

std::string AnsiFromWide(const wchar_t* text, size_t length) {
  if (!text || length == 0 || length > INT_MAX) return std::string();
  const int units = static_cast<int>(length);
  // At most three bytes a unit in any code page (UTF-8's four-byte
  // characters take two units).
  if (units <= kShortText) {
    char buffer[3 * kShortText];
    const int n = WideCharToMultiByte(CP_ACP, 0, text, units, buffer, 3 * kShortText, nullptr, nullptr);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }
  int n = WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string narrow(static_cast<size_t>(n), '\0');
  n = WideCharToMultiByte(CP_ACP, 0, text, units, &narrow[0], n, nullptr, nullptr);
  narrow.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return narrow;
}

std::string AnsiFromWide(const wchar_t* text) { return text ? AnsiFromWide(text, std::wcslen(text)) : std::string(); }

WideArgument::WideArgument(const char* text) {
  Short[0] = L'\0';
  if (!text || !*text) return;
  // A byte gives at most one unit: a text shorter than the buffer fits.
  size_t bytes = std::strlen(text);
  if (bytes < sizeof Short / sizeof Short[0]) {
    int n = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(bytes) + 1, Short, static_cast<int>(bytes) + 1);
    if (n <= 0) Short[0] = L'\0';
    return;
  }
  Long = WideFromAnsi(text, bytes);
}

size_t CopyWide(const WideString& text, wchar_t* buffer, size_t room) {
  if (!buffer || room == 0) return 0;
  size_t units = text.size() < room - 1 ? text.size() : room - 1;
  if (units < text.size() && units > 0 && IS_HIGH_SURROGATE(text[units - 1])) --units;
  text.copy(buffer, units);
  buffer[units] = L'\0';
  return units;
}

}  // namespace brimlo

#endif
