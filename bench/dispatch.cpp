// Cost of the library's message dispatch against the system's own classes:
// the same message sent to a superclassed kind and to a raw "Button", and to
// a top-level kind of the library's own class and to a DefWindowProcA
// window, interleaved so that both sides of a ratio see the same machine.
#include "core/window_proc.h"

#include <cstdio>

using namespace brimlo;

namespace {

struct BenchButton {
  TControl Control{"TBenchButton", "Button", "bench", 0, 0, 75, 25, WS_CHILD | WS_VISIBLE, 0, nullptr};
  static constexpr const char* WindowClassName = "TBenchButton";
};

struct BenchForm {
  TControl Control{"TBenchForm", "", "bench", 0, 0, 200, 100, WS_OVERLAPPEDWINDOW, 0, nullptr};
  static constexpr const char* WindowClassName = "TBenchForm";
};

// What a kind's handler does with a message it has no rule for, plus the
// binding every kind does.
template <class Kind>
void Handler(Kind& k, WindowMessage& m) {
  if (m.msg == WM_CREATE) BindWindow(ClassOf<Kind>(), &k.Control, m.hwnd);
  if (m.msg == WM_DESTROY) return;
  CallBaseProc(ClassOf<Kind>(), m);
}

template <class Kind>
HWND Create(Kind& k, HWND parent) {
  PendingCreation = &k.Control;
  TControl& c = k.Control;
  HWND h = CreateWindowExA(0, c.ClassName.c_str(), "bench", c.Style, 0, 0, c.Width, c.Height,
                           parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  PendingCreation = nullptr;
  return h;
}

double Seconds(HWND h, int n) {
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  for (int i = 0; i < n; ++i) SendMessageA(h, WM_GETTEXTLENGTH, 0, 0);
  QueryPerformanceCounter(&b);
  return double(b.QuadPart - a.QuadPart) / double(f.QuadPart);
}

}  // namespace

int main() {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  RegisterSuperclass(ClassOf<BenchButton>(), BenchButton::WindowClassName, "Button",
                     KindWindowProc<BenchButton, Handler<BenchButton>>);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = KindWindowProc<BenchForm, Handler<BenchForm>>;
  wc.cbWndExtra = 4;
  wc.hInstance = inst;
  wc.lpszClassName = BenchForm::WindowClassName;
  RegisterOwnClass(ClassOf<BenchForm>(), wc);
  WNDCLASSEXA plain{};
  plain.cbSize = sizeof plain;
  plain.lpfnWndProc = DefWindowProcA;
  plain.hInstance = inst;
  plain.lpszClassName = "BenchPlainTop";
  RegisterClassExA(&plain);

  BenchForm form;
  HWND formWindow = Create(form, nullptr);
  HWND plainTop = CreateWindowExA(0, "BenchPlainTop", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                  nullptr, nullptr, inst, nullptr);
  BenchButton button;
  HWND buttonWindow = Create(button, formWindow);
  HWND rawButton = CreateWindowExA(0, "Button", "bench", WS_CHILD | WS_VISIBLE, 0, 0, 75, 25,
                                   formWindow, nullptr, inst, nullptr);
  if (!formWindow || !plainTop || !buttonWindow || !rawButton) {
    std::printf("window creation failed\n");
    return 1;
  }

  const int rounds = 20, perRound = 10000;
  double kindButton = 0, sysButton = 0, kindTop = 0, sysTop = 0;
  Seconds(buttonWindow, perRound);  // warm up
  Seconds(rawButton, perRound);
  for (int r = 0; r < rounds; ++r) {
    kindButton += Seconds(buttonWindow, perRound);
    sysButton += Seconds(rawButton, perRound);
    kindTop += Seconds(formWindow, perRound);
    sysTop += Seconds(plainTop, perRound);
  }
  const double n = double(rounds) * perRound;
  std::printf("%-28s %10.1f ns/message\n", "superclassed kind", kindButton / n * 1e9);
  std::printf("%-28s %10.1f ns/message\n", "system \"Button\"", sysButton / n * 1e9);
  std::printf("%-28s %10.1f ns/message\n", "library top-level kind", kindTop / n * 1e9);
  std::printf("%-28s %10.1f ns/message\n", "DefWindowProcA top-level", sysTop / n * 1e9);
  std::printf("RESULT dispatch_overhead %.2f x\n", kindButton / sysButton);
  std::printf("RESULT form_dispatch_overhead %.2f x\n", kindTop / sysTop);
  DestroyWindow(plainTop);
  DestroyWindow(formWindow);
  return 0;
}
