// The members of std::string that the library calls, compiled into the
// library itself. The C++ library compiles all of std::string's members into
// one piece (about 30 KB) that a program links whole as soon as one of them
// is needed; with these here, a program that uses std::string no further
// than through this library's interface links only these. A program that
// needs other members links that piece as before, and the linker keeps one
// copy of each member. Only for the C++ library whose members these are
// (GCC 12's libstdc++); elsewhere this file is empty.
#include <string>

#if defined(__GLIBCXX__) && defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE == 12 && _GLIBCXX_USE_CXX11_ABI

using String = std::string;
using Size = String::size_type;
template String::pointer String::_M_create(Size&, Size);
template void String::_M_construct(Size, char);
template void String::_M_assign(const String&);
template String& String::_M_replace(Size, Size, const char*, Size);
template String& String::_M_append(const char*, Size);
template String& String::append(Size, char);
template String& String::operator=(String&&);
template String::~basic_string();
template void String::_M_dispose();
template void String::_M_mutate(Size, Size, const char*, Size);
template String& String::_M_replace_aux(Size, Size, Size, char);
template void String::resize(Size, char);
template void String::reserve(Size);
template void String::reserve();
template int String::compare(const char*) const;
template String String::substr(Size, Size) const;
template Size String::find(char, Size) const noexcept;
template Size String::rfind(char, Size) const noexcept;
template Size String::find_first_not_of(char, Size) const noexcept;
template Size String::find_first_not_of(const char*, Size, Size) const noexcept;
template Size String::find_last_not_of(char, Size) const noexcept;
template Size String::find_last_not_of(const char*, Size, Size) const noexcept;

#endif
