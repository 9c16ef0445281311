// The timer: OnTimer every Interval milliseconds while Enabled, on the thread
// that made the timer. Not a window: the timers of one thread share one
// hidden message window of the library, made with the thread's first timer;
// a disabled timer holds no system timer and receives nothing.
#pragma once

#include <windows.h>

#include <cstdint>

namespace brimlo {

// The timer (see the file's comment), declared as a variable.
struct TTimer {
  // The record, in order.
  int Interval = 1000;
  int Enabled = 0;
  void (*OnTimer)(TTimer* sender) = nullptr;  // every Interval milliseconds while Enabled
  // The application's own value; the library never reads it.
  intptr_t Tag = 0;
  // The thread that made the timer, where OnTimer runs, and that thread's
  // timer window.
  DWORD ThreadId = 0;
  HWND Window = nullptr;  // that thread's timer window
  // The system timer while running, else 0. Each start takes a new one, so a
  // tick already queued for a stopped (or deleted) timer finds no timer.
  UINT_PTR Id = 0;

  // Disabled, 1000 ms.
  TTimer();
  // Stops the timer: no OnTimer runs for it afterwards, not even for a tick
  // already queued. Deleting a timer inside its own OnTimer is safe.
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  // The timer runs while Enabled is non-zero and Interval above 0; setting
  // either restarts the count. The system holds intervals to at least 10 ms
  // and each tick comes when the thread's message loop gets to it (ticks do
  // not pile up while the thread is busy). Set from another thread, the
  // change is sent to the timer's thread, which must be running a message
  // loop (or waiting in a modal one) for the call to return.
  int GetInterval() const { return Interval; }
  void SetInterval(int value);
  int GetEnabled() const { return Enabled; }
  void SetEnabled(int value);
};

}  // namespace brimlo
