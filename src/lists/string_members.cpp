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

namespace std {
_GLIBCXX_BEGIN_NAMESPACE_CXX11
using Size = string::size_type;
template string::pointer string::_M_create(Size&, Size);
template void string::_M_construct(Size, char);
template void string::_M_assign(const string&);
template string& string::_M_replace(Size, Size, const char*, Size);
template string& string::_M_append(const char*, Size);
template string& string::append(Size, char);
template string& string::operator=(string&&);
template string::~basic_string();
template void string::_M_mutate(Size, Size, const char*, Size);
template string& string::_M_replace_aux(Size, Size, Size, char);
template void string::resize(Size, char);
template void string::reserve(Size);
template int string::compare(const char*) const;
template string string::substr(Size, Size) const;
template Size string::find(char, Size) const noexcept;
template Size string::rfind(char, Size) const noexcept;
template Size string::find_first_not_of(char, Size) const noexcept;
template Size string::find_first_not_of(const char*, Size, Size) const noexcept;
template Size string::find_last_not_of(char, Size) const noexcept;
template Size string::find_last_not_of(const char*, Size, Size) const noexcept;
_GLIBCXX_END_NAMESPACE_CXX11
}  // namespace std

#endif
