#include "brimlo/core/timer.h"

#include "core/lock.h"
#include "lists/report.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace brimlo {

namespace {

// Asks a thread to apply the state of the timers that other threads changed.
constexpr UINT WM_APPLY_TIMER = WM_APP + 0x3F1;
constexpr const wchar_t* TimerWindowClass = L"TTimerWindow";

using TimerTable = std::unordered_map<UINT_PTR, TTimer*>;

// One thread's running timers, by system timer id. Plain data: a timer that
// outlives the thread's objects (a static one, at the program's end) still
// finds it; the table exists only while some timer of the thread runs.
struct ThreadTimers {
  HWND Window;
  UINT_PTR NextId;
  TimerTable* Running;
};
thread_local ThreadTimers t_timers{nullptr, 1, nullptr};

// Timers whose state another thread changed, waiting for their own thread.
SRWLOCK g_mailLock = SRWLOCK_INIT;
std::vector<TTimer*> g_mail;

std::vector<TTimer*> TakeMail() {
  std::vector<TTimer*> mine;
  const DWORD thread = GetCurrentThreadId();
  Hold lock(g_mailLock);
  for (size_t i = 0; i < g_mail.size();) {
    if (g_mail[i]->ThreadId != thread) {
      ++i;
      continue;
    }
    mine.push_back(g_mail[i]);
    g_mail.erase(g_mail.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return mine;
}

void Apply(TTimer& timer);

LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER: {
      // A tick of a timer stopped since it was queued finds nothing.
      if (!t_timers.Running) return 0;
      auto it = t_timers.Running->find(static_cast<UINT_PTR>(wParam));
      if (it != t_timers.Running->end() && it->second->OnTimer) it->second->OnTimer(it->second);
      // The handler may have deleted the timer: nothing touches it here.
      return 0;
    }
    case WM_APPLY_TIMER:
      // The message carries nothing: whoever sends it only makes this thread
      // apply what other threads left for it.
      for (TTimer* timer : TakeMail()) Apply(*timer);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// This thread's timer window, made on first use: a message-only window, so
// it never shows, takes no input and is found by no enumeration.
HWND ThreadWindow() {
  if (t_timers.Window && IsWindow(t_timers.Window)) return t_timers.Window;
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TimerWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = TimerWindowClass;
    ATOM made = RegisterClassExW(&wc);
    if (!made && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) ReportFailure(FailureWindowClass, GetLastError());
    return made;
  }();
  (void)atom;
  t_timers.Window = CreateWindowExW(0, TimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  if (!t_timers.Window) ReportFailure(FailureWindow, GetLastError());
  return t_timers.Window;
}

// On the timer's own thread: stops its system timer and starts a new one
// when it should run.
void Apply(TTimer& timer) {
  HWND window = t_timers.Window;
  if (timer.Id) {
    KillTimer(window, timer.Id);
    if (t_timers.Running) {
      t_timers.Running->erase(timer.Id);
      if (t_timers.Running->empty()) {
        delete t_timers.Running;
        t_timers.Running = nullptr;
      }
    }
    timer.Id = 0;
  }
  if (!timer.Enabled || timer.Interval <= 0) return;
  window = ThreadWindow();
  if (!window) return;
  UINT_PTR id = t_timers.NextId++;
  if (!id) id = t_timers.NextId++;
  if (!SetTimer(window, id, static_cast<UINT>(timer.Interval), nullptr)) {
    ReportFailure(FailureTimer, GetLastError());
    return;
  }
  if (!t_timers.Running) t_timers.Running = new TimerTable;
  timer.Id = id;
  (*t_timers.Running)[id] = &timer;
}

// Applies the timer's state on its thread: directly there, sent from any
// other (a thread that has ended took its window along: nothing to stop).
void Update(TTimer& timer) {
  if (GetCurrentThreadId() == timer.ThreadId)
    Apply(timer);
  else if (timer.Window) {
    {
      Hold lock(g_mailLock);
      g_mail.push_back(&timer);
    }
    // Returns once the timer's thread has applied it; a window gone with its
    // thread answers at once.
    SendMessageW(timer.Window, WM_APPLY_TIMER, 0, 0);
    Hold lock(g_mailLock);
    for (size_t i = 0; i < g_mail.size(); ++i)
      if (g_mail[i] == &timer) g_mail.erase(g_mail.begin() + static_cast<std::ptrdiff_t>(i--));
  }
}

}  // namespace

TTimer::TTimer() : ThreadId(GetCurrentThreadId()), Window(ThreadWindow()) {}

TTimer::~TTimer() {
  Enabled = 0;
  if (Id) Update(*this);
}

void TTimer::SetInterval(int value) {
  Interval = value;
  Update(*this);
}

void TTimer::SetEnabled(int value) {
  Enabled = value ? 1 : 0;
  Update(*this);
}

}  // namespace brimlo
