// The conversion to the process code page narrows ASCII itself and hands the
// rest to the system in runs: its bytes must be those of one
// WideCharToMultiByte call over the whole text, for every text.
#include "lists/wide_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brimlo::AnsiFromWide;

namespace {

std::string SystemConversion(const std::wstring& text, UINT codePage) {
  if (text.empty()) return std::string();
  const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n, nullptr, nullptr);
  return bytes;
}

// n ASCII units, every value from 0 to 0x7F in turn from first on, so
// that a unit written to the wrong place shows.
std::wstring Ascii(size_t n, int first = 'A') {
  std::wstring text(n, L'\0');
  for (size_t i = 0; i < n; ++i) text[i] = static_cast<wchar_t>((first + i * 7) % 128);
  return text;
}

struct Case {
  std::string name;
  std::wstring text;
};

// Texts around the edges of the fast path: its blocks of 16 and 8 units
// and words of 2 and 4, the stretch of 64 ASCII units that ends a run, and
// the 512 units of the short path; characters the code pages cannot hold,
// surrogate pairs across those edges, lone surrogates and NULs.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (size_t n : {1, 3, 4, 7, 8, 15, 16, 17, 31, 32, 33, 511, 512, 513, 5000})
    cases.push_back({"ascii " + std::to_string(n), Ascii(n, 'a')});
  // One character that is not ASCII at each place of a 40-unit text, and at
  // the edges of a long one.
  for (wchar_t c : {L'\x80', L'\xE9', L'\xFF', L'\x100', L'\x416', L'\x20AC', L'\x65E5', L'\xFFFD'}) {
    for (size_t at : {0, 1, 3, 4, 7, 8, 15, 16, 17, 39}) {
      std::wstring text = Ascii(40);
      text[at] = c;
      cases.push_back({"unit " + std::to_string(int(c)) + " at " + std::to_string(at), text});
    }
    std::wstring longText = Ascii(3000);
    longText.front() = c;
    longText.back() = c;
    cases.push_back({"unit " + std::to_string(int(c)) + " at both ends of 3000", longText});
  }
  const std::wstring pair = L"\xD83D\xDE00";  // U+1F600
  for (size_t at : {0, 7, 14, 15, 16, 38}) {
    std::wstring text = Ascii(40, 'p');
    text.replace(at, 2, pair);
    cases.push_back({"pair at " + std::to_string(at), text});
  }
  cases.push_back({"pair at the end of 600", Ascii(598, 'q') + pair});
  for (size_t at : {0, 15, 16, 39}) {
    std::wstring high = Ascii(40, 'h'), low = Ascii(40, 'l');
    high[at] = L'\xD83D';
    low[at] = L'\xDE00';
    cases.push_back({"lone high surrogate at " + std::to_string(at), high});
    cases.push_back({"lone low surrogate at " + std::to_string(at), low});
  }
  cases.push_back({"low before high", L"ab\xDE00\xD83D" L"cd"});
  cases.push_back({"high at the end of 700", Ascii(699, 'e') + L'\xD83D'});
  cases.push_back({"NULs", std::wstring(L"a\0b\0\0\x416\0", 7) + std::wstring(20, L'\0')});
  cases.push_back({"0x7F and 0x80", std::wstring(20, L'\x7F') + L'\x80' + std::wstring(20, L'\x7F')});
  // ASCII stretches of 63, 64 and 65 units between other characters: the
  // runs split or not, the bytes stay the same.
  for (size_t stretch : {1, 15, 63, 64, 65, 200}) {
    std::wstring text;
    for (int i = 0; i < 12; ++i) text += L"\x416\x65E5" + Ascii(stretch, '-') + pair;
    cases.push_back({"stretches of " + std::to_string(stretch), text});
  }
  // A text a long way past the short path that mixes everything.
  std::wstring mixed;
  for (int i = 0; i < 4000; ++i) mixed += (i % 97 == 0) ? L"\xE9\x416" : (i % 301 == 0) ? pair : Ascii(1 + i % 5, i);
  cases.push_back({"mixed", mixed});
  return cases;
}

TEST(WideText, AnsiFromWideGivesTheSystemsBytesInEveryCodePage) {
  // The process code page (1252 here without a manifest), UTF-8, Cyrillic,
  // Japanese and Chinese double-byte pages.
  for (UINT codePage : {UINT(CP_ACP), UINT(CP_UTF8), 1251u, 932u, 936u}) {
    for (const Case& c : Cases()) {
      const std::string expected = SystemConversion(c.text, codePage);
      EXPECT_EQ(AnsiFromWide(c.text.data(), c.text.size(), codePage), expected) << c.name << " in code page " << codePage;
    }
  }
  EXPECT_EQ(AnsiFromWide(L"", 0), "");
  EXPECT_EQ(AnsiFromWide(nullptr, 5), "");
}

TEST(WideText, AnsiFromWideReadsNoFurtherThanItsLength) {
  // The units past length are not ASCII and would change the bytes.
  const std::wstring text = Ascii(40, 'a') + L"\x416\x416";
  for (size_t n : {16u, 33u, 40u})
    EXPECT_EQ(AnsiFromWide(text.data(), n, CP_UTF8), std::string(text.begin(), text.begin() + n));
}

}  // namespace
