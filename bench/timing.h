// What every benchmark shares: a clock, a round that times the library and
// raw Win32 one after the other, and the median of the rounds' ratios, so
// that both sides of a ratio see the same machine at the same moment.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(f.QuadPart);
}

template <class Work>
double Seconds(Work work) {
  const double start = Now();
  work();
  return Now() - start;
}

// The styles a TForm's window has.
constexpr DWORD FormExStyle = WS_EX_CONTROLPARENT;
constexpr DWORD FormStyle = 0x06CF0000;

// A hidden top-level window of a Unicode class whose procedure is
// DefWindowProcW: the raw counterpart of a form (the library's classes are
// Unicode ones).
inline HWND RawTopLevel(int width, int height) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.lpszClassName = L"RawTopLevel";
  RegisterClassExW(&wc);
  return CreateWindowExW(FormExStyle, L"RawTopLevel", L"raw", FormStyle, 0, 0, width, height, nullptr, nullptr,
                         instance, nullptr);
}

// Where the creation benchmarks put the i-th of many controls: ten columns
// of 80 pixels, twenty rows of 30, over again.
inline int GridLeft(int i) { return i % 10 * 80; }
inline int GridTop(int i) { return i / 10 % 20 * 30; }

// The message the message benchmarks send: one that every window answers
// without drawing, through the W function, as to the Unicode windows on
// both sides.
inline void SendMessages(HWND window, int count) {
  for (int i = 0; i < count; ++i) SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The times of one measure over the rounds, for the library and for raw Win32.
struct Pair {
  std::vector<double> library, raw;
  void Add(double lib, double r) {
    library.push_back(lib);
    raw.push_back(r);
  }
  double Ratio() const {
    std::vector<double> ratios;
    for (size_t i = 0; i < library.size(); ++i) ratios.push_back(library[i] / raw[i]);
    return Median(ratios);
  }
  // Prints the median times per unit of work (count units per round) and
  // the RESULT line of the ratio.
  void Print(const char* name, double count, const char* unit) const {
    const double scale = 1e9 / count;
    std::printf("%-34s library %10.1f ns/%s   raw %10.1f ns/%s\n", name, Median(library) * scale, unit,
                Median(raw) * scale, unit);
    std::printf("RESULT %s %.2f x\n", name, Ratio());
  }
};

// The library's cost per line at 4 million lines over its cost at 100,000
// and at 1 million: flat growth prints 1.
inline void PrintPerLineGrowth(const char* name, const Pair& at100k, const Pair& at1M, const Pair& at4M) {
  const double perLine4M = Median(at4M.library) / 4e6;
  std::printf("RESULT %s_per_line_4M_over_100k %.2f x\n", name, perLine4M / (Median(at100k.library) / 1e5));
  std::printf("RESULT %s_per_line_4M_over_1M %.2f x\n", name, perLine4M / (Median(at1M.library) / 1e6));
}

}  // namespace bench
