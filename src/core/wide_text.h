// Text between the process code page, in which the library's strings are
// (UTF-8 under the manifest), and UTF-16, for the system functions whose A
// forms do not follow that code page (GDI's text functions).
#pragma once

#include <windows.h>

#include <string>

namespace brimlo {

// text (in CP_ACP, ending at its NUL; null is empty) in UTF-16. A byte that
// is no character becomes U+FFFD.
std::wstring WideFromAnsi(const char* text);
// The first length units of text in CP_ACP.
std::string AnsiFromWide(const wchar_t* text, size_t length);

}  // namespace brimlo
