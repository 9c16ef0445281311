// CPU time an idle modal form costs: a form shown with ShowModal and left
// alone for a fixed wall-clock span, against a loop that polls the queue
// without waiting, both in this run. The measuring span starts after a short
// settling time (showing, painting, activation) and ends with a timer that
// hides the form.
#include "brimlo/forms/form.h"

#include <cstdio>

using namespace brimlo;

namespace {

constexpr UINT SettleMs = 300;
constexpr UINT SpanMs = 2000;

double WallSeconds() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(f.QuadPart);
}

double CpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return double(ticks(kernel) + ticks(user)) / 1e7;
}

struct Span {
  TForm* form = nullptr;
  double wall0 = 0, cpu0 = 0, wall = 0, cpu = 0;
};
Span g_span;

void CALLBACK EndSpan(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_span.wall = WallSeconds() - g_span.wall0;
  g_span.cpu = CpuSeconds() - g_span.cpu0;
  g_span.form->SetVisible(0);
}

void CALLBACK StartSpan(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_span.wall0 = WallSeconds();
  g_span.cpu0 = CpuSeconds();
  SetTimer(nullptr, 0, SpanMs, EndSpan);
}

// Percent of one processor used during the span that runLoop spends idle.
template <class Loop>
double Measure(const char* name, TForm& form, Loop runLoop) {
  g_span = Span{};
  g_span.form = &form;
  SetTimer(nullptr, 0, SettleMs, StartSpan);
  runLoop();
  double percent = g_span.wall > 0 ? 100.0 * g_span.cpu / g_span.wall : -1.0;
  std::printf("%-14s %6.2f %% of one processor (%.0f ms CPU in %.0f ms)\n", name, percent,
              1000 * g_span.cpu, 1000 * g_span.wall);
  return percent;
}

// The loop without waiting: it peeks again at once when the queue is empty.
void PollingLoop(TForm& form) {
  form.SetVisible(1);
  form.DisableOtherWindows();
  form.Modal = 1;
  do {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
      TranslateMessage(&msg);
    }
  } while (form.GetVisible());
  form.EnableOtherWindows();
  form.Modal = 0;
}

}  // namespace

int main() {
  TForm owner;
  owner.SetCaption("modal_idle owner");
  owner.SetParent(nullptr);
  owner.SetVisible(1);
  TForm dialog;
  dialog.SetCaption("modal_idle dialog");
  dialog.SetLeft(100);
  dialog.SetTop(100);
  dialog.SetParent(nullptr);

  std::printf("span %u ms after %u ms settling\n", SpanMs, SettleMs);
  Measure("polling loop", dialog, [&] { PollingLoop(dialog); });
  double library = Measure("library loop", dialog, [&] { dialog.ShowModal(); });
  std::printf("RESULT modal_idle_cpu %.2f %%\n", library);
  return 0;
}
