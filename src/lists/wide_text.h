// Inside the library: the one conversion between the process code page, in
// which the library's strings are (UTF-8 under the manifest), and UTF-16, in
// which it hands every text to the system's W functions and takes it back.
// It sits with the lists, at the bottom of the layers, because the lists'
// file names cross to the system too. Windows only.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <cstddef>
#include <string>

namespace brimlo {

// The library's UTF-16 strings: std::wstring in all but its name. The C++
// library compiles std::wstring's members once, in one piece that any use of
// it links whole (about 35 KB); this type's members are compiled where they
// are used, and only those.
struct WideTraits : std::char_traits<wchar_t> {};
using WideString = std::basic_string<wchar_t, WideTraits>;

// text (in CP_ACP, ending at its NUL; null is empty) in UTF-16. A byte that
// is no character becomes U+FFFD.
WideString WideFromAnsi(const char* text);
// The first length bytes of text, NULs included (a filter's "a\0b\0\0").
WideString WideFromAnsi(const char* text, std::size_t length);
// The first length units of text in CP_ACP (or codePage); a character the
// code page cannot hold becomes what the system makes of it there ('?'): the
// bytes are always those of WideCharToMultiByte over the whole text, which
// converts only what is not ASCII.
std::string AnsiFromWide(const wchar_t* text, std::size_t length, UINT codePage = CP_ACP);
// text up to its NUL (null is empty).
std::string AnsiFromWide(const wchar_t* text);
// text (as WideFromAnsi) held for one call into the system: a short text
// is converted into the object itself, without a heap block.
class WideArgument {
 public:
  explicit WideArgument(const char* text);
  WideArgument(const WideArgument&) = delete;
  WideArgument& operator=(const WideArgument&) = delete;
  // The NUL-terminated text, writable for the system's structures that take
  // non-const pointers.
  wchar_t* Get() { return Long.empty() ? Short : &Long[0]; }

 private:
  wchar_t Short[64];
  WideString Long;
};
// Copies as many whole characters of text as fit into room units ending with
// a NUL: a surrogate pair goes whole or not at all. Answers the units copied.
std::size_t CopyWide(const WideString& text, wchar_t* buffer, std::size_t room);

}  // namespace brimlo

#endif
