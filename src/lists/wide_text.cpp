#ifdef _WIN32

#include "lists/wide_text.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#endif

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

namespace {

// Whether the code page writes every ASCII unit as the byte of the same
// value, as UTF-8 and the Windows ANSI code pages do. Asked of the system
// once for the code page in use.
bool AsciiIsItself(UINT codePage) {
  static std::atomic<UINT> known{CP_UTF8};
  if (codePage == CP_UTF8 || codePage == known.load(std::memory_order_relaxed)) return true;
  wchar_t units[128];
  char bytes[128];
  for (int i = 0; i < 128; ++i) units[i] = static_cast<wchar_t>(i);
  if (WideCharToMultiByte(codePage, 0, units, 128, bytes, 128, nullptr, nullptr) != 128) return false;
  for (int i = 0; i < 128; ++i)
    if (static_cast<unsigned char>(bytes[i]) != i) return false;
  known.store(codePage, std::memory_order_relaxed);
  return true;
}

// The ASCII stretches are scanned and narrowed sixteen units a step with
// SSE2 (every x86-64 processor has it; a 32-bit build asks the processor
// once), and a machine word at a time on other processors and for the tail.
#if defined(__i386__) || defined(__x86_64__)
bool HasSse2() {
#ifdef __SSE2__
  return true;
#else
  static std::atomic<int> known{0};  // 1 yes, 2 no
  int k = known.load(std::memory_order_relaxed);
  if (!k) {
    k = IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) ? 1 : 2;
    known.store(k, std::memory_order_relaxed);
  }
  return k == 1;
#endif
}

// The stack of a 32-bit thread need not be aligned for SSE: the functions
// align their own frames.
__attribute__((target("sse2"), force_align_arg_pointer)) const wchar_t* AsciiEndSse2(const wchar_t* p,
                                                                                     const wchar_t* end) {
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; end - p >= 16; p += 16) {
    const __m128i units = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), _mm_setzero_si128())) != 0xFFFF) break;
  }
  return p;
}

__attribute__((target("sse2"), force_align_arg_pointer)) const wchar_t* NarrowSse2(const wchar_t* p, const wchar_t* end,
                                                                                   char*& out) {
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; end - p >= 16; p += 16, out += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), high), _mm_setzero_si128())) != 0xFFFF)
      break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
  }
  return p;
}
#endif

using Word = std::uintptr_t;
constexpr int kWordUnits = sizeof(Word) / sizeof(wchar_t);
// A unit at or above 0x80 anywhere in a word.
constexpr Word NotAscii = Word(0xFF80FF80FF80FF80u);

Word Load(const wchar_t* p) {
  Word word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The end of the ASCII units from p on.
const wchar_t* AsciiEnd(const wchar_t* p, const wchar_t* end) {
#if defined(__i386__) || defined(__x86_64__)
  if (HasSse2()) p = AsciiEndSse2(p, end);
#endif
  while (end - p >= kWordUnits && !(Load(p) & NotAscii)) p += kWordUnits;
  while (p < end && *p < 0x80) ++p;
  return p;
}

// Writes the ASCII units from p on as bytes at out, which moves past them;
// answers their end.
const wchar_t* NarrowAscii(const wchar_t* p, const wchar_t* end, char*& out) {
#if defined(__i386__) || defined(__x86_64__)
  if (HasSse2()) p = NarrowSse2(p, end, out);
#endif
  for (; end - p >= kWordUnits; p += kWordUnits, out += kWordUnits) {
    Word word = Load(p);
    if (word & NotAscii) break;
    // The units' low bytes (little-endian, as Windows always is) side by side.
    word = (word | word >> 8) & Word(0x0000FFFF0000FFFFu);
    if (sizeof(Word) == 8) word = (word | word >> 16) & Word(0xFFFFFFFFu);
    std::memcpy(out, &word, kWordUnits);
  }
  for (; p < end && *p < 0x80; ++p) *out++ = static_cast<char>(*p);
  return p;
}

// A stretch of fewer ASCII units than this between other characters goes to
// the system with them: two calls more would cost more than it saves.
constexpr std::ptrdiff_t kAsciiStretch = 64;

// The end of the units from p (not ASCII) that go to the system in one call:
// up to the next stretch of kAsciiStretch ASCII units, or the end. It always
// ends at an ASCII unit or at the end, so that no pair of surrogates is cut.
const wchar_t* RunEnd(const wchar_t* p, const wchar_t* end) {
  for (;;) {
    while (p < end && *p >= 0x80) ++p;
    const wchar_t* limit = end - p > kAsciiStretch ? p + kAsciiStretch : end;
    const wchar_t* ascii = p;
    while (ascii < limit && *ascii < 0x80) ++ascii;
    if (ascii == limit) return p;
    p = ascii;
  }
}

// Converts [p, end) into out (room bytes), or only measures it when out is
// null: the library narrows the ASCII stretches itself and the system
// converts the rest, run by run. Each run starts and ends at a character's
// edge, and a code page converts character by character, so the bytes are
// those of one call over the whole text. Answers the bytes, or -1 where the
// system fails; ascii tells whether every unit was ASCII.
std::ptrdiff_t Convert(UINT codePage, const wchar_t* p, const wchar_t* end, char* out, std::ptrdiff_t room,
                       bool& ascii) {
  char* const start = out;
  std::ptrdiff_t made = 0;
  ascii = true;
  while (p < end) {
    const wchar_t* run;
    if (out) {
      run = NarrowAscii(p, end, out);
      made = out - start;
    } else {
      run = AsciiEnd(p, end);
      made += run - p;
    }
    if (run == end) break;
    ascii = false;
    p = RunEnd(run, end);
    const int units = static_cast<int>(p - run);
    const int n = out ? WideCharToMultiByte(codePage, 0, run, units, out, static_cast<int>(room - made), nullptr, nullptr)
                      : WideCharToMultiByte(codePage, 0, run, units, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return -1;
    made += n;
    if (out) out += n;
  }
  return made;
}

}  // namespace

std::string AnsiFromWide(const wchar_t* text, size_t length, UINT codePage) {
  if (!text || length == 0 || length > INT_MAX) return std::string();
  const int units = static_cast<int>(length);
  if (!AsciiIsItself(codePage)) {
    int n = WideCharToMultiByte(codePage, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string narrow(static_cast<size_t>(n), '\0');
    n = WideCharToMultiByte(codePage, 0, text, units, &narrow[0], n, nullptr, nullptr);
    narrow.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return narrow;
  }
  const wchar_t* end = text + length;
  bool ascii;
  // At most three bytes a unit in any code page (UTF-8's four-byte
  // characters take two units).
  if (units <= kShortText) {
    char buffer[3 * kShortText];
    const std::ptrdiff_t n = Convert(codePage, text, end, buffer, sizeof buffer, ascii);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }
  std::ptrdiff_t n = Convert(codePage, text, end, nullptr, 0, ascii);
  if (n <= 0 || n > INT_MAX) return std::string();
  std::string narrow(static_cast<size_t>(n), '\0');
  char* out = &narrow[0];
  // The first pass found every unit ASCII: one narrowing pass is all.
  if (ascii)
    NarrowAscii(text, end, out);
  else
    n = Convert(codePage, text, end, out, n, ascii);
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
